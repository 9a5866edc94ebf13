#include "tools/tarvex-detect/user-rows.h"

#include "scan/rows.h"

#include <iostream>
#include <map>
#include <string>

namespace TarvexDetect {

bool loadUserRows(const GlobalOptions &options, const PluginList &plugins) {
	// A file the user named and that is not there is a slip, not a fault of its rows.
	std::map<std::string, std::string> named;
	for (const std::string &file : options.rowsFiles) {
		std::string problem;
		if (!Scan::readRowsFile(file, named[file], problem)) {
			std::cerr << "tarvex-detect: --rows: cannot read '" << file << "': " << problem << '\n';
			return false;
		}
	}
	for (const std::string &refusal : Scan::registerRowsFiles(Scan::rowsFilesFor(options.rowsFiles, !options.noUserRows), plugins, named))
		std::cerr << "tarvex-detect: warning: " << refusal << '\n';
	return true;
}

} // namespace TarvexDetect
