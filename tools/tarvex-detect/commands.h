#ifndef TOOLS_TARVEX_DETECT_COMMANDS_H
#define TOOLS_TARVEX_DETECT_COMMANDS_H

// The subcommands of tarvex-detect, run against the modules of a loaded
// detection plugin.

#include "engines/metaengine.h"
#include "engines/plugins.h"
#include "scan/modules.h"
#include "tools/tarvex-detect/cli.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TarvexDetect {

// The modules --engine names, in registry order whatever the order of
// --engine; false after reporting an unknown engine id.
bool selectModules(const Options &options, const PluginList &plugins, Scan::ModuleList &modules);

// The channel bits a --debugflags list names: channel names of any module
// (ignoring case), "detection" for the host's detection channel, "all" for
// every bit. False with the first unknown name in `unknown`.
bool resolveDebugFlags(const std::string &list, const PluginList &plugins, uint32_t &channels, std::string &unknown);

// Runs options.command and returns the exit status.
int runCommand(const Options &options, const PluginList &plugins);

} // namespace TarvexDetect

#endif
