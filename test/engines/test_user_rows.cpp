/*
 * Checks that game rows added at run time are matched by table-driven detectors alongside their
 * compiled rows, and that unusable rows are refused with an exact message. A UserRow goes with its
 * detector into UserRowRegistry, which either stores it in the shape of the engine's own row type
 * or fills in the problem text. detectGame and detectGames then read the stored rows back through
 * the detector, so rows must be added before detection runs. The registry is shared by the whole
 * process, so each test holds a RegistryGuard while it works.
 */
#include "base/detection/detection-export.h"
#include "common/md5.h"
#include "common/temp_tree.h"
#include "engines/user-rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// These give the g_LURE_DETECTION_getObject and g_SCUMM_DETECTION_getObject entry points from
// which the last test builds the real modules.
DECLARE_DETECTION_MODULE(LURE)
DECLARE_DETECTION_MODULE(SCUMM)

namespace {

const PlainGameDescriptor kUserRowGames[] = {{"usergame", "User Game"}, {nullptr, nullptr}};
const char kTableDigest[] = "00000000000000000000000000000000";

// One compiled row naming "a.dat" with a digest no fixture has.
const ADGameDescription kCompiledRows[] = {
	{"usergame", "Compiled", {{"a.dat", 0, kTableDigest, -1}, AD_LISTEND}, Common::kLangEnglish, Common::kPlatformDOS, 0, ""},
	AD_TABLE_END_MARKER
};

// Its row size is exactly that of ADGameDescription, so a user row for it must carry no engine
// words.
class PlainDetector : public AdvancedMetaEngineDetection {
public:
	PlainDetector() : AdvancedMetaEngineDetection(kCompiledRows, sizeof(ADGameDescription), kUserRowGames) {}
	const char *getName() const override { return "User rows"; }
	const char *getEngineId() const override { return "userrows"; }
	const char *getOriginalCopyright() const override { return "nobody"; }
};

// A row type that appends a field and does not declare it.
struct WideRow {
	ADGameDescription desc;
	uint32_t engineField;
};
// The table holds only its end marker, because this detector is never asked to match, only to take
// a row.
const WideRow kWideRows[] = {{AD_TABLE_END_MARKER, 0}};

class WideDetector : public AdvancedMetaEngineDetection {
public:
	// The row size is larger than ADGameDescription while engineFields is left unset. That pair is
	// what the registry refuses, since it could not fill in the extra field.
	WideDetector() : AdvancedMetaEngineDetection(kWideRows, sizeof(WideRow), kUserRowGames) {}
	const char *getName() const override { return "Wide rows"; }
	const char *getEngineId() const override { return "widerows"; }
	const char *getOriginalCopyright() const override { return "nobody"; }
};

// Leaves the process-wide registry empty for the next test.
struct RegistryGuard {
	// Clearing on entry as well keeps rows left by code that held no guard out of this test's
	// counts.
	RegistryGuard() { UserRowRegistry::instance().clear(); }
	~RegistryGuard() { UserRowRegistry::instance().clear(); }
};

// Hashes the whole string, which agrees with the detector's digest because the fixture files are
// only five bytes long.
std::string md5Of(const std::string &contents) {
	return Common::computeMD5AsString(contents.data(), contents.size()).std();
}

// The language is a plain integer so that a test can pass a code outside the enum, such as 99.
// engineWords stays unset, so a row for an engine with fields of its own needs them added by the
// caller.
UserRow rowOf(const std::string &extra, std::vector<UserRowFile> files, int32_t language = Common::kLangEnglish) {
	UserRow row;
	row.gameId = "usergame";
	row.extra = extra;
	row.language = language;
	row.platform = Common::kPlatformDOS;
	row.files = std::move(files);
	return row;
}

class UserRowsMatcher : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		tree.file("a.dat", "our a");
		tree.file("b.dat", "our b");
		// The files must be written before the listing is taken, as the map is built from that
		// listing.
		detector.composeFileHashMap(files, tree.listing(), 1);
	}
	void add(const std::vector<UserRow> &rows) {
		std::string problem;
		// A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
		// carries on.
		ASSERT_TRUE(UserRowRegistry::instance().add(detector, rows, "", problem)) << problem;
	}

	// Declared first, so the registry is emptied before the detector is built and again after it
	// is destroyed.
	RegistryGuard guard;
	TempTree tree;
	PlainDetector detector;
	FileNodeMap files;
	// The size 5 is the length of "our a", while -1 in the next row file accepts any size.
	const UserRowFile a{"a.dat", md5Of("our a"), 5};
	const UserRowFile b{"b.dat", md5Of("our b"), -1};
};

