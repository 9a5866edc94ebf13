/*
 * Checks how the AGI detector identifies a game that no table row names, from the file names in a
 * directory, from a single *.wag project file, or from both. The fixture holds a temporary tree,
 * the module object and a log of warnings. A test writes files, runs the fallback, then compares
 * the returned match, the detector's own record and the captured warnings. A successful match
 * points into that record and the next call refills it, so a match has to be read before another
 * detection runs on the same detector.
 */
#include "base/detection/detection-export.h"
#include "common/temp_tree.h"
#include "common/textconsole.h"
#include "engines/agi/detection.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(AGI)

namespace {

// The order matters: the tests below drop the first entry to lose LOGDIR and the last to lose
// WORDS.TOK, by iterator arithmetic alone.
const std::vector<std::string> kV2Upper = {"LOGDIR", "OBJECT", "PICDIR", "SNDDIR", "VIEWDIR", "VOL.0", "WORDS.TOK"};

// Compared as one whole string, so the line breaks and punctuation count too. With "agi-fanmade"
// and "Unknown v2 Game" the second line reads: variant of agi-fanmade (Unknown v2 Game).
std::string fallbackMessage(const std::string &gameId, const std::string &extra) {
	return "Your game version has been detected using fallback matching as a\n"
	       "variant of " + gameId + " (" + extra + ").\n"
	       "If this is an original and unmodified version or new made Fanmade game,\n"
	       "please report any, information previously printed by Tarvex to the team.";
}

class AgiFallback : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		// The module owns the object and detector is a borrowed view of it, valid as long as
		// module keeps it. The cast gives null for an object of another class, and the assertion
		// then keeps the test body from running.
		module.reset(g_AGI_DETECTION_getObject());
		detector = dynamic_cast<AgiMetaEngineDetection *>(module.get());
		ASSERT_NE(detector, nullptr);
	}

	// One byte of content will do, because these sets are recognised by name. Files are added to
	// what the tree already holds.
	void files(const std::vector<std::string> &names) const {
		for (const std::string &name : names)
			tree.file(name, "x");
	}

	// The file map stays empty, so the fallback has nothing but the listing to work from.
	ADDetectedGame fallback() const { return detector->fallbackDetect(FileNodeMap(), tree.listing(), nullptr); }

	// A reference to the live record: what it shows changes with each detection call.
	const Agi::AgiGameRecord &record() const { return detector->getFallbackRecord(); }

	TempTree tree;
	std::unique_ptr<PluginObject> module;
	AgiMetaEngineDetection *detector = nullptr;
	WarningLog warningLog;
	// Bound while the fixture is constructed, so warningLog has to be declared before it.
	std::vector<std::string> &warnings = warningLog.warnings;
};

// Rows that expect no match still give a version and a kind, since the record then holds the
// defaults 0x2917 and 2.
struct NameCase {
	const char *label;
	std::vector<std::string> files;
	std::vector<std::string> directories;
	const char *extra; // null: no match
	uint16_t interpreterVersion;
	int32_t interpreterKind;
};

TEST_F(AgiFallback, RecognisesGenerationsByTheirFileNames) {
	std::vector<std::string> v2WithPal = kV2Upper;
	v2WithPal.push_back("PAL.105");
	std::vector<std::string> v2WithPal110 = kV2Upper;
	v2WithPal110.push_back("pal.110");
	std::vector<std::string> v2WithoutWords(kV2Upper.begin(), kV2Upper.end() - 1);
	std::vector<std::string> v2LogdirMissing(kV2Upper.begin() + 1, kV2Upper.end());

	// PAL.105 changes the extra text, while pal.110 leaves a plain generation 2 match. For
	// "abcdefghijvol.0" the ten-letter prefix is cut to "abcdefgh", so the directory file must be
	// "abcdefghdir"; "abcdefghijdir" gives no match. A directory called logdir does not stand in
	// for the file.
	const NameCase cases[] = {
		{"the generation 2 set in upper case", kV2Upper, {}, "Unknown v2 Game", 0x2917, 2},
		{"a palette file", v2WithPal, {}, "Unknown v2 AGIPAL Game", 0x2917, 2},
		{"a palette number past 109", v2WithPal110, {}, "Unknown v2 Game", 0x2917, 2},
		{"a prefixed generation 3 set", {"KQ4VOL.0", "KQ4DIR", "OBJECT", "WORDS.TOK"}, {}, "Unknown v3 Game", 0x3149, 3},
		{"the generation 2 set without logdir", v2LogdirMissing, {}, nullptr, 0x2917, 2},
		{"a prefix cut to eight characters", {"abcdefghijvol.0", "abcdefghdir", "object", "words.tok"}, {}, "Unknown v3 Game", 0x3149, 3},
		{"the whole prefix past eight characters", {"abcdefghijvol.0", "abcdefghijdir", "object", "words.tok"}, {}, nullptr, 0x2917, 2},
		{"generation 3 without words.tok", {"kq4vol.0", "kq4dir", "object"}, {}, nullptr, 0x2917, 2},
		{"a directory named logdir", v2LogdirMissing, {"logdir"}, nullptr, 0x2917, 2},
		{"the generation 2 set without words.tok", v2WithoutWords, {}, nullptr, 0x2917, 2},
	};
	for (const NameCase &c : cases) {
		SCOPED_TRACE(c.label);
		// A new tree for each row, so that files of an earlier row cannot complete a later set.
		TempTree one;
		ASSERT_TRUE(one.valid());
		for (const std::string &name : c.files)
			one.file(name, "x");
		for (const std::string &name : c.directories)
			one.dir(name);
		// The log outlives the row; without clearing it, the count of one below would include
		// earlier messages.
		warnings.clear();

		const ADDetectedGame match = detector->fallbackDetect(FileNodeMap(), one.listing(), nullptr);
		// Checked before the branch on purpose of the failing rows: the detector is shared, so a
		// row without a match that follows a generation 3 row shows that 0x3149 and 3 were put
		// back to 0x2917 and 2.
		EXPECT_EQ(c.interpreterVersion, record().interpreterVersion);
		EXPECT_EQ(c.interpreterKind, record().interpreterKind);
		if (!c.extra) {
			EXPECT_EQ(nullptr, match.matchedRow);
			EXPECT_TRUE(warnings.empty());
			continue;
		}
		// Compares addresses: the match must be the detector's own record. It is an assertion
		// because the next lines dereference the pointer.
		ASSERT_EQ(&record().desc, match.matchedRow);
		EXPECT_STREQ("agi-fanmade", match.matchedRow->gameId);
		EXPECT_STREQ(c.extra, match.matchedRow->extra);
		ASSERT_EQ(1u, warnings.size());
		EXPECT_EQ(fallbackMessage("agi-fanmade", c.extra), warnings[0]);
	}
}

