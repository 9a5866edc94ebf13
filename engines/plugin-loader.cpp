#include "engines/plugin-loader.h"

#include "common/textconsole.h"
#include "engines/plugin-loader-elf.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

namespace {

typedef int32_t (*IntegerEntryPoint)();
typedef PluginObject *(*ObjectEntryPoint)();

template<class Function>
Function asFunction(void *symbol) {
	return reinterpret_cast<Function>(symbol);
}

// Where an address lies among the objects the process has loaded.
struct SegmentSearch {
	uintptr_t address = 0;
	bool found = false;
	bool executable = false;
};

int findSegment(struct dl_phdr_info *object, size_t, void *data) {
	SegmentSearch &search = *static_cast<SegmentSearch *>(data);
	for (ElfW(Half) i = 0; i < object->dlpi_phnum; ++i) {
		const ElfW(Phdr) &segment = object->dlpi_phdr[i];
		if (segment.p_type != PT_LOAD)
			continue;
		const uintptr_t start = object->dlpi_addr + segment.p_vaddr;
		if (search.address >= start && search.address - start < segment.p_memsz) {
			search.found = true;
			search.executable = (segment.p_flags & PF_X) != 0;
			return 1;
		}
	}
	return 0;
}

// Calling a data symbol as a function would crash. dlsym does not say what a
// symbol is, but the flags of the segment holding its address do.
bool isCode(const void *address, const char *symbol, Common::String &reason) {
	SegmentSearch search;
	search.address = reinterpret_cast<uintptr_t>(address);
	dl_iterate_phdr(findSegment, &search);
	if (!search.found)
		reason = Common::String::format("%s lies in no loaded object", symbol);
	else if (!search.executable)
		reason = Common::String::format("%s lies in a segment that is not executable", symbol);
	return search.found && search.executable;
}

} // namespace

PluginLoader::~PluginLoader() {
	unload();
}

bool PluginLoader::load(const Common::String &path, Common::String &errorMessage) {
	unload();
	_name = path;
	// dlopen would block on a FIFO and read a device; only a file can be a plugin.
	struct stat status;
	if (stat(path.c_str(), &status) != 0) {
		errorMessage = Common::String::format("'%s' cannot be loaded: %s", path.c_str(), std::strerror(errno));
		return false;
	}
	if (!S_ISREG(status.st_mode)) {
		errorMessage = Common::String::format("'%s' cannot be loaded: it is not a regular file", path.c_str());
		return false;
	}
	// dlopen maps segments the file does not hold and dies touching them. The
	// file may still change between this check and dlopen; that cannot be
	// closed from here, but a truncated or foreign copy is caught.
	Common::String reason;
	if (!checkElfSharedObject(path, reason)) {
		errorMessage = Common::String::format("'%s' cannot be loaded: %s", path.c_str(), reason.c_str());
		return false;
	}
	// Clear any stale error so that the text we report belongs to this call.
	dlerror();
	_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (!_handle) {
		const char *reason = dlerror();
		errorMessage = Common::String::format("'%s' cannot be loaded: %s", path.c_str(), reason ? reason : "unknown reason");
		return false;
	}
	void *handle = _handle;
	SymbolLookup lookup = [handle](const char *symbol) { return dlsym(handle, symbol); };
	if (!attach(path, lookup, errorMessage)) {
		unload();
		return false;
	}
	return true;
}

Common::String PluginLoader::refusal(const Common::String &reason) const {
	return Common::String::format("'%s' is not a detection plugin: %s", _name.c_str(), reason.c_str());
}

void *PluginLoader::findEntryPoint(const SymbolLookup &lookup, const char *symbol, Common::String &errorMessage) const {
	void *address = lookup(symbol);
	Common::String reason;
	if (!address)
		errorMessage = refusal(Common::String::format("it does not export %s", symbol));
	else if (!isCode(address, symbol, reason))
		errorMessage = refusal(reason);
	else
		return address;
	return nullptr;
}

bool PluginLoader::checkEntryPoint(const SymbolLookup &lookup, const char *symbol, int32_t expected, Common::String &errorMessage) const {
	void *address = findEntryPoint(lookup, symbol, errorMessage);
	if (!address)
		return false;
	int32_t value = asFunction<IntegerEntryPoint>(address)();
	if (value != expected) {
		errorMessage = refusal(Common::String::format("%s returned %d, expected %d", symbol, (int)value, (int)expected));
		return false;
	}
	return true;
}

bool PluginLoader::attach(const Common::String &name, const SymbolLookup &lookup, Common::String &errorMessage) {
	if (_object) {
		errorMessage = Common::String::format("'%s' cannot be attached: '%s' is still loaded", name.c_str(), _name.c_str());
		return false;
	}
	_name = name;

	bool accepted = false;
	Common::String fatal;
	// The plugin's code may raise a host error (a failed allocation while
	// building its list); that must refuse the plugin, not end the host.
	bool completed = Common::callGuarded([&] {
		if (!checkEntryPoint(lookup, "PLUGIN_getVersion", kPluginVersion, errorMessage) ||
		    !checkEntryPoint(lookup, "PLUGIN_getType", kPluginTypeDetection, errorMessage) ||
		    !checkEntryPoint(lookup, "PLUGIN_getTypeVersion", kDetectionPluginTypeVersion, errorMessage))
			return;

		void *getObject = findEntryPoint(lookup, "PLUGIN_getObject", errorMessage);
		if (!getObject)
			return;
		PluginObject *object = asFunction<ObjectEntryPoint>(getObject)();
		if (!object) {
			errorMessage = refusal("PLUGIN_getObject returned no object");
			return;
		}
		// The type checks above are what vouch for the object being a Detection.
		_object = static_cast<Detection *>(object);
		_plugins = _object->getPlugins();
		accepted = true;
	}, fatal);

	if (!completed) {
		errorMessage = refusal(Common::String::format("it failed while starting: %s", fatal.c_str()));
		accepted = false;
	}
	if (!accepted) {
		releaseModules();
		return false;
	}
	for (Plugin *plugin : _plugins) {
		if (plugin)
			EngineMan.addPlugin(plugin);
	}
	return true;
}

void PluginLoader::releaseModules() {
	for (Plugin *plugin : _plugins) {
		if (plugin) {
			EngineMan.removePlugin(plugin);
			delete plugin;
		}
	}
	_plugins.clear();
	delete _object;
	_object = nullptr;
}

void PluginLoader::unload() {
	releaseModules();
	if (_handle) {
		dlclose(_handle);
		_handle = nullptr;
	}
}
