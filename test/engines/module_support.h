#ifndef TEST_ENGINES_MODULE_SUPPORT_H
#define TEST_ENGINES_MODULE_SUPPORT_H

// Small helpers for tests that ask one engine's detection module.

#include "engines/metaengine.h"

#include <memory>
#include <vector>

typedef PluginObject *(*ModuleFactory)();

// The channel values of the module's debug-channel list, in list order;
// the list ends at the first null name, whatever the values.
inline std::vector<uint32_t> channelValuesOf(ModuleFactory factory) {
	std::unique_ptr<PluginObject> module(factory());
	const auto *detector = dynamic_cast<const MetaEngineDetection *>(module.get());
	std::vector<uint32_t> values;
	if (!detector || !detector->getDebugChannels())
		return values;
	for (const DebugChannelInfo *c = detector->getDebugChannels(); c->name; ++c)
		values.push_back(c->channel);
	return values;
}

#endif
