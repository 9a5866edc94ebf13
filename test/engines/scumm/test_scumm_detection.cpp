/*
 * Tests SCUMM game detection, mostly by writing small files to a temporary directory and running
 * the detector over its listing. A file name pattern leads to a file, whose digest is looked up in
 * a table; a known digest picks the settings row, and otherwise rows are tested against the file's
 * first bytes and its neighbours. Since real digests cannot be produced here, tests supply a table
 * of their own and leave the rest of the built-in tables in place. Further tests call single steps
 * directly, and the last ones cover disk images, whose index has to be generated first.
 */
#include "common/archive.h"
#include "common/config-manager.h"
#include "common/fs-observer.h"
#include "common/gui-options.h"
#include "common/md5.h"
#include "common/memstream.h"
#include "common/temp_tree.h"
#include "common/textconsole.h"
#include "engines/scumm/detector.h"
#include "engines/scumm/file_disk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Scumm::DescMap;
using Scumm::DetectionTables;
using Scumm::GameSettings;
using Scumm::KnownFileDigest;

namespace {

std::string md5Of(const std::string &bytes) {
	return Common::computeMD5AsString(bytes.data(), bytes.size()).c_str();
}

// The built-in tables with the digest table replaced: no file a test can
// write has the digest of a real game's index, so tests name their own.
class TablesWithDigests {
public:
	// The digest is kept apart from its row, whose pointer stays null until tables() knows where
	// the string will finally live.
	void add(const std::string &md5, const char *gameId, const char *variant, const char *extra,
	         int32_t language = Common::UNK_LANG, int32_t platform = Common::kPlatformUnknown) {
		_md5s.push_back(md5);
		_rows.push_back({nullptr, gameId, variant, extra, -1, language, platform});
	}
	// Rebuilds the sorted table from the rows added so far. The reference and the pointers in it
	// belong to this object, so it must outlive the detectors using them, and a later call makes
	// earlier copies of the tables stale. With no rows added, the table is just its end marker
	// with a count of 0.
	const DetectionTables &tables() {
		std::vector<std::pair<std::string, KnownFileDigest>> sorted;
		for (size_t i = 0; i < _rows.size(); ++i)
			sorted.emplace_back(_md5s[i], _rows[i]);
		// Puts the digests in ascending order whatever the order of the add() calls, so tests need
		// not care about it.
		std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
		_sortedMd5s.clear();
		_sorted.clear();
		for (auto &entry : sorted)
			_sortedMd5s.push_back(entry.first);
		// A second pass, because pointers into the strings may be taken only once _sortedMd5s has
		// stopped growing: growth moves the strings, and the pointers could be left dangling.
		for (size_t i = 0; i < sorted.size(); ++i) {
			_sorted.push_back(sorted[i].second);
			_sorted.back().md5 = _sortedMd5s[i].c_str();
		}
		_sorted.push_back({nullptr, nullptr, nullptr, nullptr, 0, Common::UNK_LANG, Common::kPlatformUnknown});
		_tables = Scumm::builtInDetectionTables;
		_tables.digests = _sorted.data();
		// The end marker is not counted: two rows make a vector of three and a count of 2.
		_tables.digestCount = static_cast<int>(_sorted.size()) - 1;
		return _tables;
	}

private:
	// Digest i belongs to row i; the two vectors grow together in add().
	std::vector<std::string> _md5s;
	std::vector<KnownFileDigest> _rows;
	std::vector<std::string> _sortedMd5s;
	std::vector<KnownFileDigest> _sorted;
	DetectionTables _tables = {};
};

// Starts with a fresh detector, so nothing is carried over from one call to the next.
DetectedGames detect(const DetectionTables &tables, const TempTree &tree) {
	ScummMetaEngineDetection detector(tables);
	return detector.detectGames(tree.listing());
}

// Joins identifier and extra text, such as "maniac/V2". Being a set it ignores the order of the
// results, but it also hides duplicates, so tests that care about the number check size()
// themselves.
std::set<std::string> idsAndExtras(const DetectedGames &games) {
	std::set<std::string> found;
	for (const DetectedGame &game : games)
		found.insert(std::string(game.gameId.c_str()) + "/" + game.extra.c_str());
	return found;
}

TEST(ScummDetection, KnownDigestOfRoomIndexDecidesOnceForAllSevenPatterns) {
	TempTree tree;
	const std::string index = "\xFF\xFE" "index of a known copy";
	tree.file("00.LFL", index);
	TablesWithDigests digests;
	digests.add(md5Of(index), "zak", "V2", "", Common::kLangEnglish, Common::kPlatformDOS);

	const DetectedGames games = detect(digests.tables(), tree);
	// Several patterns lead to "00.LFL", yet one file with a known digest must give one result.
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, "zak");
	EXPECT_EQ(games[0].language, Common::kLangEnglish);
	EXPECT_EQ(games[0].platform, Common::kPlatformDOS);
	EXPECT_EQ(games[0].engineId, "scumm");
}

