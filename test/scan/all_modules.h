#ifndef TEST_SCAN_ALL_MODULES_H
#define TEST_SCAN_ALL_MODULES_H

// The 91 modules of the plugin in this process, owned through their
// wrappers, for tests that ask every module or build copies from their rows.

#include "base/detection/detection.h"
#include "engines/plugins.h"
#include "scan/modules.h"

class AllModules {
public:
	AllModules() : _plugins(DetectionDynamic().getPlugins()) { modules = Scan::everyModule(_plugins); }
	~AllModules() {
		for (Plugin *plugin : _plugins)
			delete plugin;
	}
	AllModules(const AllModules &) = delete;
	AllModules &operator=(const AllModules &) = delete;

	Scan::ModuleList modules;

private:
	PluginList _plugins;
};

#endif