TEST_F(UserRowsMatcher, UserRowsComeAfterTheCompiledOnesAndTurnAPartialMatchIntoAKnownCopy) {
	// The file map is passed in, so an empty node is enough here. Unknown language and platform
	// filter nothing out. The compiled row finds a.dat with another digest, which gives one
	// partial match.
	ADDetectedGames before = detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
	ASSERT_EQ(before.size(), 1u);
	EXPECT_TRUE(before[0].hasMismatchedFiles);

	add({rowOf("Mine", {a})});
	ADDetectedGames after = detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
	ASSERT_EQ(after.size(), 2u);
	// Comparing addresses proves that the first match is the compiled table's own row and not a
	// copy of it.
	EXPECT_EQ(after[0].matchedRow, &kCompiledRows[0]);
	EXPECT_FALSE(after[1].hasMismatchedFiles);
	EXPECT_STREQ(after[1].matchedRow->extra, "Mine");

	// detectGames reduces the same two matches to one game: the full match from the user row
	// displaces the partial one, so the files no longer count as unknown.
	const DetectedGames games = detector.detectGames(tree.listing());
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].extra, "Mine");
	EXPECT_FALSE(games[0].hasUnknownFiles);
	EXPECT_TRUE(games[0].canBeAdded);
}

// Game ids are compared without regard to case, and the result takes the spelling in
// kUserRowGames, so "USERGAME" comes back as "usergame".
TEST_F(UserRowsMatcher, ARowNamingTheGameInAnotherCaseGivesTheListedId) {
	UserRow shouted = rowOf("Mine", {a});
	shouted.gameId = "USERGAME";
	add({shouted});
	const DetectedGames games = detector.detectGames(tree.listing());
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, "usergame");
	EXPECT_EQ(games[0].preferredTarget, "usergame");
}

TEST_F(UserRowsMatcher, UserRowsMeetTheDecisionsOfCompiledRows) {
	// The digest is right but the file has 5 bytes, not 6, so this row can match only partially.
	const UserRowFile wrongSize{"a.dat", md5Of("our a"), 6};
	const int32_t any = Common::UNK_LANG;
	add({rowOf("German", {a}, Common::kLangGerman), rowOf("One file", {a}, any), rowOf("Two files", {a, b}, any),
	     rowOf("Wrong size", {wrongSize}, any), rowOf("Missing", {UserRowFile{"c.dat", md5Of("our a"), -1}}, any)});

	// A request for French leaves the English and German rows out.
	ADDetectedGames french = detector.detectGame(Common::FSNode(), files, Common::kLangFrench, Common::kPlatformUnknown, "");
	// Rows of unknown language pass a request for any language. "Missing" still drops out because
	// c.dat is not in the directory, whereas "Wrong size" finds its file and stays as a partial
	// match. The rest keep the order in which they were added.
	std::vector<std::string> extras;
	for (const ADDetectedGame &match : french)
		extras.push_back(std::string(match.matchedRow->extra) + (match.hasMismatchedFiles ? " (partial)" : ""));
	EXPECT_EQ(extras, (std::vector<std::string>{"One file", "Two files", "Wrong size (partial)"}));

	// Of the full matches, the row naming the most files describes the copy.
	const DetectedGames games = detector.detectGames(tree.listing());
	// With no language filter "German", "One file" and "Two files" all match fully, naming 1, 1
	// and 2 files.
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].extra, "Two files");
}