TEST(ScummDetection, UnknownRoomIndexCanYieldSeveralCandidates) {
	TempTree tree;
	// The length is given because the zero bytes would otherwise end the string after two
	// characters.
	tree.file("00.LFL", std::string("\xFF\xFE\x00\x00\x00\x00", 6));
	TablesWithDigests none;

	const DetectedGames games = detect(none.tables(), tree);
	// The bytes fit both settings rows, and without a known digest nothing decides between them,
	// so both are reported.
	EXPECT_EQ(idsAndExtras(games), (std::set<std::string>{"maniac/V2", "maniac/V2 Demo"}));
}

// Every pattern naming the index and every settings row tested against it
// share one opening of the file: the one that hashed it.
TEST(ScummDetection, IndexFileIsOpenedOnceHoweverManyRowsTestIt) {
	// Counts how often a path is opened while the guard below is in force.
	class OpenCounter : public Common::FSObserver {
	public:
		void opened(const Common::String &path) override { ++opens[path.std()]; }
		std::map<std::string, int> opens;
	} counter;
	TempTree tree;
	tree.file("00.LFL", std::string("\xFF\xFE\x00\x00\x00\x00", 6));
	TablesWithDigests none;

	DetectedGames games;
	{
		// The block ends the observation before the counts are checked, so that other file access
		// is not counted.
		Common::FSObserverGuard guard(counter);
		games = detect(none.tables(), tree);
	}
	EXPECT_EQ(games.size(), 2u);
	ASSERT_EQ(counter.opens.size(), 1u);
	// Two games were found, but the file was opened a single time: hashing and the tests of the
	// rows work on the same stream.
	EXPECT_EQ(counter.opens.begin()->second, 1);
}

TEST(ScummDetection, RoomIndexShorterThanItsSignatureMatchesNothing) {
	TempTree tree;
	// One byte, the first of the BC B9 signature. Too short a file has to be a mismatch, not an
	// error.
	tree.file("00.LFL", "\xBC");
	TablesWithDigests none;
	EXPECT_TRUE(detect(none.tables(), tree).empty());
}

TEST(ScummDetection, DigestRowsFindSettingsIgnoringCaseAndThroughGenericRows) {
	TempTree tree;
	const std::string puttTime = "putt time index";
	const std::string spyFox = "spy fox index";
	tree.file("putttime.he0", puttTime);
	tree.file("spyfox.he0", spyFox);
	TablesWithDigests digests;
	digests.add(md5Of(puttTime), "PuttTime", "", "");
	// The settings table has "spyfox" only with variant "": the generic
	// "HE 99" row answers, and the record keeps the real identifier.
	digests.add(md5Of(spyFox), "spyfox", "HE 99", "Updated");

	// A copy, so that the patterns can be exchanged while the digests still point into the object
	// above.
	DetectionTables tables = digests.tables();
	// One pattern per file and an end marker, which keeps the built-in patterns from adding
	// candidates of their own.
	const Scumm::DetectionFilePattern patterns[] = {
		{"putttime", "putttime", Scumm::NameHePc, Common::UNK_LANG, Common::kPlatformUnknown, nullptr},
		{"spyfox", "spyfox", Scumm::NameHePc, Common::UNK_LANG, Common::kPlatformUnknown, nullptr},
		{nullptr, nullptr, Scumm::NameAsIs, Common::UNK_LANG, Common::kPlatformUnknown, nullptr}
	};
	tables.patterns = patterns;
	ScummMetaEngineDetection detector(tables);
	Scumm::DetectionCandidates candidates;
	detector.detectCandidates(tree.listing(), candidates);

	// Copied into a vector to be reached by index.
	std::vector<Scumm::DetectionCandidate> found;
	for (const Scumm::DetectionCandidate &c : candidates)
		found.push_back(c);
	ASSERT_EQ(found.size(), 2u);
	// The record spells the identifier as the digest row does, not as the settings row that was
	// found for it.
	EXPECT_STREQ(found[0].settingsCopy.gameId, "PuttTime");
	EXPECT_STREQ(found[1].settingsCopy.gameId, "spyfox");
	EXPECT_STREQ(found[1].extra, "Updated");
	// The version comes from the generic row, as the digest row itself carries none.
	EXPECT_EQ(found[1].settingsCopy.heVersion, 99);

	const DetectedGames games = detector.detectGames(tree.listing());
	ASSERT_EQ(games.size(), 2u);
	EXPECT_EQ(games[0].gameId, "PuttTime");
	EXPECT_FALSE(games[0].description.empty());
}

