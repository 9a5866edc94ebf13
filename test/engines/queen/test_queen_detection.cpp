/*
 * Checks how the QUEEN detection module recognises releases by the size of the data file or by the
 * code in a rebuilt file's header. Each test writes files into a temporary tree, then asks for the
 * final games through detectGames, for the raw row through the fixture's fallback, or for both.
 * The fallback answers with one shared record and also depends on the "language" setting in the
 * global ConfMan. The row must therefore be read before the next call, and the configuration is
 * reset around each test.
 */
#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"
#include "engines/queen/queen_files.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(QUEEN)

namespace {

using namespace QueenTest;

class QueenDetection : public ::testing::Test {
protected:
	void SetUp() override {
		// A "language" value left by another test would change what the fallback reports for an
		// English release.
		ConfMan.reset();
		module.reset(g_QUEEN_DETECTION_getObject());
		detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
		ASSERT_NE(detector, nullptr);
	}
	void TearDown() override {
		ConfMan.reset();
	}

	// Skips the table match and calls the fallback directly, so tests can look at the row itself.
	// The returned matchedRow points to a record that the next call overwrites.
	ADDetectedGame fallback(const TempTree &tree) const {
		const Common::FSList files = tree.listing();
		FileNodeMap allFiles;
		detector->composeFileHashMap(allFiles, files, 1);
		return detector->fallbackDetect(allFiles, files);
	}

