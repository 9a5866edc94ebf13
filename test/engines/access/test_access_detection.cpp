#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>

DECLARE_DETECTION_MODULE(ACCESS)

namespace {

// A "c00.ap" under its right name but with other content is offered as an
// unknown variant of both releases that name it, with the file's size and
// digest so the user can report it; it cannot be added.
TEST(AccessDetection, WrongContentUnderAKnownNameIsAPartialMatch) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("c00.ap", "not the game data\n");

	std::unique_ptr<PluginObject> module(g_ACCESS_DETECTION_getObject());
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	const DetectedGames games = detector->detectGames(tree.listing());
	ASSERT_EQ(games.size(), 2u);
	const int32_t languages[] = {Common::kLangEnglish, Common::kLangSpanish};
	for (size_t i = 0; i < games.size(); ++i) {
		const DetectedGame &game = games[i];
		SCOPED_TRACE(i);
		EXPECT_EQ(game.gameId, "amazon");
		EXPECT_EQ(game.language, languages[i]);
		EXPECT_TRUE(game.hasUnknownFiles);
		EXPECT_FALSE(game.canBeAdded);
		ASSERT_TRUE(game.matchedFiles.contains("c00.ap"));
		const FileProperties &props = game.matchedFiles.getVal("c00.ap");
		EXPECT_EQ(props.size, 18);
		EXPECT_EQ(props.md5, "1f611b62b43690b143409e833b7acb91");
	}
}

} // namespace