// What a known digest makes of its settings row: a "%02d.MAN" copy of game 6
// is the V1 demo; a Macintosh data file of a later version is a container;
// without a platform of its own a copy takes its pattern's, then its row's.
TEST(ScummDetection, DigestPathMarksManDemosAndMacContainers) {
	TempTree tree;
	const std::string manIndex = "index of a man copy";
	const std::string macData = "data of a mac copy";
	tree.file("00.MAN", manIndex);
	tree.file("Day of the Tentacle Data", macData);
	TablesWithDigests digests;
	// Neither of these digest rows gives a platform, which is what makes the pattern's or the
	// settings row's platform show.
	digests.add(md5Of(manIndex), "maniac", "V1", "");
	digests.add(md5Of(macData), "tentacle", "", "");
	ScummMetaEngineDetection detector(digests.tables());
	Scumm::DetectionCandidates candidates;
	detector.detectCandidates(tree.listing(), candidates);

	// These point into candidates, so the list must not change while they are in use.
	const Scumm::DetectionCandidate *man = nullptr;
	const Scumm::DetectionCandidate *mac = nullptr;
	for (const Scumm::DetectionCandidate &c : candidates) {
		if (std::strcmp(c.settingsCopy.gameId, "maniac") == 0)
			man = &c;
		else if (std::strcmp(c.settingsCopy.gameId, "tentacle") == 0)
			mac = &c;
	}
	ASSERT_NE(man, nullptr);
	// Compared as a whole: the demo flag is expected to be the only one set. For the Macintosh
	// copy below just one bit is looked at.
	EXPECT_EQ(man->settingsCopy.features, static_cast<uint32_t>(Scumm::FeatureDemo));
	EXPECT_STREQ(man->extra, "V1 Demo");
	EXPECT_EQ(man->settingsCopy.platform, Common::kPlatformDOS) << "the settings row's own platform";
	ASSERT_NE(mac, nullptr);
	EXPECT_EQ(mac->settingsCopy.platform, Common::kPlatformMacintosh) << "the pattern's platform";
	EXPECT_TRUE(mac->settingsCopy.features & Scumm::FeatureMacContainer);
}

TEST(ScummDetection, SteamExecutableWithUnknownDigestYieldsNothing) {
	TempTree tree;
	// The name is that of a Steam executable, but such a file is no index whose bytes could be
	// tested. Without a known digest there is nothing to go by.
	tree.file("Loom.exe", std::string(4096, 'x'));
	TablesWithDigests none;
	EXPECT_TRUE(detect(none.tables(), tree).empty());
}

TEST(ScummDetection, VariantPatternNeedsNoFileTestAndGivesTheTarget) {
	TempTree tree;
	// The contents fit no signature. The pattern names a variant, and that alone selects the
	// settings row.
	tree.file("00.MAN", "anything");
	TablesWithDigests none;

	const DetectedGames games = detect(none.tables(), tree);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, "maniac");
	EXPECT_EQ(games[0].extra, "V1 Demo");
	// The suggested target adds the extra text to the identifier, in lower case and with hyphens.
	EXPECT_EQ(games[0].preferredTarget, "maniac-v1-demo");
}

// A pattern's variant is compared with the settings rows' variants; a row
// that has none is no match, so the "HE CUP" pattern of "spyozon" (whose
// settings row names no variant) finds a copy only by a known digest.
TEST(ScummDetection, VariantPatternNeverMatchesARowWithoutVariant) {
	TempTree tree;
	tree.file("ozonepre.cup", "anything");
	TablesWithDigests none;
	EXPECT_TRUE(detect(none.tables(), tree).empty());
}

TEST(ScummDetection, FilesAreFoundInTheDirectoriesTheGamesUse) {
	TempTree tree;
	tree.file("Contents/MacOS/tentacle.000", "data");
	// A sound file name in a directory that is not searched: "samnmax" must not turn up in the
	// result.
	tree.file("other/samnmax.000", "data");
	TablesWithDigests none;

	// One file gives two candidates, as two settings rows of "tentacle" accept it and no digest
	// chooses between them.
	EXPECT_EQ(idsAndExtras(detect(none.tables(), tree)), (std::set<std::string>{"tentacle/", "tentacle/Floppy"}));
}

// Input for one call of testGame(): the settings, the file with its first bytes, and the other
// files in the directory. A platform of -1 means that none is set.
struct TestGameCase {
	const char *what;
	uint8_t version;
	uint8_t gameNumber;
	uint32_t features;
	int32_t platform;
	const char *file;
	std::string firstBytes;
	std::vector<const char *> neighbours;
	bool accepted;
};

class ScummDetectionTestGame : public ::testing::TestWithParam<TestGameCase> {};

