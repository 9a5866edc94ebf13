/*
 * Exercises the Sludge module's fallback detection, which recognises a game file by its name and
 * its opening signature when no known digest is needed. The fixture writes files into a temporary
 * tree, builds the file map and calls fallbackDetect; other tests go through detectGames to see
 * the same result as a scan reports it. The matched row is a single record owned by the module and
 * filled again by later calls, so a match has to be examined before the next call.
 */
#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/gui-options.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(SLUDGE)

namespace {

// The text, its length of 17 bytes and its digest belong together: changing one means changing the
// other two.
const char *const kGameData = "SLUDGE game data\n";
const int64_t kGameDataSize = 17;
const char *const kGameDataMd5 = "409c74280540b6b04f98c91db076bed5";

class SludgeFallback : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		module.reset(g_SLUDGE_DETECTION_getObject());
		detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
		ASSERT_NE(detector, nullptr);
	}

	Common::FSList listing() const { return tree.listing(); }

	// The fallback as the matcher calls it, with the map of the listed files.
	ADDetectedGame fallback() const {
		const Common::FSList files = listing();
		FileNodeMap allFiles;
		detector->composeFileHashMap(allFiles, files, 1);
		return detector->fallbackDetect(allFiles, files);
	}

	TempTree tree;
	// Owns the detector and with it the record that matchedRow points to, so a match must not be
	// read once module is gone.
	std::unique_ptr<PluginObject> module;
	AdvancedMetaEngineDetection *detector = nullptr;
};

struct SignatureCase {
	const char *fileName;
	const char *contents;
	bool isDirectory;
	bool matches;
};

TEST_F(SludgeFallback, RecognisesTheGameFileByNameAndSignature) {
	// Name and signature must both fit. "SLUDGD" is wrong in its sixth letter alone and "SLUDG"
	// ends before it, while "gamedata.bin" has the right contents under a name that does not
	// count.
	const SignatureCase cases[] = {
		{"GAMEDATA", kGameData, false, true},
		{"GameData", kGameData, false, true},
		{"game.slg", kGameData, false, true},
		{"Game.SLG", kGameData, false, true},
		{"game.slg", "SLUDGD game data\n", false, false},
		{"game.slg", "SLUDG", false, false},
		{"gamedata.bin", kGameData, false, false},
		{"readme.txt", kGameData, false, false},
		{"game.slg", nullptr, true, false},
	};
	for (const SignatureCase &c : cases) {
		SCOPED_TRACE(c.fileName + std::string(c.isDirectory ? " (directory)" : ""));
		// A fresh tree for each case; in the fixture's tree, a game file left by an earlier case
		// could match in place of the one under test.
		TempTree one;
		ASSERT_TRUE(one.valid());
		if (c.isDirectory)
			one.dir(c.fileName);
		else
			one.file(c.fileName, c.contents);
		const Common::FSList files = one.listing();
		FileNodeMap allFiles;
		detector->composeFileHashMap(allFiles, files, 1);

		const ADDetectedGame match = detector->fallbackDetect(allFiles, files);
		EXPECT_EQ(match.matchedRow != nullptr, c.matches);
	}
}

// The generic record names the game file, lower-cased; the file's size and
// digest go with the match so that the copy can be reported.
TEST_F(SludgeFallback, ReportsTheGenericRecordWithTheGameFile) {
	tree.file("notes.txt", "SLUDGE but not a game file\n");
	tree.file("Verbs.SLG", kGameData);

	const ADDetectedGame match = fallback();
	ASSERT_NE(match.matchedRow, nullptr);
	const ADGameDescription &row = *match.matchedRow;
	EXPECT_STREQ(row.gameId, "sludge");
	EXPECT_STREQ(row.extra, "");
	EXPECT_EQ(row.language, Common::kLangEnglish);
	EXPECT_EQ(row.platform, Common::kPlatformUnknown);
	EXPECT_EQ(row.flags, static_cast<uint32_t>(kGameFlagBit19));
	EXPECT_STREQ(row.guiOptions, GUIO_NOMIDI);
	EXPECT_STREQ(row.files[0].fileName, "verbs.slg");
	// The record holds neither digest nor size, since it has to fit any game file. The measured
	// values travel in foundFileProps instead, under the lower-cased name.
	EXPECT_EQ(row.files[0].md5, nullptr);
	EXPECT_EQ(row.files[0].fileSize, -1);
	EXPECT_EQ(row.files[1].fileName, nullptr);

	EXPECT_TRUE(match.hasMismatchedFiles);
	ASSERT_EQ(match.foundFileProps.size(), 1u);
	ASSERT_TRUE(match.foundFileProps.contains("verbs.slg"));
	EXPECT_EQ(match.foundFileProps.getVal("verbs.slg").size, kGameDataSize);
	EXPECT_EQ(match.foundFileProps.getVal("verbs.slg").md5, kGameDataMd5);
}

