#ifndef ENGINES_PLUGINS_H
#define ENGINES_PLUGINS_H

// Plugin objects, their wrappers and the host's plugin managers.

#include "common/array.h"
#include "common/str.h"

enum PluginType : int32_t {
	kPluginTypeEngineDetection = 0,
	kPluginTypeEngine = 1,
	kPluginTypeMusic = 2,
	kPluginTypeDetection = 3
};

// Interface versions the host accepts.
enum : int32_t {
	kPluginVersion = 1,
	kDetectionPluginTypeVersion = 1
};

// Anything a plugin hands to the host.
class TARVEX_API PluginObject {
public:
	virtual ~PluginObject();
	virtual const char *getName() const = 0;
	// The engine this object belongs to; null for objects that are no engine's.
	virtual const char *getEngineId() const { return nullptr; }
};

class Plugin;
typedef Common::Array<Plugin *> PluginList;

// The object a detection plugin hands over: a factory for the engines' detection modules.
class TARVEX_API Detection : public PluginObject {
public:
	virtual PluginList getPlugins() const = 0;
};

// A plugin object together with its type.
class TARVEX_API Plugin {
public:
	Plugin(PluginObject *pluginObject, PluginType type) : _pluginObject(pluginObject), _type(type) {}
	virtual ~Plugin();

	const char *getName() const { return _pluginObject ? _pluginObject->getName() : ""; }
	const char *getEngineId() const { return _pluginObject ? _pluginObject->getEngineId() : nullptr; }
	PluginType getType() const { return _type; }
	PluginObject *getObject() const { return _pluginObject; }

	template<class T>
	T &get() const { return *static_cast<T *>(_pluginObject); }

protected:
	PluginObject *_pluginObject;
	PluginType _type;
};

// A plugin compiled into (or handed over by) a loaded object; owns its object.
class TARVEX_API StaticPlugin : public Plugin {
public:
	StaticPlugin(PluginObject *pluginObject, PluginType type) : Plugin(pluginObject, type) {}
	~StaticPlugin() override;
};

// The host's registry of run-time engine plugins. This host has none of its
// own; tests and embedders register them by engine id. Pointers are not owned.
class TARVEX_API PluginManager {
public:
	static PluginManager &instance();

	void addEnginePlugin(const char *engineId, const Plugin *enginePlugin);
	void removeEnginePlugin(const char *engineId);
	// The run-time plugin of the engine that this detection plugin belongs to, or null.
	const Plugin *getEngineFromMetaEngine(const Plugin *plugin) const;

private:
	struct Entry {
		Common::String engineId;
		const Plugin *plugin;
	};
	Common::Array<Entry> _engines;
};

// The host's registry of detection plugins (the modules the host loaded), by engine id.
class TARVEX_API EngineManager {
public:
	static EngineManager &instance();

	void addPlugin(const Plugin *plugin);
	void removePlugin(const Plugin *plugin);
	void clear() { _plugins.clear(); }
	// The detection plugin of this engine, or null.
	const Plugin *findPlugin(const Common::String &engineId) const;
	const Common::Array<const Plugin *> &getPlugins() const { return _plugins; }

private:
	Common::Array<const Plugin *> _plugins;
};

#define PluginMan PluginManager::instance()
#define EngineMan EngineManager::instance()

#endif