TEST_P(ScummDetectionTestGame, JudgesTheFileByItsBytesAndNeighbours) {
	const TestGameCase &c = GetParam();
	// Zeroed, so that fields the case does not set cannot influence the verdict.
	GameSettings game = {};
	game.gameId = "game";
	game.version = c.version;
	game.gameNumber = c.gameNumber;
	game.features = c.features;
	game.platform = c.platform;

	// Neighbours get empty descriptions, since the cases turn on whether a name is present and not
	// on what the file holds.
	DescMap fileMap;
	fileMap[c.file] = Scumm::DetectorDesc();
	for (const char *name : c.neighbours)
		fileMap[name] = Scumm::DetectorDesc();
	// Reads the bytes held by the test parameter, which outlives the stream. Some cases have no
	// bytes at all, because for their file the name and the neighbours decide.
	Common::MemoryReadStream stream(reinterpret_cast<const uint8_t *>(c.firstBytes.data()),
	                                static_cast<uint32_t>(c.firstBytes.size()));

	EXPECT_EQ(ScummMetaEngineDetection::testGame(game, fileMap, c.file, stream), c.accepted) << c.what;
}

// The length is spelt out for these strings because of the zero bytes inside them.
const std::string kV1Index("\xCE\xF5\0\0\0\0", 6);
const std::string kV2Index("\xFF\xFE\0\0\0\0", 6);
// "0R" sits in bytes 4 and 5. The literal is split on purpose: written in one piece, the '0' would
// be read as part of the octal escape before it and the string would lose a byte.
const std::string k256Index("\x01\x02\0\0" "0R", 6);
const std::string kOtherIndex("\xBC\x00\0\0" "xx", 6);

// Many cases come in pairs that differ in one input. Room 58, for example, rules out version 1 of
// game 6 but not of game 14, and room 98 rules out the 256-colour game 5 except on the PC-Engine.
// When changing a rule, look for both halves of its pair.
INSTANTIATE_TEST_SUITE_P(Cases, ScummDetectionTestGame, ::testing::Values(
	TestGameCase{"disk images are accepted as named", 0, 6, 0, -1, "maniac1.d64", "", {}, true},
	TestGameCase{"a version 4 game has no 00.LFL", 4, 5, 0, -1, "00.LFL", kOtherIndex, {}, false},
	TestGameCase{"the BC B9 signature", 3, 3, 0, -1, "00.LFL", std::string("\xBC\xB9\0\0\0\0", 6), {}, true},
	TestGameCase{"v1 maniac without room 58", 1, 6, 0, -1, "00.LFL", kV1Index, {}, true},
	TestGameCase{"v1 maniac with room 58", 1, 6, 0, -1, "00.LFL", kV1Index, {"58.LFL"}, false},
	TestGameCase{"v1 zak with room 58", 1, 14, 0, -1, "00.LFL", kV1Index, {"58.LFL"}, true},
	TestGameCase{"v1 index for a v2 game", 2, 6, 0, -1, "00.LFL", kV1Index, {}, false},
	TestGameCase{"v2 indy3 with rooms 84 and 98", 3, 3, 0, -1, "00.LFL", kV2Index, {"84.LFL", "98.LFL"}, true},
	TestGameCase{"v2 index of a 256-colour edition", 3, 3, Scumm::FeatureColour256, -1, "00.LFL", kV2Index, {"84.LFL", "98.LFL"}, false},
	TestGameCase{"v2 zak with room 58 only", 2, 14, 0, -1, "00.LFL", kV2Index, {"58.LFL"}, true},
	TestGameCase{"v2 zak with room 84", 2, 14, 0, -1, "00.LFL", kV2Index, {"58.LFL", "84.LFL"}, false},
	TestGameCase{"v2 loom with room 86 only", 3, 5, 0, -1, "00.LFL", kV2Index, {"86.LFL"}, true},
	TestGameCase{"v2 loom with rooms 84 and 86", 3, 5, 0, -1, "00.LFL", kV2Index, {"84.LFL", "86.LFL"}, false},
	TestGameCase{"an index without 0R", 3, 11, 0, -1, "00.LFL", kOtherIndex, {}, true},
	TestGameCase{"0R for a 16-colour edition", 3, 3, 0, -1, "00.LFL", k256Index, {}, false},
	TestGameCase{"0R indy3 without room 05", 3, 3, Scumm::FeatureColour256, -1, "00.LFL", k256Index, {}, true},
	TestGameCase{"0R indy3 with room 05", 3, 3, Scumm::FeatureColour256, -1, "00.LFL", k256Index, {"05.LFL"}, false},
	TestGameCase{"0R zak with room 60", 3, 14, Scumm::FeatureColour256, -1, "00.LFL", k256Index, {"60.LFL"}, false},
	TestGameCase{"0R loom with room 48", 3, 5, Scumm::FeatureColour256, -1, "00.LFL", k256Index, {"48.LFL"}, false},
	TestGameCase{"0R loom of the PC-Engine with room 98", 3, 5, Scumm::FeatureColour256, Common::kPlatformPCEngine, "00.LFL", k256Index, {"98.LFL"}, true},
	TestGameCase{"0R loom with room 98", 3, 5, Scumm::FeatureColour256, -1, "00.LFL", k256Index, {"98.LFL"}, false},
	TestGameCase{"0R with room 93", 3, 14, Scumm::FeatureColour256, -1, "00.LFL", k256Index, {"93.LFL"}, false},
	TestGameCase{"000.LFL of pass", 4, 11, 0, -1, "000.LFL", "", {}, true},
	TestGameCase{"000.LFL of pass with room 903", 4, 11, 0, -1, "000.LFL", "", {"903.LFL"}, false},
	TestGameCase{"000.LFL of loom with room 903", 4, 5, 0, -1, "000.LFL", "", {"903.LFL"}, true},
	TestGameCase{"000.LFL of a CD loom", 4, 5, 0, -1, "000.LFL", "", {"903.LFL", "DISK02.LEC"}, false},
	TestGameCase{"000.LFL of monkey", 4, 8, 0, -1, "000.LFL", "", {}, true},
	TestGameCase{"000.LFL of a version 5 game", 5, 8, 0, -1, "000.LFL", "", {}, false},
	TestGameCase{"any other file of a version 5 game", 5, 10, 0, -1, "monkey2.000", "", {}, true},
	TestGameCase{"any other file of a version 4 game", 4, 7, 0, -1, "monkey.000", "", {}, false}
));

