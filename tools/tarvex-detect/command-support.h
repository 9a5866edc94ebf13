#ifndef TOOLS_TARVEX_DETECT_COMMAND_SUPPORT_H
#define TOOLS_TARVEX_DETECT_COMMAND_SUPPORT_H

// What several commands do alike: pick modules by engine id, telling the
// user of an id no module has; add the --engine option and the options on
// archives; print a JSON document on standard output.

#include "engines/metaengine.h"
#include "engines/plugins.h"
#include "scan/modules.h"
#include "tools/tarvex-detect/json-records.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace TarvexDetect {

// The modules `engineIds` name, in registry order whatever their order
// (every module for none); false after reporting an unknown engine id.
bool selectModules(const std::vector<std::string> &engineIds, const PluginList &plugins, Scan::ModuleList &modules);
// The module of an engine id (ignoring case); null after reporting that no
// module has it.
const MetaEngineDetection *moduleNamed(const PluginList &plugins, const std::string &engineId);

// --engine ID, repeatable, each value possibly a comma-separated list.
void addEngineOption(CLI::App &command, std::vector<std::string> &engineIds);

// The document and a line break on standard output (standard-output.h).
void printDocument(const Json &document);

// How the commands that scan enter archives and disc images.
struct ArchiveOptions {
	int depth = 1;         // --archive-depth
	bool disabled = false; // --no-archives
};
// --archive-depth N and --no-archives.
void addArchiveOptions(CLI::App &command, ArchiveOptions &options);
// Makes them the process's archive settings (common/archive-volume.h),
// before anything is scanned.
void applyArchiveOptions(const ArchiveOptions &options);

} // namespace TarvexDetect

#endif
