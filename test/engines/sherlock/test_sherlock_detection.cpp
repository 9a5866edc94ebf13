/*
 * Checks that the Sherlock detection module exports its debug channels with the values 1 to 4 in
 * order, and that the third is named "MT32".
 */
#include "base/detection/detection-export.h"
#include "engines/metaengine.h"
#include "engines/module_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

DECLARE_DETECTION_MODULE(SHERLOCK)

namespace {

// Channels are numbered, not bits: 3 stands beside 1 and 2.
TEST(SherlockDetection, ChannelValuesAreNumbered) {
	EXPECT_EQ(channelValuesOf(g_SHERLOCK_DETECTION_getObject), (std::vector<uint32_t>{1, 2, 3, 4}));
	std::unique_ptr<PluginObject> module(g_SHERLOCK_DETECTION_getObject());
	// The reference cast throws if the object is not a MetaEngineDetection.
	const DebugChannelInfo *channels = dynamic_cast<const MetaEngineDetection &>(*module).getDebugChannels();
	ASSERT_NE(channels, nullptr);
	EXPECT_STREQ(channels[2].name, "MT32");
}

} // namespace
