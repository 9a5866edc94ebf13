/*
 * Keeps two process-wide registries of plugin pointers, one of run-time plugins keyed by engine id
 * and one of detection plugins. A detection plugin is found by its engine's id, and that same id
 * then leads to the run-time plugin. Neither registry deletes the plugins it points to.
 */
#include "engines/plugins.h"

PluginObject::~PluginObject() {
}

Plugin::~Plugin() {
}

StaticPlugin::~StaticPlugin() {
	// Plugin's destructor leaves the object alone, so ownership starts with this class.
	delete _pluginObject;
	_pluginObject = nullptr;
}

PluginManager &PluginManager::instance() {
	static PluginManager manager;
	return manager;
}

void PluginManager::addEnginePlugin(const char *engineId, const Plugin *enginePlugin) {
	if (!engineId)
		return;
	for (Entry &e : _engines) {
		if (e.engineId == engineId) {
			// An id already registered keeps its entry and gets the new plugin, so an id never has
			// two entries.
			e.plugin = enginePlugin;
			return;
		}
	}
	_engines.push_back(Entry{Common::String(engineId), enginePlugin});
}

void PluginManager::removeEnginePlugin(const char *engineId) {
	if (!engineId)
		return;
	for (uint32_t i = 0; i < _engines.size(); ++i) {
		if (_engines[i].engineId == engineId) {
			_engines.remove_at(i);
			return;
		}
	}
}

const Plugin *PluginManager::getEngineFromMetaEngine(const Plugin *plugin) const {
	if (!plugin || !plugin->getEngineId())
		return nullptr;
	for (const Entry &e : _engines) {
		if (e.engineId == plugin->getEngineId())
			return e.plugin;
	}
	return nullptr;
}

EngineManager &EngineManager::instance() {
	static EngineManager manager;
	return manager;
}

void EngineManager::addPlugin(const Plugin *plugin) {
	if (!plugin)
		return;
	for (const Plugin *p : _plugins) {
		if (p == plugin)
			return;
	}
	_plugins.push_back(plugin);
}

void EngineManager::removePlugin(const Plugin *plugin) {
	for (uint32_t i = 0; i < _plugins.size(); ++i) {
		if (_plugins[i] == plugin) {
			_plugins.remove_at(i);
			return;
		}
	}
}

const Plugin *EngineManager::findPlugin(const Common::String &engineId) const {
	for (const Plugin *p : _plugins) {
		const char *id = p->getEngineId();
		// Plugins without an engine id are passed over, since there is nothing to compare.
		if (id && engineId == id)
			return p;
	}
	return nullptr;
}
