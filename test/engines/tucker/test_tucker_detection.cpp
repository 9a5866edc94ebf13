/*
 * Builds one small directory tree for each case, runs the module over its listing and compares the
 * answer with the case's expectation. Positive cases are checked twice, through detectGames and
 * then through fallbackDetect for the row behind the answer.
 */
#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>

DECLARE_DETECTION_MODULE(TUCKER)

namespace {

// Exactly one of file and directory is set; the loop tests file first and takes directory when it
// is null.
struct DemoCase {
	const char *file;      // a file to create, relative to the game directory
	const char *directory; // or a directory to create
	bool isDemo;
};

// The demo's sound file only counts inside an "audio" directory of the listing.
TEST(TuckerDetection, DemoIsToldByItsSoundFileInTheAudioDirectory) {
	// Letter case does not matter, depth does: "audio/sub/demorolc.raw" is one level too deep. A
	// directory bearing the sound file's name is no match either.
	const DemoCase cases[] = {
		{"audio/demorolc.raw", nullptr, true},
		{"AUDIO/DemoRolc.RAW", nullptr, true},
		{"demorolc.raw", nullptr, false},
		{"sound/demorolc.raw", nullptr, false},
		{"audio/sub/demorolc.raw", nullptr, false},
		{nullptr, "audio/demorolc.raw", false},
		{"audio.dat", nullptr, false},
	};
	std::unique_ptr<PluginObject> module(g_TUCKER_DETECTION_getObject());
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	for (const DemoCase &c : cases) {
		SCOPED_TRACE(c.file ? c.file : c.directory);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		if (c.file)
			tree.file(c.file, "sound\n");
		else
			tree.dir(c.directory);
		const Common::FSList files = tree.listing();

		const DetectedGames games = detector->detectGames(files);
		if (!c.isDemo) {
			EXPECT_TRUE(games.empty());
			continue;
		}
		ASSERT_EQ(games.size(), 1u);
		EXPECT_EQ(games[0].gameId, "tucker");
		EXPECT_EQ(games[0].extra, "Non-Interactive Demo");
		EXPECT_EQ(games[0].language, Common::kLangEnglish);
		EXPECT_EQ(games[0].platform, Common::kPlatformDOS);
		EXPECT_FALSE(games[0].hasUnknownFiles);
		EXPECT_EQ(games[0].matchKind, MatchKind::kFileNames);
		EXPECT_TRUE(games[0].matchedFiles.empty());

		const ADDetectedGame match = detector->fallbackDetect(FileNodeMap(), files);
		ASSERT_NE(match.matchedRow, nullptr);
		EXPECT_EQ(match.matchedRow->flags, 0x40000009u);
		// The row names no file, which agrees with the empty matchedFiles above.
		EXPECT_EQ(match.matchedRow->files[0].fileName, nullptr);
	}
}

} // namespace
