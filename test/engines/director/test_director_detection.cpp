/*
 * Asks a freshly made detection module for its debug channels and for its policy on unknown
 * variants. Each test owns its module and reaches the wanted interface through a dynamic cast,
 * whose null result stops the test before it is used.
 */
#include "base/detection/detection-export.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(DIRECTOR)

namespace {

std::unique_ptr<PluginObject> makeDirector() {
	return std::unique_ptr<PluginObject>(g_DIRECTOR_DETECTION_getObject());
}

// The channels are listed by name, not by bit: the list must come out in
// that order, and still hold each of the bits 0 to 17 exactly once.
TEST(DirectorDetectionTest, ChannelsKeepTheirListedOrder) {
	std::unique_ptr<PluginObject> module = makeDirector();
	auto *director = dynamic_cast<MetaEngineDetection *>(module.get());
	ASSERT_NE(nullptr, director);

	std::vector<uint32_t> values;
	std::vector<std::string> names;
	// The list ends at an entry with a null name; a null list gives no values and fails the count
	// below.
	for (const DebugChannelInfo *c = director->getDebugChannels(); c && c->name; ++c) {
		values.push_back(c->channel);
		names.push_back(c->name);
	}
	ASSERT_EQ(18u, values.size());
	EXPECT_FALSE(std::is_sorted(values.begin(), values.end()));
	EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
	EXPECT_EQ("32bpp", names.front());
	EXPECT_EQ(65536u, values.front());
	EXPECT_EQ("text", names.back());
	EXPECT_EQ(16u, values.back());

	std::vector<uint32_t> bits(values);
	std::sort(bits.begin(), bits.end());
	// Among exactly 18 values a duplicate would push another bit out, so this comparison catches
	// both. Bit 16 is the 65536 seen above.
	for (size_t i = 0; i < bits.size(); ++i)
		EXPECT_EQ(1u << i, bits[i]) << "bit " << i;
}

TEST(DirectorDetectionTest, UnknownVariantsMayBePlayed) {
	std::unique_ptr<PluginObject> module = makeDirector();
	auto *director = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(nullptr, director);
	EXPECT_TRUE(director->canPlayUnknownVariants());
}

} // namespace
