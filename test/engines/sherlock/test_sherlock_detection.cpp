#include "base/detection/detection-export.h"
#include "engines/metaengine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

DECLARE_DETECTION_MODULE(SHERLOCK)

namespace {

// Channels are numbered, not bits: 3 stands beside 1 and 2.
TEST(SherlockDetection, ChannelValuesAreNumbered) {
	std::unique_ptr<PluginObject> module(g_SHERLOCK_DETECTION_getObject());
	const auto *detector = dynamic_cast<const MetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);
	const DebugChannelInfo *channels = detector->getDebugChannels();
	ASSERT_NE(channels, nullptr);

	std::vector<uint32_t> values;
	for (const DebugChannelInfo *c = channels; c->name; ++c)
		values.push_back(c->channel);
	EXPECT_EQ(values, (std::vector<uint32_t>{1, 2, 3, 4}));
	EXPECT_STREQ(channels[2].name, "MT32");
}

} // namespace