TEST(UserRows, RefusesWhatAModuleCannotTakeAndTakesABatchWholeOrNotAtAll) {
	RegistryGuard guard;
	PlainDetector plain;
	WideDetector wide;
	const UserRowFile good{"a.dat", std::string(32, 'a'), -1};

	struct Case {
		const char *what;
		UserRow row;
		const char *problem;
	};
	UserRow unlisted = rowOf("", {good});
	unlisted.gameId = "othergame";
	UserRow badLanguage = rowOf("", {good}, 99);
	// Thirteen files is the most a row may name, so fourteen copies is the first count too many.
	std::vector<Case> cases = {
		{"unlisted game", unlisted, "engine 'userrows' lists no game 'othergame'"},
		{"no file", rowOf("", {}), "a row names 1 to 13 files, this one 0"},
		{"fourteen files", rowOf("", std::vector<UserRowFile>(14, good)), "a row names 1 to 13 files, this one 14"},
		{"short digest", rowOf("", {good, UserRowFile{"b.dat", "abc", -1}}), "files[1]: the md5 \"abc\" is not 32 hexadecimal digits"},
		{"digest not hex", rowOf("", {UserRowFile{"b.dat", std::string(32, 'g'), -1}}), "files[0]: the md5 \"gggggggggggggggggggggggggggggggg\" is not 32 hexadecimal digits"},
		{"size below -1", rowOf("", {UserRowFile{"b.dat", std::string(32, 'a'), -2}}), "files[0]: the size -2 is below -1"},
		{"empty name", rowOf("", {UserRowFile{"", std::string(32, 'a'), -1}}), "files[0]: the file name is empty"},
		{"unknown language", badLanguage, "unknown language code 99"},
	};
	for (const Case &c : cases) {
		std::string problem;
		// The bad row follows a good one, so the message must say rows[1], and the good row must
		// be dropped along with it.
		EXPECT_FALSE(UserRowRegistry::instance().add(plain, {rowOf("", {good}), c.row}, "", problem)) << c.what;
		EXPECT_EQ(problem, std::string("rows[1]: ") + c.problem) << c.what;
	}
	EXPECT_TRUE(UserRowRegistry::instance().rowsOf("userrows").empty());

	std::string problem;
	EXPECT_FALSE(UserRowRegistry::instance().add(wide, {rowOf("", {good})}, "", problem));
	// There is no rows[n] prefix because the refusal concerns the engine, not one particular row.
	EXPECT_EQ(problem, "engine 'widerows' keeps fields of its own in every row and declares none, so a user row cannot give them");

	// The second row names the same file twice, which is accepted.
	EXPECT_TRUE(UserRowRegistry::instance().add(plain, {rowOf("", {good}), rowOf("", {good, good})}, "", problem)) << problem;
	// The lookup by engine id ignores case.
	EXPECT_EQ(UserRowRegistry::instance().rowsOf("USERROWS").size(), 2u);
}

// A row type shaped like most engines' (two 32-bit words), with a 16-bit
// field after them as some engines have, so that both widths and a signed
// field go through the registry.
struct FieldRow {
	// Must stay the first member: a matched row is handed out as a pointer to its
	// ADGameDescription, and asFieldRow casts that back to the whole row.
	ADGameDescription desc;
	uint32_t gameType;
	int32_t features;
	uint16_t version;
};
// The order here is the order of engineWords, so word 0 goes to gameType, word 1 to features and
// word 2 to version. The names also appear in the refusal messages.
const ADEngineField kFieldRowFields[] = {
	AD_ENGINE_FIELD(FieldRow, gameType),
	AD_ENGINE_FIELD(FieldRow, features),
	AD_ENGINE_FIELD(FieldRow, version),
	AD_ENGINE_FIELDS_END
};
// The values 7, -7 and 0x2917 differ from those of the user row in the test below, so reading
// fields from the wrong row would show.
const FieldRow kFieldRows[] = {
	{{"usergame", "Compiled", {{"a.dat", 3, kTableDigest, -1}, AD_LISTEND}, Common::kLangEnglish, Common::kPlatformDOS, 0, ""}, 7, -7, 0x2917},
	{AD_TABLE_END_MARKER, 0, 0, 0}
};

