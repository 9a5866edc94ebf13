/*
 * Lists a temporary directory whose one file has made-up contents, hands the listing to the
 * detection module and expects exactly one game, recognised by the file's name alone.
 */
#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>

DECLARE_DETECTION_MODULE(TOUCHE)

namespace {

// A copy no digest describes is still recognised by its data file.
TEST(ToucheDetection, DataFileAloneIsEnough) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("touche.dat", "not a known release\n");
	const Common::FSList files = tree.listing();

	std::unique_ptr<PluginObject> module(g_TOUCHE_DETECTION_getObject());
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	const DetectedGames games = detector->detectGames(files);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, "touche");
	EXPECT_EQ(games[0].language, Common::kLangEnglish);
	EXPECT_EQ(games[0].platform, Common::kPlatformDOS);
	// Recognition by name still gives an ordinary result: the file counts as matched rather than
	// unknown, and the game may be added.
	EXPECT_FALSE(games[0].hasUnknownFiles);
	EXPECT_TRUE(games[0].canBeAdded);
	EXPECT_TRUE(games[0].matchedFiles.contains("touche.dat"));
}

} // namespace
