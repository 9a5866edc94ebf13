#include "base/detection/detection-export.h"
#include "common/archive.h"
#include "engines/cge/volume_builder.h"

#include <gtest/gtest.h>

DECLARE_DETECTION_MODULE(CGE)

namespace {

const char *const kSearchEntry = "CGEMetaEngineDetection::fallbackDetect";

TEST(CgeFallback, UnlistedVolumeWithTheSayFileIsAnUnknownVersion) {
	TempTree tree;
	CgeTest::writeVolume(tree, CGE::kCgeCatalogFormat, {{"A.BMP", "bitmap"}, {"CGE.SAY", "says"}, {"Z.TXT", "text"}});
	const CgeTest::Detection detection = CgeTest::detectIn(g_CGE_DETECTION_getObject, tree.listing());
	EXPECT_TRUE(detection.error.empty()) << detection.error.c_str();
	EXPECT_FALSE(SearchMan.hasArchive(kSearchEntry));
	ASSERT_EQ(detection.games.size(), 1u);
	const DetectedGame &game = detection.games[0];
	EXPECT_EQ(game.gameId, "soltys");
	EXPECT_EQ(game.extra, "Unknown version");
	EXPECT_EQ(game.language, Common::UNK_LANG);
	EXPECT_EQ(game.platform, Common::kPlatformDOS);
	EXPECT_TRUE(game.canBeAdded);
	EXPECT_EQ(game.matchKind, MatchKind::kOwn) << "the volume's contents vouch for the copy";
}

// Without "CGE.SAY" the fallback finds nothing; the matcher then only offers
// the listed releases whose file names match, as unknown variants.
TEST(CgeFallback, VolumeWithoutTheSayFileIsNotReported) {
	TempTree tree;
	CgeTest::writeVolume(tree, CGE::kCgeCatalogFormat, {{"A.BMP", "bitmap"}, {"CGE.SAX", "says"}, {"Z.TXT", "text"}});
	EXPECT_EQ(CgeTest::fallbackRowIn(g_CGE_DETECTION_getObject, tree), nullptr);
	EXPECT_FALSE(SearchMan.hasArchive(kSearchEntry));
	const CgeTest::Detection detection = CgeTest::detectIn(g_CGE_DETECTION_getObject, tree.listing());
	for (const DetectedGame &game : detection.games) {
		EXPECT_NE(game.extra, "Unknown version");
		EXPECT_TRUE(game.hasUnknownFiles);
	}
}

TEST(CgeFallback, MissingDataFileIsNoGame) {
	TempTree tree;
	tree.file("vol.cat", CgeTest::CatalogBuilder(CGE::kCgeCatalogFormat).leaf(0, {{"CGE.SAY", 0, 1}}).scrambled());
	const CgeTest::Detection detection = CgeTest::detectIn(g_CGE_DETECTION_getObject, tree.listing());
	EXPECT_TRUE(detection.error.empty());
	EXPECT_TRUE(detection.games.empty());
}

// A volume the reader cannot open is an error for that directory only: the
// search-manager entry is gone and the next directory is detected.
TEST(CgeFallback, UnreadableVolumeIsAnErrorThatLeavesNothingBehind) {
	TempTree broken;
	broken.file("vol.cat", CgeTest::CatalogBuilder(CGE::kCgeCatalogFormat).leaf(0, {{"CGE.SAY", 0, 1}}).scrambled());
	ASSERT_TRUE(broken.fifo("vol.dat"));
	// Host listings leave special files out; a listing that names one
	// stands for a file that cannot be read when the volume is opened.
	Common::FSList listing = broken.listing();
	listing.push_back(Common::FSNode(Common::String(broken.path("vol.dat").c_str())));
	const CgeTest::Detection failed = CgeTest::detectIn(g_CGE_DETECTION_getObject, listing);
	EXPECT_EQ(std::string(failed.error.c_str()), "Unable to open data files");
	EXPECT_FALSE(SearchMan.hasArchive(kSearchEntry));

	TempTree good;
	CgeTest::writeVolume(good, CGE::kCgeCatalogFormat, {{"CGE.SAY", "says"}});
	const CgeTest::Detection detected = CgeTest::detectIn(g_CGE_DETECTION_getObject, good.listing());
	ASSERT_EQ(detected.games.size(), 1u);
	EXPECT_EQ(detected.games[0].gameId, "soltys");
}

} // namespace
