#include "base/detection/detection.h"

#include "base/detection/detection-export.h"
#include "base/detection/engine-list.h"

// A build of the plugin may list modules of its own after the engines' by
// defining DETECTION_EXTRA_MODULES(X) (in the form of DETECTION_ENGINE_LIST)
// before it compiles this file; the tests' plugin adds its fault module
// that way. The plugin that ships has the engines' modules only.
#ifndef DETECTION_EXTRA_MODULES
#define DETECTION_EXTRA_MODULES(X)
#endif
#define DETECTION_MODULE_LIST(X) DETECTION_ENGINE_LIST(X) DETECTION_EXTRA_MODULES(X)

DETECTION_MODULE_LIST(DECLARE_DETECTION_MODULE)

PluginList DetectionDynamic::getPlugins() const {
	PluginList plugins;
#define ADD_DETECTION_MODULE(TAG) \
	plugins.push_back(new StaticPlugin(g_##TAG##_DETECTION_getObject(), g_##TAG##_DETECTION_type));
	DETECTION_MODULE_LIST(ADD_DETECTION_MODULE)
#undef ADD_DETECTION_MODULE
	return plugins;
}

TARVEX_PLUGIN_EXPORT int32_t PLUGIN_getVersion() {
	return kPluginVersion;
}

TARVEX_PLUGIN_EXPORT int32_t PLUGIN_getType() {
	return kPluginTypeDetection;
}

TARVEX_PLUGIN_EXPORT int32_t PLUGIN_getTypeVersion() {
	return kDetectionPluginTypeVersion;
}

TARVEX_PLUGIN_EXPORT PluginObject *PLUGIN_getObject() {
	return new DetectionDynamic();
}