	// Owns the module; detector below is the same object seen through a cast and must not be
	// deleted.
	std::unique_ptr<PluginObject> module;
	AdvancedMetaEngineDetection *detector = nullptr;
	WarningLog warningLog;
	// Refers into warningLog, so it has to be declared after it.
	std::vector<std::string> &warnings = warningLog.warnings;
};

struct ReleaseCase {
	const char *what;
	const char *fileName;
	int64_t sparseSize; // the file's size, or -1 for a rebuilt file
	// Null for the cases with a size. The header builder pads the code to six bytes, so it may not
	// be longer than that.
	const char *code;
	const char *extra;
	int32_t language;
	int32_t platform;
	uint32_t flags;
	const char *guiOptions;
};

// The original releases carry digests the tests cannot produce, so the
// table matches them by name only and the fallback names them.
TEST_F(QueenDetection, RecognisesReleasesByDataFileSizeOrHeader) {
	const ReleaseCase cases[] = {
		{"first floppy release", "queen.1", 22677657, nullptr, "Floppy", Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, GUIO_NOSPEECH},
		{"Amiga demo", "queen.1", 563335, nullptr, "Demo", Common::kLangEnglish, Common::kPlatformAmiga, kGameFlagDemo, GUIO_NOSPEECH},
		{"Amiga interview", "queen.1", 597032, nullptr, "Interview", Common::kLangEnglish, Common::kPlatformAmiga, kGameFlagDemo, GUIO_NOSPEECH},
		{"German Amiga floppy", "queen.1", 344575, nullptr, "Floppy", Common::kLangGerman, Common::kPlatformAmiga, kGameFlagNone, GUIO_NOSPEECH},
		{"Hebrew talkie", "queen.1", 190705558, nullptr, "Talkie", Common::kLangHebrew, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1},
		{"rebuilt talkie", "queen.1c", -1, "CEM10", "Talkie", Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1},
		{"rebuilt, upper-case name", "QUEEN.1C", -1, "CFM10", "Talkie", Common::kLangFrench, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1},
		{"rebuilt as queen.1", "queen.1", -1, "PIM10", "Floppy", Common::kLangItalian, Common::kPlatformDOS, kGameFlagNone, GUIO_NOSPEECH},
		{"rebuilt demo", "queen.1c", -1, "PE100", "Demo", Common::kLangEnglish, Common::kPlatformDOS, kGameFlagDemo, GUIO_NOSPEECH},
		{"rebuilt interview", "queen.1c", -1, "PEint", "Interview", Common::kLangEnglish, Common::kPlatformDOS, kGameFlagDemo, GUIO_NOSPEECH},
		{"rebuilt Greek", "queen.1c", -1, "CgM10", "Talkie", Common::kLangGreek, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1},
		{"rebuilt Spanish Amiga", "queen.1c", -1, "aSM10", "Floppy", Common::kLangSpanish, Common::kPlatformAmiga, kGameFlagNone, GUIO_NOSPEECH},
	};
	for (const ReleaseCase &c : cases) {
		SCOPED_TRACE(c.what);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		// A sparse file holds nothing but zeros, so only its size can identify it. A rebuilt file
		// has an empty resource table here and is known by its header.
		if (c.sparseSize >= 0)
			sparseFile(tree, c.fileName, c.sparseSize);
		else
			tree.file(c.fileName, rebuiltDataFile(c.code, {}));

		const DetectedGames games = detector->detectGames(tree.listing());
		ASSERT_EQ(games.size(), 1u);
		const DetectedGame &game = games[0];
		EXPECT_EQ(game.gameId, "queen");
		EXPECT_EQ(game.extra, c.extra);
		EXPECT_EQ(game.language, c.language);
		EXPECT_EQ(game.platform, c.platform);
		EXPECT_TRUE(Common::checkGameGUIOption(c.guiOptions, game.getGUIOptions())) << game.getGUIOptions().c_str();
		// Tells a recognised release from a mere variant of a known row, which would have this
		// set.
		EXPECT_FALSE(game.hasUnknownFiles);

		const ADDetectedGame match = fallback(tree);
		ASSERT_NE(match.matchedRow, nullptr);
		EXPECT_EQ(match.matchedRow->flags, c.flags);
		EXPECT_STREQ(match.matchedRow->guiOptions, c.guiOptions);
		// The record's file list ends at once, and the match carries neither a mismatch nor file
		// properties.
		EXPECT_EQ(match.matchedRow->files[0].fileName, nullptr);
		EXPECT_FALSE(match.hasMismatchedFiles);
		EXPECT_TRUE(match.foundFileProps.empty());
	}
	// Checked once for the whole table: no recognised release may log a warning.
	EXPECT_TRUE(warnings.empty());
}

// An English release also serves the translations made over it.
TEST_F(QueenDetection, TheLanguageSettingNamesTranslationsOfTheEnglishRelease) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("queen.1c", rebuiltDataFile("CEM10", {}));
	// The German case shows that the setting is not simply copied: the same file is still reported
	// as English.
	const struct {
		Common::Language setting;
		int32_t reported;
	} cases[] = {
		{Common::kLangRussian, Common::kLangRussian},
		{Common::kLangGreek, Common::kLangGreek},
		{Common::kLangGerman, Common::kLangEnglish},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(Common::getLanguageCode(c.setting));
		ConfMan.set("language", Common::getLanguageCode(c.setting));
		// The row is checked within the same round, since the next fallback call rewrites it.
		const ADDetectedGame match = fallback(tree);
		ASSERT_NE(match.matchedRow, nullptr);
		EXPECT_EQ(match.matchedRow->language, c.reported);
		EXPECT_STREQ(match.matchedRow->extra, "Talkie");
	}

	// Other letters keep their language.
	TempTree french;
	ASSERT_TRUE(french.valid());
	french.file("queen.1c", rebuiltDataFile("CFM10", {}));
	ConfMan.set("language", Common::getLanguageCode(Common::kLangRussian));
	const ADDetectedGame match = fallback(french);
	ASSERT_NE(match.matchedRow, nullptr);
	EXPECT_EQ(match.matchedRow->language, Common::kLangFrench);
}

TEST_F(QueenDetection, WarnsAboutAnUnknownSizeAndFindsNothing) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// These 19 bytes are no known size, and they do not start with the "QTBL" mark of a rebuilt
	// file, so both ways of recognising it fail.
	tree.file("queen.1", "not a known release");
	EXPECT_EQ(fallback(tree).matchedRow, nullptr);
	// Compared before detectGames runs, as that call can reach the fallback again and add to the
	// list.
	EXPECT_EQ(warnings, std::vector<std::string>{"Unknown/unsupported FOTAQ version"});

	// The host still reports the copy as an unknown variant of the rows
	// that name its file.
	const DetectedGames games = detector->detectGames(tree.listing());
	ASSERT_FALSE(games.empty());
	for (const DetectedGame &game : games)
		EXPECT_TRUE(game.hasUnknownFiles);
}