class FieldDetector : public AdvancedMetaEngineDetection {
public:
	FieldDetector() : AdvancedMetaEngineDetection(kFieldRows, sizeof(FieldRow), kUserRowGames) {
		engineFields = kFieldRowFields;
	}
	const char *getName() const override { return "Field rows"; }
	const char *getEngineId() const override { return "fieldrows"; }
	const char *getOriginalCopyright() const override { return "nobody"; }
};

// The engine's view of a matched row, as a module reads its own fields.
const FieldRow &asFieldRow(const ADDetectedGame &match) {
	// Valid only for matches of a FieldDetector, since a row of plain ADGameDescription size would
	// be read past its end.
	return *reinterpret_cast<const FieldRow *>(match.matchedRow);
}

TEST(UserRowsWithEngineWords, ARowWithEngineWordsMatchesAsACompiledRowAndCarriesItsFields) {
	RegistryGuard guard;
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("a.dat", "our a");
	FieldDetector detector;
	FileNodeMap files;
	detector.composeFileHashMap(files, tree.listing(), 1);

	// The last value, 3, is the file type, which has to come back in the matched row.
	UserRow row = rowOf("Mine", {UserRowFile{"a.dat", md5Of("our a"), 5, 3}});
	row.engineWords = {2, -5, 0x3002};
	std::string problem;
	// The path given here is reported as rowsFile by matches that come from these rows.
	ASSERT_TRUE(UserRowRegistry::instance().add(detector, {row}, "/rows/mine.json", problem)) << problem;

	const ADDetectedGames matches = detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
	ASSERT_EQ(matches.size(), 2u);
	EXPECT_TRUE(matches[0].hasMismatchedFiles);
	EXPECT_EQ(matches[0].kind, MatchKind::kUnknownVariant);
	const ADDetectedGame &mine = matches[1];
	EXPECT_FALSE(mine.hasMismatchedFiles);
	EXPECT_EQ(mine.kind, MatchKind::kRowsFile);
	EXPECT_STREQ(mine.rowsFile, "/rows/mine.json");
	EXPECT_EQ(asFieldRow(mine).gameType, 2u);
	EXPECT_EQ(asFieldRow(mine).features, -5);
	EXPECT_EQ(asFieldRow(mine).version, 0x3002);
	EXPECT_EQ(mine.matchedRow->files[0].fileType, 3);
	// A null name ends the file list, so code walking the stored row stops after its one file.
	EXPECT_EQ(mine.matchedRow->files[1].fileName, nullptr);

	const DetectedGames games = detector.detectGames(tree.listing());
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].extra, "Mine");
	EXPECT_FALSE(games[0].hasUnknownFiles);
	EXPECT_EQ(games[0].matchKind, MatchKind::kRowsFile);
}