TEST(ScummDetection, LanguageFromTheDirectory) {
	TempTree tree;
	// The file holds nothing but spaces, so its size is all that can tell the language: 439080
	// bytes mean English here.
	tree.file("RESOURCE/LANGUAGE.TAB", std::string(439080, ' '));
	EXPECT_EQ(ScummMetaEngineDetection::detectGameLanguage(tree.listing(), 0, Common::UNK_LANG), Common::kLangEnglish);
	// The dig reads LANGUAGE.BND, not the other game's file.
	EXPECT_EQ(ScummMetaEngineDetection::detectGameLanguage(tree.listing(), 1, Common::kLangFrench), Common::kLangFrench);

	// Files add up from here on, as the tree is not cleared. For game 1 a size of 248627 means
	// German.
	tree.file("DIG/LANGUAGE.BND", std::string(248627, ' '));
	EXPECT_EQ(ScummMetaEngineDetection::detectGameLanguage(tree.listing(), 1, Common::UNK_LANG), Common::kLangGerman);

	// An empty file is enough, as its name alone decides.
	tree.file("korean.trs");
	EXPECT_EQ(ScummMetaEngineDetection::detectGameLanguage(tree.listing(), 7, Common::UNK_LANG), Common::kLangKorean);

	tree.file("chinese_gb16x12.fnt");
	// The Chinese font outranks both the language passed in and the other language files, which
	// are still in the directory.
	for (uint8_t game : {0, 1, 7})
		EXPECT_EQ(ScummMetaEngineDetection::detectGameLanguage(tree.listing(), game, Common::kLangGerman),
		          Common::kLangChineseSimplified);
}

// Two rows for one game that differ in variant, platform and options, so one file yields two
// candidates with separate option strings. The GUIO names next to each other are string literals
// joined by the compiler.
const GameSettings kSpeechSettings[] = {
	{"monkey", "CD", nullptr, 9, 5, 0, 0, 0, Common::kPlatformUnknown, GUIO_NOSPEECH GUIO_NOMIDI},
	{"monkey", "FM-TOWNS", nullptr, 9, 5, 0, 0, 0, Common::kPlatformFMTowns, GUIO_NOSPEECH},
	{nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, Common::kPlatformUnknown, nullptr}
};
const Scumm::DetectionFilePattern kSpeechPatterns[] = {
	{"monkey", "monkey.%03d", Scumm::NameByDisk, Common::UNK_LANG, Common::kPlatformUnknown, nullptr},
	{nullptr, nullptr, Scumm::NameAsIs, Common::UNK_LANG, Common::kPlatformUnknown, nullptr}
};

std::vector<std::string> guiOptionsOfCandidates(const TempTree &tree) {
	// Settings and patterns are exchanged in a copy, which leaves the built-in tables untouched
	// for other tests. The result has one option string per candidate, in the order of the
	// settings rows.
	DetectionTables tables = Scumm::builtInDetectionTables;
	tables.settings = kSpeechSettings;
	tables.patterns = kSpeechPatterns;
	ScummMetaEngineDetection detector(tables);
	Scumm::DetectionCandidates candidates;
	detector.detectCandidates(tree.listing(), candidates);
	std::vector<std::string> options;
	for (const Scumm::DetectionCandidate &c : candidates)
		options.push_back(c.settingsCopy.guiOptions);
	return options;
}