TEST_F(AgiFallback, RecordDescribesAFanmadeGameDemandingNoFiles) {
	files(kV2Upper);
	const ADDetectedGame match = fallback();
	ASSERT_EQ(&record().desc, match.matchedRow);
	// With no file demanded there is nothing to mismatch and no file properties to report.
	EXPECT_FALSE(match.hasMismatchedFiles);
	EXPECT_TRUE(match.foundFileProps.empty());

	const Agi::AgiGameRecord &r = record();
	// The list's terminator is already its first entry.
	EXPECT_EQ(nullptr, r.desc.files[0].fileName);
	EXPECT_EQ(-1, r.desc.files[0].fileSize);
	EXPECT_EQ(Common::UNK_LANG, r.desc.language);
	EXPECT_EQ(Common::kPlatformDOS, r.desc.platform);
	EXPECT_EQ(0u, r.desc.flags);
	EXPECT_STREQ("0234", r.desc.guiOptions);
	EXPECT_EQ(16, r.gameCode);
	EXPECT_EQ(0x10u, r.featureFlags);
}

// A call that matches nothing still resets the record and normalises the
// interpreter kind, so nothing of an earlier generation 3 match survives.
TEST_F(AgiFallback, EveryCallStartsAfresh) {
	files({"kq4vol.0", "kq4dir", "object", "words.tok"});
	ASSERT_NE(nullptr, fallback().matchedRow);
	// Makes sure the first call really left 3 behind; otherwise the check for 2 further down would
	// prove nothing.
	ASSERT_EQ(3, record().interpreterKind);

	TempTree empty;
	ASSERT_TRUE(empty.valid());
	EXPECT_EQ(nullptr, detector->fallbackDetect(FileNodeMap(), empty.listing(), nullptr).matchedRow);
	EXPECT_EQ(0x2917, record().interpreterVersion);
	EXPECT_EQ(2, record().interpreterKind);
	// The strings must be empty and not null, as EXPECT_STREQ tells the two apart.
	EXPECT_STREQ("", record().desc.gameId);
	EXPECT_STREQ("", record().desc.extra);
}

TEST_F(AgiFallback, ProjectFileAloneNamesTheGame) {
	// The upper-case extension is accepted. Description, version and date are joined with spaces
	// to "My Game 1.0 2020", and since no Interpreter key is given the version stays at 0x2917.
	tree.file("MyGame.WAG", "[General]\nGameID=mygame\nDescription=My Game\nGameVersion=1.0\nLastEdit=2020\n");
	const ADDetectedGame match = fallback();
	ASSERT_NE(nullptr, match.matchedRow);
	EXPECT_STREQ("mygame", match.matchedRow->gameId);
	EXPECT_STREQ("My Game 1.0 2020", match.matchedRow->extra);
	EXPECT_EQ(0x2917, record().interpreterVersion);
	EXPECT_EQ(2, record().interpreterKind);
	ASSERT_EQ(1u, warnings.size());
	EXPECT_EQ(fallbackMessage("mygame", "My Game 1.0 2020"), warnings[0]);
}

struct ProjectCase {
	const char *label;
	const char *project;
	const char *gameId;
	const char *extra;
	uint16_t interpreterVersion;
	int32_t interpreterKind;
	std::vector<std::string> warnings; // before the fallback's message
};

