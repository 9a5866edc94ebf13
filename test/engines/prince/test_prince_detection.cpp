/*
 * Checks the debug channels of the PRINCE detection module, the values through channelValuesOf and
 * the names directly.
 */
#include "base/detection/detection-export.h"
#include "engines/metaengine.h"
#include "engines/module_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

DECLARE_DETECTION_MODULE(PRINCE)

namespace {

// The first channel has the value 0, which must not end the list.
TEST(PrinceDetection, ChannelValuesStartAtZero) {
	EXPECT_EQ(channelValuesOf(g_PRINCE_DETECTION_getObject), (std::vector<uint32_t>{0, 1}));
	std::unique_ptr<PluginObject> module(g_PRINCE_DETECTION_getObject());
	// A cast to a reference throws on a wrong type, so no null check of the detector is needed.
	const DebugChannelInfo *channels = dynamic_cast<const MetaEngineDetection &>(*module).getDebugChannels();
	ASSERT_NE(channels, nullptr);
	EXPECT_STREQ(channels[0].name, "script");
	EXPECT_STREQ(channels[1].name, "engine");
}

} // namespace
