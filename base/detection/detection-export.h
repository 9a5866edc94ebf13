#ifndef BASE_DETECTION_DETECTION_EXPORT_H
#define BASE_DETECTION_DETECTION_EXPORT_H

// What the detection plugin exports, and how each engine registers its module.
//
// The plugin is compiled with hidden visibility; only names declared with
// TARVEX_PLUGIN_EXPORT are visible to the host (the linker's version script
// repeats the list). They carry C linkage so the host finds them by their
// plain names.
//
// Each engine's detection.cpp ends with one REGISTER_DETECTION_MODULE line,
// at global scope. For the tag ACCESS it defines the factory
// g_ACCESS_DETECTION_getObject, which returns a new module that the caller
// owns, and the plugin type g_ACCESS_DETECTION_type, a constant 0: every
// engine entry is an engine-detection plugin.

#include "engines/plugins.h"

#define TARVEX_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Declares the factory and the type variable of one engine tag.
#define DECLARE_DETECTION_MODULE(TAG) \
	TARVEX_PLUGIN_EXPORT PluginObject *g_##TAG##_DETECTION_getObject(); \
	TARVEX_PLUGIN_EXPORT const PluginType g_##TAG##_DETECTION_type;

#define REGISTER_DETECTION_MODULE(TAG, MODULE) \
	DECLARE_DETECTION_MODULE(TAG) \
	PluginObject *g_##TAG##_DETECTION_getObject() { return new MODULE(); } \
	const PluginType g_##TAG##_DETECTION_type = kPluginTypeEngineDetection;

#endif