TEST_F(AgiFallback, ProjectFilePropertiesBesideTheGenerationTwoSet) {
	// A rejected or empty identifier leaves "agi-fanmade" in place. Version and date are used only
	// along with a description, so "1.0" and "2020" alone change nothing. "3.002149" becomes
	// 0x3149 and moves the kind from 2 to 3. "4.000" converts to 0x4000 but is unsupported, which
	// costs a warning, whereas "2.x" is no version and is passed over silently.
	const ProjectCase cases[] = {
		{"an identifier with a space", "[General]\nGameID=my game\n", "agi-fanmade", "Unknown v2 Game", 0x2917, 2, {}},
		{"an empty identifier", "[General]\nGameID=\n", "agi-fanmade", "Unknown v2 Game", 0x2917, 2, {}},
		{"version and date without a description", "[General]\nGameID=mygame\nGameVersion=1.0\nLastEdit=2020\n",
		 "mygame", "Unknown v2 Game", 0x2917, 2, {}},
		{"a description without version", "[General]\nDescription=My Game\nLastEdit=2020\n",
		 "agi-fanmade", "My Game 2020", 0x2917, 2, {}},
		{"interpreter 3.002149", "[General]\nInterpreter=3.002149\n", "agi-fanmade", "Unknown v2 Game", 0x3149, 3, {}},
		{"interpreter 4.000", "[General]\nInterpreter=4.000\n", "agi-fanmade", "Unknown v2 Game", 0x2917, 2,
		 {"Unsupported AGI interpreter version 0x4000 in AGI's fallback detection. Using default 0x2917"}},
		{"an interpreter text that is no version", "[General]\nInterpreter=2.x\n", "agi-fanmade", "Unknown v2 Game", 0x2917, 2, {}},
	};
	files(kV2Upper);
	for (const ProjectCase &c : cases) {
		SCOPED_TRACE(c.label);
		// The same name in each round replaces the previous project, so the directory holds one
		// *.wag file; a second one would make the fallback ignore both.
		tree.file("game.wag", c.project);
		warnings.clear();

		const ADDetectedGame match = fallback();
		ASSERT_NE(nullptr, match.matchedRow);
		EXPECT_STREQ(c.gameId, match.matchedRow->gameId);
		EXPECT_STREQ(c.extra, match.matchedRow->extra);
		EXPECT_EQ(c.interpreterVersion, record().interpreterVersion);
		EXPECT_EQ(c.interpreterKind, record().interpreterKind);
		// The whole list is compared, so order counts too: the row's own warnings come first, then
		// the fallback's message.
		std::vector<std::string> expected = c.warnings;
		expected.push_back(fallbackMessage(c.gameId, c.extra));
		EXPECT_EQ(expected, warnings);
	}
}

TEST_F(AgiFallback, TwoProjectFilesAreBothIgnored) {
	files(kV2Upper);
	tree.file("a.wag", "[General]\nGameID=first\n");
	tree.file("b.wag", "[General]\nGameID=second\n");
	const ADDetectedGame match = fallback();
	ASSERT_NE(nullptr, match.matchedRow);
	EXPECT_STREQ("agi-fanmade", match.matchedRow->gameId);
	EXPECT_STREQ("Unknown v2 Game", match.matchedRow->extra);
	// The generation 2 set still matches by name, so its message follows the one about the project
	// files.
	ASSERT_EQ(2u, warnings.size());
	EXPECT_EQ("More than one (2) *.wag files found. WAG files ignored", warnings[0]);

	// Without the generation 2 set, ignoring both projects leaves nothing to match.
	TempTree onlyProjects;
	ASSERT_TRUE(onlyProjects.valid());
	onlyProjects.file("a.wag", "[General]\nGameID=first\n");
	onlyProjects.file("b.wag", "[General]\nGameID=second\n");
	EXPECT_EQ(nullptr, detector->fallbackDetect(FileNodeMap(), onlyProjects.listing(), nullptr).matchedRow);
}

TEST_F(AgiFallback, BrokenProjectFileAloneMatchesNothing) {
	// The key stands before any section header, so the parser refuses the file. The one warning is
	// the parser's; no fallback message follows, as nothing was matched.
	tree.file("game.wag", "GameID=mygame\n");
	EXPECT_EQ(nullptr, fallback().matchedRow);
	ASSERT_EQ(1u, warnings.size());
	EXPECT_EQ("Invalid WAG file (" + tree.path("game.wag") + ") version or error reading it. WAG file ignored", warnings[0]);
}

// Through the matcher: no table row names the copy, so the host asks the
// fallback and turns its record into a detected game.
TEST_F(AgiFallback, UnlistedGameReachesTheHostAsTheGenericFanmadeGame) {
	files(kV2Upper);
	const DetectedGames games = detector->detectGames(tree.listing());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("agi", games[0].engineId);
	EXPECT_EQ("agi-fanmade", games[0].gameId);
	EXPECT_EQ("Fanmade AGI game", games[0].description);
	// The description is the generic title of the identifier, while the text built by the fallback
	// arrives in extra.
	EXPECT_EQ("Unknown v2 Game", games[0].extra);
	EXPECT_TRUE(games[0].canBeAdded);
}

} // namespace
