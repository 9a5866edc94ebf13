/*
 * Runs the Asylum detection module over scratch directories and checks that the presence of one
 * file name decides between a single reported game and none.
 */
#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>

DECLARE_DETECTION_MODULE(ASYLUM)

namespace {

DetectedGames detectIn(const TempTree &tree) {
	std::unique_ptr<PluginObject> module(g_ASYLUM_DETECTION_getObject());
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	// An object of another type gives an empty list, so the demo test fails on its count instead
	// of using a null pointer.
	if (!detector)
		return DetectedGames();
	const Common::FSList files = tree.listing();
	return detector->detectGames(files);
}

// Any copy holding the demo's data file is taken for the demo, whatever its
// content and however its name is cased.
TEST(AsylumDetection, DemoFileNameAloneReportsTheDemo) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("sntrm.dat", "anything");
	tree.file("other.dat", "anything");

	const DetectedGames games = detectIn(tree);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, "asylum");
	EXPECT_EQ(games[0].description, "Sanitarium");
	EXPECT_EQ(games[0].extra, "Demo");
	EXPECT_EQ(games[0].preferredTarget, "asylum-demo");
	EXPECT_TRUE(games[0].canBeAdded);
	// The file was written as "sntrm.dat"; finding it under capitals shows that the lookup of
	// matched files ignores case.
	EXPECT_TRUE(games[0].matchedFiles.contains("SNTRM.DAT"));
}

TEST(AsylumDetection, WithoutTheDemoFileNothingIsFound) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("other.dat", "anything");
	EXPECT_TRUE(detectIn(tree).empty());
}

} // namespace