TEST_F(QueenDetection, GoesOnToTheNextDataFileAndSkipsOtherNames) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// Listings come in name order: the unknown "queen.1" is tried first.
	tree.file("queen.1", "unknown size");
	tree.file("queen.1c", rebuiltDataFile("CGM10", {}));
	// A valid English header under another name: an English answer would mean that this file had
	// been taken.
	tree.file("queen.2", rebuiltDataFile("CEM10", {}));
	tree.dir("queen.1x");

	const ADDetectedGame match = fallback(tree);
	ASSERT_NE(match.matchedRow, nullptr);
	EXPECT_EQ(match.matchedRow->language, Common::kLangGerman);
	// The one warning belongs to "queen.1"; the other names and the directory add none.
	EXPECT_EQ(warnings.size(), 1u);

	TempTree onlyDirectory;
	ASSERT_TRUE(onlyDirectory.valid());
	// The name fits, but a directory has no data to identify and must be passed over.
	onlyDirectory.dir("queen.1c");
	EXPECT_EQ(fallback(onlyDirectory).matchedRow, nullptr);
}

// Every answer points at the one record, which the next call rewrites.
TEST_F(QueenDetection, TheFallbackRecordIsSharedByAllCalls) {
	TempTree talkie, demo;
	ASSERT_TRUE(talkie.valid() && demo.valid());
	talkie.file("queen.1c", rebuiltDataFile("CEM10", {}));
	demo.file("queen.1c", rebuiltDataFile("PE100", {}));

	const ADGameDescription *first = fallback(talkie).matchedRow;
	ASSERT_NE(first, nullptr);
	EXPECT_STREQ(first->extra, "Talkie");
	EXPECT_EQ(first->flags, 0u);
	const ADGameDescription *second = fallback(demo).matchedRow;
	// The first pointer is not assigned again, yet its "Talkie" with flags 0 now reads "Demo" with
	// the demo flag. Code that needs an answer for longer has to copy the fields before the next
	// call.
	EXPECT_EQ(first, second);
	EXPECT_STREQ(first->extra, "Demo");
	EXPECT_EQ(first->flags, static_cast<uint32_t>(kGameFlagDemo));
}

// A rebuilt file with a letter no release uses is broken: the module's
// answer for that directory ends in an error, and nothing of it stays behind.
TEST_F(QueenDetection, AnUnknownLetterIsAnErrorForThatDirectoryOnly) {
	// Each code has just one bad letter: the C before the X is a known platform letter, and the E
	// after the Z is a known language letter.
	const struct {
		const char *code;
		const char *message;
	} cases[] = {
		{"CXM10", "Invalid language id 'X'"},
		{"ZEM10", "Invalid platform id 'Z'"},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.code);
		TempTree broken;
		ASSERT_TRUE(broken.valid());
		broken.file("queen.1c", rebuiltDataFile(c.code, {}));
		Common::String message;
		// callGuarded turns the error into a false result and hands over its text, so the loop can
		// go on to the next code.
		EXPECT_FALSE(Common::callGuarded([&] { detector->detectGames(broken.listing()); }, message));
		EXPECT_STREQ(message.c_str(), c.message);
	}

	// Uses the same detector as the failing calls; a new one could not show whether they left
	// anything behind.
	TempTree good;
	ASSERT_TRUE(good.valid());
	good.file("queen.1c", rebuiltDataFile("CEM10", {}));
	DetectedGames games;
	Common::String message;
	EXPECT_TRUE(Common::callGuarded([&] { games = detector->detectGames(good.listing()); }, message)) << message.c_str();
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].extra, "Talkie");
}

} // namespace
