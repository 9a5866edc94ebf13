#ifndef SCAN_MODULES_H
#define SCAN_MODULES_H

// The detection modules of a loaded plugin, looked up by engine id.

#include "engines/metaengine.h"
#include "engines/plugins.h"

#include <string>
#include <vector>

namespace Scan {

typedef std::vector<const MetaEngineDetection *> ModuleList;

// The module a plugin entry holds.
const MetaEngineDetection &moduleOf(const Plugin *plugin);

// Every module, in registry order.
ModuleList everyModule(const PluginList &plugins);

// The module of an engine id (ignoring case), or null.
const MetaEngineDetection *findModule(const PluginList &plugins, const std::string &engineId);

// The modules of `engineIds` in registry order, whatever their order in the
// list; every module when the list is empty. False, with the first id no
// module has in `unknown`, when an id is unknown; then `modules` is left as
// it was.
bool selectModules(const std::vector<std::string> &engineIds, const PluginList &plugins, ModuleList &modules,
                   std::string &unknown);

} // namespace Scan

#endif
