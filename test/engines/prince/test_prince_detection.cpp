#include "base/detection/detection-export.h"
#include "engines/metaengine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

DECLARE_DETECTION_MODULE(PRINCE)

namespace {

// The first channel has the value 0, which must not end the list.
TEST(PrinceDetection, ChannelValuesStartAtZero) {
	std::unique_ptr<PluginObject> module(g_PRINCE_DETECTION_getObject());
	const auto *detector = dynamic_cast<const MetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);
	const DebugChannelInfo *channels = detector->getDebugChannels();
	ASSERT_NE(channels, nullptr);

	std::vector<uint32_t> values;
	for (const DebugChannelInfo *c = channels; c->name; ++c)
		values.push_back(c->channel);
	EXPECT_EQ(values, (std::vector<uint32_t>{0, 1}));
	EXPECT_STREQ(channels[0].name, "script");
	EXPECT_STREQ(channels[1].name, "engine");
}

} // namespace
