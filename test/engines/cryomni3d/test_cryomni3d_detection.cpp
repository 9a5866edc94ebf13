/*
 * Checks what the detection module answers for small made-up directories. A temporary tree is
 * filled, its listing goes through detectGames, and the single result is compared field by field.
 * Since each file holds just "x", nothing but the names tells the files apart, and the game is
 * expected without a language or platform.
 */
#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(CRYOMNI3D)

namespace {

DetectedGames detectIn(const TempTree &tree) {
	std::unique_ptr<PluginObject> module(g_CRYOMNI3D_DETECTION_getObject());
	// The cast pointer borrows from module, which must live until detectGames has returned. A
	// failed cast gives an empty list.
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	if (!detector)
		return DetectedGames();
	const Common::FSList files = tree.listing();
	return detector->detectGames(files);
}

// The program goes by several names across releases; each one, beside the
// two data files, is taken for an unlisted copy of the game.
class CryOmni3DFallback : public ::testing::TestWithParam<const char *> {};

TEST_P(CryOmni3DFallback, EachProgramNameWithBothDataFilesIsTheGame) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("11D_LEB1.HNM", "x");
	tree.file("COFBOUM.HNM", "x");
	tree.file(GetParam(), "x");

	const DetectedGames games = detectIn(tree);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, "versailles");
	EXPECT_EQ(games[0].extra, "");
	EXPECT_EQ(games[0].language, Common::UNK_LANG);
	EXPECT_EQ(games[0].platform, Common::kPlatformUnknown);
	EXPECT_EQ(games[0].matchedFiles.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(CryOmni3D, CryOmni3DFallback,
                         ::testing::Values("VERSAILL.PGM", "PROGRAM.Z", "VERSAILL.EXE", "Versailles"));

TEST(CryOmni3DDetection, ProgramWithoutBothDataFilesIsNothing) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("11D_LEB1.HNM", "x");
	tree.file("VERSAILL.EXE", "x");
	EXPECT_TRUE(detectIn(tree).empty());
}

} // namespace
