#include "base/detection/detection.h"

#include "base/detection/detection-export.h"
#include "base/detection/engine-list.h"

DETECTION_ENGINE_LIST(DECLARE_DETECTION_MODULE)

PluginList DetectionDynamic::getPlugins() const {
	PluginList plugins;
#define ADD_DETECTION_MODULE(TAG) \
	plugins.push_back(new StaticPlugin(g_##TAG##_DETECTION_getObject(), g_##TAG##_DETECTION_type));
	DETECTION_ENGINE_LIST(ADD_DETECTION_MODULE)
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