TEST(ScummDetection, SpeechFilesLiftTheNoSpeechOptionExceptOnFmTowns) {
	TempTree tree;
	tree.file("monkey.000", "data");
	// Without a speech file both rows keep their options unchanged. This is the baseline for the
	// two checks below.
	EXPECT_EQ(guiOptionsOfCandidates(tree), (std::vector<std::string>{GUIO_NOSPEECH GUIO_NOMIDI, GUIO_NOSPEECH}));

	// Names that only begin or end like a speech bundle are none.
	for (const char *name : {"monster", "monster.", "monster.so", "monster.sou.bak", "monsters.sou", "xmonster.sou", "monkey_sou"})
		tree.file(name, "not voices");
	// The names added in the loop must make no difference.
	EXPECT_EQ(guiOptionsOfCandidates(tree), (std::vector<std::string>{GUIO_NOSPEECH GUIO_NOMIDI, GUIO_NOSPEECH}));

	// In capitals, which shows that case is ignored. The first row is then expected to end up with
	// an empty string, so its GUIO_NOMIDI goes together with GUIO_NOSPEECH; the FM-Towns row stays
	// as it was.
	tree.file("MONSTER.SOU", "voices");
	EXPECT_EQ(guiOptionsOfCandidates(tree), (std::vector<std::string>{"", GUIO_NOSPEECH}));
}

TEST(ScummDetection, SuggestedTargetsAndOptions) {
	ScummMetaEngineDetection detector;
	Scumm::DetectionCandidate ft;
	// Platform and language are what the target name is made from here: "ft", then "mac", then
	// "de".
	ft.settingsCopy = {"ft", "", nullptr, 2, 7, 0, 0, 0, Common::kPlatformMacintosh, ""};
	ft.language = Common::kLangGerman;
	const DetectedGame macFt = detector.toDetectedGame(ft);
	EXPECT_EQ(macFt.preferredTarget, "ft-mac-de");
	EXPECT_EQ(macFt.getGUIOptions(), Common::getGameGUIOptionsDescriptionLanguage(Common::kLangGerman));

	Scumm::DetectionCandidate comi;
	// Windows and English, in contrast to the record above, add nothing to the target name.
	comi.settingsCopy = {"comi", "", nullptr, 0, 8, 0, MidiDriver::kMusicAdLib, 0, Common::kPlatformWindows, GUIO_NOMIDI};
	comi.language = Common::kLangEnglish;
	const DetectedGame windowsComi = detector.toDetectedGame(comi);
	EXPECT_EQ(windowsComi.preferredTarget, "comi");
	// The order counts, since strings are compared: the row's own options come first, then the one
	// for its music type, then the one for the language.
	EXPECT_EQ(windowsComi.getGUIOptions(), Common::String(GUIO_NOMIDI) + MidiDriver::musicType2GUIO(MidiDriver::kMusicAdLib) +
	                                           Common::getGameGUIOptionsDescriptionLanguage(Common::kLangEnglish));
}

// Keeps the order of the list, so the comparisons below check the order of the options as well.
std::vector<std::string> optionKeys(const ExtraOptionList &options) {
	std::vector<std::string> keys;
	for (const ExtraOptionInfo &option : options)
		keys.push_back(option.configKey);
	return keys;
}

TEST(ScummDetection, ExtraOptionsFollowTheTarget) {
	// The configuration is shared by the process, so settings left by other tests are cleared
	// first, and this test's own at its end.
	ConfMan.reset();
	ScummMetaEngineDetection detector;
	const std::vector<std::string> allButTrim = {"object_labels", "mm_nes_classic_palette", "smooth_scroll",
	                                             "mac_v3_low_quality_music", "mac_v3_correct_font_spacing"};
	// With no target named, nothing narrows the list by game or platform. Only the trim option is
	// missing, because it also depends on the GUI options.
	EXPECT_EQ(optionKeys(detector.getExtraGuiOptions("")), allButTrim);

	ConfMan.set("guioptions", "gameOption1");
	EXPECT_EQ(optionKeys(detector.getExtraGuiOptions("")),
	          (std::vector<std::string>{"object_labels", "mm_nes_classic_palette", "smooth_scroll",
	                                    "trim_fmtowns_to_200_pixels", "mac_v3_low_quality_music",
	                                    "mac_v3_correct_font_spacing"}));

	// Three targets: a Macintosh "loom", the same with "Steam" as its extra text, and an FM-Towns
	// "zak" carrying the GUI option that the trim entry needs.
	ConfMan.set("gameid", "loom", "loom-mac");
	ConfMan.set("platform", "macintosh", "loom-mac");
	ConfMan.set("gameid", "loom", "loom-steam");
	ConfMan.set("platform", "macintosh", "loom-steam");
	ConfMan.set("extra", "Steam", "loom-steam");
	ConfMan.set("gameid", "zak", "zak-towns");
	ConfMan.set("platform", "fmtowns", "zak-towns");
	ConfMan.set("guioptions", "gameOption1", "zak-towns");
	EXPECT_EQ(optionKeys(detector.getExtraGuiOptions("loom-mac")), (std::vector<std::string>{"mac_v3_low_quality_music"}));
	// Differs from the target before it in the extra text alone, and that takes away its one
	// option.
	EXPECT_TRUE(detector.getExtraGuiOptions("loom-steam").empty());
	EXPECT_EQ(optionKeys(detector.getExtraGuiOptions("zak-towns")),
	          (std::vector<std::string>{"smooth_scroll", "trim_fmtowns_to_200_pixels"}));
	ConfMan.reset();
}