TEST_F(SludgeFallback, CutsALongFileNameInTheRecord) {
	const std::string longName = std::string(60, 'A') + ".slg";
	tree.file(longName, kGameData);

	const ADDetectedGame match = fallback();
	ASSERT_NE(match.matchedRow, nullptr);
	// The name is 64 characters long, 60 letters and ".slg". The record keeps the first 50, so the
	// extension is lost too.
	EXPECT_EQ(std::string(match.matchedRow->files[0].fileName), std::string(50, 'a'));
	// The properties are those of the whole name.
	EXPECT_TRUE(match.foundFileProps.contains((std::string(60, 'a') + ".slg").c_str()));
}

// Without the file's properties the signature alone decides.
TEST_F(SludgeFallback, MatchesWithoutFileProperties) {
	tree.file("gamedata", kGameData);

	// The map is empty though the listing holds the file. The match still succeeds, but with no
	// properties to report it is not marked as mismatched.
	const ADDetectedGame match = detector->fallbackDetect(FileNodeMap(), listing());
	ASSERT_NE(match.matchedRow, nullptr);
	EXPECT_STREQ(match.matchedRow->files[0].fileName, "gamedata");
	EXPECT_FALSE(match.hasMismatchedFiles);
	EXPECT_TRUE(match.foundFileProps.empty());
}

// The record is the module's one fallback record: each call describes its
// own directory.
TEST_F(SludgeFallback, EachCallDescribesItsOwnDirectory) {
	tree.file("first.slg", kGameData);
	// Fills the shared record with "first.slg", so that a name left over from this call would show
	// up in the check on the second.
	ASSERT_NE(fallback().matchedRow, nullptr);

	TempTree other;
	ASSERT_TRUE(other.valid());
	other.file("second.slg", kGameData);
	const Common::FSList files = other.listing();
	const ADDetectedGame match = detector->fallbackDetect(FileNodeMap(), files);
	ASSERT_NE(match.matchedRow, nullptr);
	EXPECT_STREQ(match.matchedRow->files[0].fileName, "second.slg");
}

TEST_F(SludgeFallback, ScanReportsTheGenericGame) {
	tree.file("gamedata", kGameData);

	const DetectedGames games = detector->detectGames(listing());
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, "sludge");
	EXPECT_EQ(games[0].description, "Sludge Game");
	EXPECT_TRUE(games[0].hasUnknownFiles);
}

} // namespace

namespace {

// Through the whole detection: the fallback's copy carries its file's details
// for reporting, and it can still be added.
TEST_F(SludgeFallback, FoundGameCanBeAdded) {
	tree.file("gamedata", kGameData);
	const DetectedGames games = detector->detectGames(listing());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("sludge", games[0].gameId);
	EXPECT_TRUE(games[0].hasUnknownFiles);
	// Unknown files do not stop the game from being added; both flags are expected together.
	EXPECT_TRUE(games[0].canBeAdded);
	EXPECT_EQ(kGameDataSize, games[0].matchedFiles.getVal("gamedata").size);
	EXPECT_EQ(kGameDataMd5, games[0].matchedFiles.getVal("gamedata").md5);
}

} // namespace