TEST(UserRowsWithEngineWords, RefusesWordsTheEngineDoesNotTake) {
	RegistryGuard guard;
	FieldDetector fields;
	PlainDetector plain;
	const UserRowFile good{"a.dat", std::string(32, 'a'), -1};
	struct Case {
		const char *what;
		const AdvancedMetaEngineDetection &module;
		std::vector<int64_t> words;
		const char *problem;
	};
	// A 32-bit word may be written as signed or unsigned, so both ranges are joined whatever the
	// field's own sign: 4294967296 is one too high and -2147483649 one too low. A 16-bit word has
	// only the unsigned range, so -1 is refused there.
	const Case cases[] = {
		{"none given", fields, {}, "engine 'fieldrows' rows take 3 engine words (gameType, features, version); this row gives 0"},
		{"one too many", fields, {1, 2, 3, 4}, "engine 'fieldrows' rows take 3 engine words (gameType, features, version); this row gives 4"},
		{"beyond 32 bits", fields, {0x100000000, 0, 0}, "engineWords[0]: the word 4294967296 for gameType is outside -2147483648 to 4294967295"},
		{"below 32 bits", fields, {0, -2147483649, 0}, "engineWords[1]: the word -2147483649 for features is outside -2147483648 to 4294967295"},
		{"beyond 16 bits", fields, {0, 0, 65536}, "engineWords[2]: the word 65536 for version is outside 0 to 65535"},
		{"negative 16 bits", fields, {0, 0, -1}, "engineWords[2]: the word -1 for version is outside 0 to 65535"},
		{"words for a plain engine", plain, {1}, "engine 'userrows' rows take no engine words; this row gives 1"},
	};
	for (const Case &c : cases) {
		UserRow row = rowOf("", {good});
		row.engineWords = c.words;
		std::string problem;
		EXPECT_FALSE(UserRowRegistry::instance().add(c.module, {row}, "", problem)) << c.what;
		EXPECT_EQ(problem, std::string("rows[0]: ") + c.problem) << c.what;
	}
	EXPECT_TRUE(UserRowRegistry::instance().rowsOf("fieldrows").empty());

	// Either reading of a 32-bit word is taken, and the extremes of a 16-bit one.
	UserRow edges = rowOf("", {good});
	edges.engineWords = {-1, 4294967295, 65535};
	std::string problem;
	EXPECT_TRUE(UserRowRegistry::instance().add(fields, {edges}, "", problem)) << problem;
	ASSERT_EQ(UserRowRegistry::instance().rowsOf("fieldrows").size(), 1u);
	const auto &stored = *reinterpret_cast<const FieldRow *>(UserRowRegistry::instance().rowsOf("fieldrows")[0]);
	// The word -1 and the unsigned field value 4294967295 are the same 32 bits. The next check is
	// the reverse: 4294967295 was given for the signed features and reads back as -1.
	EXPECT_EQ(stored.gameType, 4294967295u);
	EXPECT_EQ(stored.features, -1);
	EXPECT_EQ(stored.version, 65535);
}

// The engines as the plugin builds them: LURE keeps two numbers in every
// row, SCUMM walks no table at all.
TEST(UserRowsWithEngineWords, TheEnginesModulesTakeOrRefuseRowsByTheirKind) {
	RegistryGuard guard;
	std::unique_ptr<PluginObject> lureObject(g_LURE_DETECTION_getObject());
	std::unique_ptr<PluginObject> scummObject(g_SCUMM_DETECTION_getObject());
	// A cast to a reference throws if the plugin object is not a detection module, which fails the
	// test. The unique_ptrs above must outlive these references.
	const auto &lure = dynamic_cast<const MetaEngineDetection &>(*lureObject);
	const auto &scumm = dynamic_cast<const MetaEngineDetection &>(*scummObject);
	EXPECT_EQ(userRowsRefusal(lure), "");
	EXPECT_EQ(userRowsRefusal(scumm), "engine 'scumm' detects games with a matcher of its own and reads no rows");

	// No game.dat is created, because only the adding of rows is tested here.
	UserRow row = rowOf("", {UserRowFile{"game.dat", std::string(32, 'a'), -1}});
	row.gameId = "lure";
	std::string problem;
	EXPECT_FALSE(UserRowRegistry::instance().add(lure, {row}, "", problem));
	EXPECT_EQ(problem, "rows[0]: engine 'lure' rows take 2 engine words (gameType, features); this row gives 0");
	// Zeros are valid words; what counts is that both are given. The refused attempt left nothing
	// behind, so one row is stored in the end.
	row.engineWords = {0, 0};
	EXPECT_TRUE(UserRowRegistry::instance().add(lure, {row}, "", problem)) << problem;
	EXPECT_EQ(UserRowRegistry::instance().rowsOf("lure").size(), 1u);
}

} // namespace