TEST(ScummDetection, BrokenTablesEndInAnError) {
	ScummMetaEngineDetection detector;
	Common::String message;
	// There is no Steam executable for the Amiga, so the lookup finds none. The same method with
	// Macintosh gives a name in the test of file names.
	EXPECT_FALSE(Common::callGuarded([&] { detector.generateFilenameForDetection("%02d.LFL", Scumm::NameByRoomSteam, Common::kPlatformAmiga); }, message));
	EXPECT_EQ(message, "Unable to find Steam executable from detection pattern");
	// 9 is not among the supported naming methods. The message is overwritten by this second
	// failure.
	EXPECT_FALSE(Common::callGuarded([&] { detector.generateFilenameForDetection("x", 9, -1); }, message));
	EXPECT_EQ(message, "generateFilenameForDetection: Unsupported genMethod");
}

TEST(ScummDetection, FileNamesOfEveryMethod) {
	ScummMetaEngineDetection detector;
	// Methods that number files use 0, the first file: "%03d" becomes "000" and "%02d" becomes
	// "00".
	EXPECT_EQ(detector.generateFilenameForDetection("monkey.%03d", Scumm::NameByDisk, -1), "monkey.000");
	EXPECT_EQ(detector.generateFilenameForDetection("%02d.LFL", Scumm::NameByRoom, -1), "00.LFL");
	// Here the pattern is not filled in but serves as a key: together with the platform it selects
	// the name of an executable.
	EXPECT_EQ(detector.generateFilenameForDetection("%02d.lfl", Scumm::NameByRoomSteam, Common::kPlatformMacintosh), "The Last Crusade");
	// The two HE methods for the Macintosh differ in the number's form, " (0)" against a bare "
	// 0".
	EXPECT_EQ(detector.generateFilenameForDetection("Blues-ArtTime", Scumm::NameHeMac, -1), "Blues-ArtTime (0)");
	EXPECT_EQ(detector.generateFilenameForDetection("Putt & Fatty's Actpack", Scumm::NameHeMacBare, -1), "Putt & Fatty's Actpack 0");
	EXPECT_EQ(detector.generateFilenameForDetection("freddi", Scumm::NameHePc, -1), "freddi.he0");
	EXPECT_EQ(detector.generateFilenameForDetection("game", Scumm::NameHePcAlt, -1), "game.he0");
	EXPECT_EQ(detector.generateFilenameForDetection("maniac1.d64", Scumm::NameAsIs, -1), "maniac1.d64");
}

TEST(ScummDetection, DigestSearchStaysInsideTheTable) {
	TablesWithDigests digests;
	digests.add("11111111111111111111111111111111", "maniac", "V2", "");
	digests.add("88888888888888888888888888888888", "zak", "V2", "");
	ScummMetaEngineDetection detector(digests.tables());
	// Sorts before the first row, and the next one behind the last: the two ends where a search
	// could leave the table.
	EXPECT_EQ(detector.findKnownDigest("00000000000000000000000000000000"), nullptr);
	EXPECT_EQ(detector.findKnownDigest("ffffffffffffffffffffffffffffffff"), nullptr);
	ASSERT_NE(detector.findKnownDigest("88888888888888888888888888888888"), nullptr);
	EXPECT_STREQ(detector.findKnownDigest("88888888888888888888888888888888")->gameId, "zak");
}

TEST(ScummDetection, FindGameKnowsObsoleteIdentifiers) {
	ScummMetaEngineDetection detector;
	// An obsolete identifier leads to the game that replaced it, so the answer can have another
	// identifier than the one asked for.
	EXPECT_STREQ(detector.findGame("monkey1").gameId, "monkey");
	EXPECT_STREQ(detector.findGame("samdemoMac").gameId, "samnmax");
	// An unknown identifier is no error. It gives a record whose gameId is null, which callers
	// have to check.
	EXPECT_EQ(detector.findGame("nosuchgame").gameId, nullptr);
	EXPECT_EQ(detector.getSupportedGames().size(), 72u);
	// Identifiers in the letter case of the digest and settings rows, and an
	// obsolete one whose replacement the list spells otherwise.
	EXPECT_STREQ(detector.findGame("PuttTime").gameId, "putttime");
	EXPECT_STREQ(detector.findGame("blues123time").gameId, "Blues123Time");
	EXPECT_STREQ(detector.findGame("bluesabctimedemo").gameId, "BluesABCTime");
}

} // namespace

