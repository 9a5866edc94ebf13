/*
 * Resolves engine ids to detection modules by walking the plugin list, so results follow its
 * order. The lists hold plain pointers and own nothing.
 */
#include "scan/modules.h"

#include "common/str.h"

namespace Scan {

const MetaEngineDetection &moduleOf(const Plugin *plugin) {
	return plugin->get<MetaEngineDetection>();
}

ModuleList everyModule(const PluginList &plugins) {
	ModuleList modules;
	for (const Plugin *plugin : plugins)
		modules.push_back(&moduleOf(plugin));
	return modules;
}

const MetaEngineDetection *findModule(const PluginList &plugins, const std::string &engineId) {
	for (const Plugin *plugin : plugins) {
		const char *id = plugin->getEngineId();
		if (id && Common::String(engineId).equalsIgnoreCase(id))
			return &moduleOf(plugin);
	}
	return nullptr;
}

bool selectModules(const std::vector<std::string> &engineIds, const PluginList &plugins, ModuleList &modules,
                   std::string &unknown) {
	// Checking every id before adding anything is what keeps a failure from leaving a partial
	// selection.
	for (const std::string &engineId : engineIds) {
		if (!findModule(plugins, engineId)) {
			unknown = engineId;
			return false;
		}
	}
	for (const Plugin *plugin : plugins) {
		const MetaEngineDetection &module = moduleOf(plugin);
		// Looping over plugins rather than ids adds a module once even if its id is repeated: "b",
		// "B", "a" against plugins a, b gives a, b.
		bool wanted = engineIds.empty();
		for (const std::string &engineId : engineIds)
			wanted = wanted || Common::String(engineId).equalsIgnoreCase(module.getEngineId());
		if (wanted)
			modules.push_back(&module);
	}
	return true;
}

} // namespace Scan
