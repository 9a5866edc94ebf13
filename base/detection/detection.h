#ifndef BASE_DETECTION_DETECTION_H
#define BASE_DETECTION_DETECTION_H

// The object the detection plugin hands to the host: a factory for the
// engines' detection modules. It holds no data; every getPlugins() call
// builds a fresh list of new modules, in registry order, that the caller
// owns together with the wrappers around them.

#include "engines/plugins.h"

class DetectionDynamic : public Detection {
public:
	~DetectionDynamic() override {}

	const char *getName() const override { return "detection"; }
	PluginList getPlugins() const override;
};

#endif
