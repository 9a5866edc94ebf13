/*
 * Gives the MADE detection module a small directory tree and checks that it reports no game, first
 * by calling its fallback directly and then through the full detectGames path.
 */
#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>

DECLARE_DETECTION_MODULE(MADE)

namespace {

std::unique_ptr<AdvancedMetaEngineDetection> makeModule() {
	// Gives null when the object is not an advanced detector, which is why the test asserts on the
	// result first.
	return std::unique_ptr<AdvancedMetaEngineDetection>(dynamic_cast<AdvancedMetaEngineDetection *>(g_MADE_DETECTION_getObject()));
}

// The fallback is handed a directory full of files and still reports nothing.
TEST(MadeDetection, FallbackNeverMatches) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("rtz.prj", "project data");
	tree.file("manhole.dat", "more data");
	tree.file("lgop2/lgop2.prj", "nested data");

	auto module = makeModule();
	ASSERT_NE(module, nullptr);

	Common::FSList listing;
	ASSERT_TRUE(Common::FSNode(Common::String(tree.root())).getChildren(listing, Common::FSNode::kListAll));
	FileNodeMap allFiles;
	module->composeFileHashMap(allFiles, listing, 2);
	// An empty map would make the checks below pass without testing anything.
	ASSERT_FALSE(allFiles.empty());

	// Starts as null, so the later check shows that the fallback attached nothing.
	ADDetectedGameExtraInfo *extraInfo = nullptr;
	const ADDetectedGame match = module->fallbackDetect(allFiles, listing, &extraInfo);
	EXPECT_EQ(match.matchedRow, nullptr);
	EXPECT_EQ(extraInfo, nullptr);
	EXPECT_TRUE(module->detectGames(listing).empty());
}

} // namespace
