#ifndef ENGINES_PLUGIN_LOADER_H
#define ENGINES_PLUGIN_LOADER_H

// Loads a detection plugin: a shared object that exports PLUGIN_getVersion
// (1), PLUGIN_getType (3, a detection plugin), PLUGIN_getTypeVersion (1) and
// PLUGIN_getObject (a new `Detection`).
//
// The loader checks the entry points in that order and refuses anything else
// with a message naming the file and what failed; it never aborts the
// process. Before dlopen it checks the file's ELF headers (see
// plugin-loader-elf.h), and before calling an entry point it checks that the
// address lies in an executable segment of a loaded object. Once loaded it owns the plugin object and the module list that
// getPlugins() returned, and registers the modules with EngineMan. Unloading
// (or destruction) unregisters them, deletes the wrappers (each deletes its
// module), then the plugin object, and only then closes the shared object,
// since every destructor involved is the plugin's own code.

#include "common/api.h"
#include "common/str.h"
#include "engines/plugins.h"

#include <functional>

class TARVEX_API PluginLoader {
public:
	// Resolves an exported symbol by name; null when it is not exported.
	using SymbolLookup = std::function<void *(const char *name)>;

	PluginLoader() = default;
	~PluginLoader();
	PluginLoader(const PluginLoader &) = delete;
	PluginLoader &operator=(const PluginLoader &) = delete;

	// Opens the shared object and attaches to it; false with the reason in
	// `errorMessage` (the object is closed again then).
	bool load(const Common::String &path, Common::String &errorMessage);

	// Checks the entry points that `lookup` finds and takes the plugin's
	// modules. `load` uses it with the opened object's symbols; it also lets a
	// caller attach entry points it provides itself. `name` is used in messages.
	bool attach(const Common::String &name, const SymbolLookup &lookup, Common::String &errorMessage);

	void unload();

	bool isLoaded() const { return _object != nullptr; }
	const Common::String &getName() const { return _name; }
	Detection *getObject() const { return _object; }
	// The wrapped modules in registry order.
	const PluginList &getPlugins() const { return _plugins; }

private:
	// The entry point's address when it is exported and lies in code; null
	// with the refusal in `errorMessage` otherwise.
	void *findEntryPoint(const SymbolLookup &lookup, const char *symbol, Common::String &errorMessage) const;
	bool checkEntryPoint(const SymbolLookup &lookup, const char *symbol, int32_t expected, Common::String &errorMessage) const;
	Common::String refusal(const Common::String &reason) const;
	// Unregisters and deletes the wrappers (and so the modules), then the object.
	void releaseModules();

	void *_handle = nullptr;
	Detection *_object = nullptr;
	PluginList _plugins;
	Common::String _name;
};

#endif
