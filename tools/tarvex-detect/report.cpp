#include "tools/tarvex-detect/report.h"

#include "tools/tarvex-detect/command-support.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/scan-text.h"

#include <CLI/CLI.hpp>

#include <iostream>

using namespace Scan;

namespace TarvexDetect {

namespace {

// How many leading bytes the copy's digests cover, when that leaves some of
// a file out (0 when every digest is of a whole file or the module does not
// say): md5sum of such a file gives another digest.
int64_t leadingBytesDigested(const DetectedGame &game) {
	for (const auto &file : game.matchedFiles) {
		if (file._value.md5Bytes >= 0 && file._value.md5Bytes < file._value.size)
			return file._value.md5Bytes;
	}
	return 0;
}

std::string whereToSave() {
	const std::string directory = userRowsDirectory();
	return directory.empty() ? std::string("a rows file given with --rows") : "a .json file in " + directory + "/";
}

} // namespace

nlohmann::ordered_json rowReportsToJson(const std::vector<RowReport> &reports) {
	Json list = Json::array();
	for (const RowReport &entry : reports) {
		list.push_back(Json{
			{"path", entry.path},
			{"engineId", entry.game.engineId.std()},
			{"gameId", entry.game.gameId.std()},
			{"description", entry.game.description.std()},
			{"kind", entry.unknownVariant ? "unknown variant" : "fallback"},
			{"acceptsRows", entry.acceptsRows},
			{"problem", entry.problem.empty() ? Json(nullptr) : Json(entry.problem)},
			{"rowsFile", rowsDocumentToJson(entry.rows)},
		});
	}
	return list;
}

void printRowReports(std::ostream &out, const std::vector<RowReport> &reports) {
	if (reports.empty()) {
		out << "Nothing to report: no unknown variant, and no copy recognised by a fallback alone.\n";
		return;
	}
	bool first = true;
	for (const RowReport &entry : reports) {
		if (!first)
			out << '\n';
		first = false;
		out << printable(entry.path) << '\n';
		out << "  " << entry.game.engineId.std() << ':' << entry.game.gameId.std() << "  " << entry.game.description.std()
		    << "  (" << (entry.unknownVariant ? "unknown variant" : "recognised by a fallback") << ")\n";
		if (entry.problem.empty())
			out << "  Saved as " << whereToSave() << ", this row makes the copy a known one:\n";
		else
			out << "  Not usable as a rows file (" << entry.problem << "); these are the values to report:\n";
		if (int64_t length = leadingBytesDigested(entry.game))
			out << "  Each md5 is of the file's first " << length << " bytes (of the whole file when it is shorter).\n";
		out << dumpJson(rowsDocumentToJson(entry.rows)) << '\n';
	}
}

namespace {

struct ReportOptions {
	bool recursive = false;
	std::vector<std::string> engines;
	std::vector<std::string> paths;
};

void defineReport(CLI::App &command, ReportOptions &options) {
	command.add_flag("-r,--recursive", options.recursive, "Also examine every subdirectory");
	addEngineOption(command, options.engines);
	command.add_option("PATH", options.paths, "Directories to examine")->required();
}

int runReport(const GlobalOptions &global, const ReportOptions &options, const PluginList &plugins) {
	ModuleList modules;
	if (!selectModules(options.engines, plugins, modules))
		return kExitUsage;
	const std::vector<std::string> notices = primeModules(modules);
	ScanReport scan;
	for (const std::string &path : options.paths)
		scanPath(path, options.recursive, modules, scan);
	printScanProblems(std::cerr, scan, notices);
	const std::vector<RowReport> reports = rowReportsOf(scan, plugins);
	if (global.json)
		std::cout << dumpJson(rowReportsToJson(reports)) << '\n';
	else
		printRowReports(std::cout, reports);
	return scanStatus(scan);
}

} // namespace

const CommandRow kReportCommand = {
	"report", "Print rows for the copies no row knows",
	"Scans the directories as 'scan' does and prints, for every unknown variant and\n"
	"every copy a fallback recognised with its files' details, a ready row in the rows\n"
	"format (docs/ROWS.md): saved as a .json file in $XDG_DATA_HOME/tarvex/rows/ (or\n"
	"given with --rows), it makes the next scan recognise the copy as a known one.\n"
	"Engines that read no user rows get their row too, as the values to send in.\n"
	"\n"
	"JSON: [{\"path\", \"engineId\", \"gameId\", \"description\", \"kind\" (\"unknown variant\" or\n"
	"  \"fallback\"), \"acceptsRows\" (boolean), \"problem\" (why the row would be refused, or\n"
	"  null), \"rowsFile\": {\"engine\", \"rows\": [row]}}, ...]",
	CommandNeeds::kPlugin, kExitUnreadablePath, withOptions<ReportOptions, defineReport, runReport>};

} // namespace TarvexDetect