namespace {

// A C64 disk 1 of "maniac": the signature, then directory tables that fill
// the 1186 bytes after it.
std::string maniacC64FirstDisk() {
	std::string disk("\x31\x0A", 2);
	// Fills the tables with changing values instead of zeros. The cast keeps the low eight bits: i
	// = 0 gives 3, i = 36 gives 255, and i = 37 gives 262, stored as 6.
	for (int i = 0; i < 1186; ++i)
		disk += static_cast<char>(i * 7 + 3);
	// Pads to the full size of the image. The 2 + 1186 = 1188 bytes written so far leave 173660
	// zeros.
	disk.resize(174848, '\0');
	return disk;
}

std::string c64SecondDisk() {
	// Has a signature of its own, different from that of disk 1, and no tables.
	std::string disk("\x32\x01", 2);
	disk.resize(174848, '\0');
	return disk;
}

TEST(ScummDetection, DiskImagesAreJudgedByTheirGeneratedIndex) {
	TempTree tree;
	// Both disks are needed even though just the first one names the game; the tests further down
	// leave the second out.
	tree.file("maniac1.d64", maniacC64FirstDisk());
	tree.file("maniac2.d64", c64SecondDisk());
	TablesWithDigests none;

	const DetectedGames games = detect(none.tables(), tree);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, "maniac");
	EXPECT_EQ(games[0].extra, "C64");
	EXPECT_EQ(games[0].platform, Common::kPlatformC64);
	// Detection registers the directory under this name while it reads the images and has to
	// remove it again.
	EXPECT_FALSE(SearchMan.hasArchive("tmpDiskImgDir"));
}

TEST(ScummDetection, KnownDigestOfAGeneratedIndex) {
	TempTree tree;
	tree.file("maniac1.d64", maniacC64FirstDisk());
	tree.file("maniac2.d64", c64SecondDisk());

	std::string index;
	{
		// Does by hand what detection does for a disk image, to learn the digest of the index it
		// will generate: make the directory searchable, open the pair of disks, then open "00.LFL"
		// inside the image and hash it.
		SearchMan.addDirectory("tmpDiskImgDir", Common::FSNode(Common::String(tree.root().c_str())));
		Scumm::GameSettings game = {};
		// The image reader is given the game's identifier, number and platform; the remaining
		// fields stay zero.
		game.gameId = "maniac";
		game.gameNumber = 6;
		game.platform = Common::kPlatformC64;
		Scumm::ScummDiskImage image("maniac1.d64", "maniac2.d64", game);
		ASSERT_TRUE(image.open(Common::Path("maniac1.d64")));
		ASSERT_TRUE(image.openSubFile("00.LFL"));
		index = Common::computeStreamMD5AsString(image).c_str();
		// Frees the name before detect() runs, as detection uses the same one.
		SearchMan.remove("tmpDiskImgDir");
	}
	TablesWithDigests digests;
	digests.add(index, "maniac", "C64", "", Common::kLangGerman, Common::kPlatformC64);

	const DetectedGames games = detect(digests.tables(), tree);
	ASSERT_EQ(games.size(), 1u);
	// The extra text is now the digest row's empty one, where the same disks with an unknown
	// digest gave "C64".
	EXPECT_EQ(games[0].extra, "");
	EXPECT_EQ(games[0].language, Common::kLangGerman);
	EXPECT_EQ(games[0].preferredTarget, "maniac-c64-de");
}

TEST(ScummDetection, MissingSecondDiskIsAnErrorForTheDirectoryOnly) {
	TempTree tree;
	tree.file("maniac1.d64", maniacC64FirstDisk());
	TablesWithDigests none;
	ScummMetaEngineDetection detector(none.tables());

	Common::String message;
	// The failure is raised out of detectGames(), so this directory gives no games at all, not
	// even partial results.
	EXPECT_FALSE(Common::callGuarded([&] { detector.detectGames(tree.listing()); }, message));
	EXPECT_EQ(message, "ScummDiskImage::open(): cannot open disk (2)");
	// The search entry has to be gone on the error path too, or it would still be registered for
	// the next directory.
	EXPECT_FALSE(SearchMan.hasArchive("tmpDiskImgDir"));
}

TEST(ScummDetection, ForeignFileUnderADiskNameIsAnErrorForTheDirectory) {
	TempTree tree;
	tree.file("zak1.d64", "not a disk");
	TablesWithDigests none;
	ScummMetaEngineDetection detector(none.tables());

	Common::String message;
	EXPECT_FALSE(Common::callGuarded([&] { detector.detectGames(tree.listing()); }, message));
	// No second disk exists here either, yet the message is about disk 1: its signature is checked
	// before the other disk is needed.
	EXPECT_EQ(message, "ScummDiskImage::open(): signature not found in disk 1");
	EXPECT_FALSE(SearchMan.hasArchive("tmpDiskImgDir"));
}

} // namespace
