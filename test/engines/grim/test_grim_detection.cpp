#include "base/detection/detection-export.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(GRIM)

namespace {

TEST(GrimDetectionTest, StoredIdentifiersFindTheirGame) {
	std::unique_ptr<PluginObject> module(g_GRIM_DETECTION_getObject());
	auto *grim = dynamic_cast<MetaEngineDetection *>(module.get());
	ASSERT_NE(nullptr, grim);

	struct Case {
		const char *stored;
		const char *expectedId; // null: no game
	};
	const Case cases[] = {
		{"grim", "grim"},
		{"monkey4", "monkey4"},
		// The retired identifier of the demo stands for the game.
		{"grimdemo", "grim"},
		// Matching is exact, and another engine's retired identifiers are not ours.
		{"GRIMDEMO", nullptr},
		{"simon1acorn", nullptr},
		{"grimdemo2", nullptr},
	};
	for (const Case &c : cases) {
		const PlainGameDescriptor found = grim->findGame(c.stored);
		if (!c.expectedId) {
			EXPECT_EQ(nullptr, found.gameId) << c.stored;
			continue;
		}
		ASSERT_NE(nullptr, found.gameId) << c.stored;
		EXPECT_STREQ(c.expectedId, found.gameId) << c.stored;
	}
	EXPECT_STREQ("Grim Fandango", grim->findGame("grimdemo").description);
}

} // namespace
