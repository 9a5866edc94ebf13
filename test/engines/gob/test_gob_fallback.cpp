/*
 * Tests how the Gob detection module answers for directories that match no known release. One
 * group writes small STK archives whose animation names and town data decide between the games of
 * one series and their platforms; the other writes files whose names alone decide. Both run the
 * host's detectGames and then fallbackDetect directly, because the Gob-specific record is reached
 * through the latter's result. The fallback thus runs twice in those tests, which matters when
 * warnings are counted. Other tests cover loose town data, an unreadable archive and the search
 * manager's state afterwards.
 */
#include "base/detection/detection-export.h"
#include "common/archive.h"
#include "common/temp_tree.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"
#include "engines/gob/detection_tables.h"
#include "engines/gob/stk_builder.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(GOB)

using namespace GobTest;

namespace {

// The two sets share arai.anm and drag.anm, so these names cannot tell the games apart.
const std::vector<std::string> kAbracadabra = {"arai.anm", "crab.anm", "crap.anm", "drag.anm", "guep.anm",
                                               "loup.anm", "mous.anm", "rhin.anm", "saut.anm", "scor.anm"};
const std::vector<std::string> kBabaYaga = {"abei.anm", "arai.anm", "drag.anm", "fauc.anm", "gren.anm",
                                            "rena.anm", "sang.anm", "serp.anm", "tort.anm", "vaut.anm"};

// Both headers hold the 16-bit values 0, 1 and 7, here with the low byte first and below with the
// high byte first. The explicit length keeps the zero bytes in the string.
const std::string kLittleEndianTown("\x00\x00\x01\x00\x07\x00" "rest", 10);
const std::string kBigEndianTown("\x00\x00\x00\x01\x00\x07" "rest", 10);

// The shared names occur twice in the result, so an archive built from it has repeated entries.
std::vector<std::string> both() {
	std::vector<std::string> names = kAbracadabra;
	names.insert(names.end(), kBabaYaga.begin(), kBabaYaga.end());
	return names;
}

// A copy of the series: the animations in the first archive, the town
// data in the last (and, when given, an older one in the first).
struct SeriesCopy {
	std::vector<std::string> animations;
	// When empty, the last archive is still written, but without a VILLE.DEC member.
	std::string town;
	std::string earlierTown = {};
	// Adds mod.babayaga beside the archives, which separates Amiga from Atari ST when the town
	// data is big-endian.
	bool amigaMusic = false;
};

// Writes three archives in every case. The middle one holds an unrelated member, so the search has
// to pass over it to get from the town data to the animations.
void writeCopy(const TempTree &tree, const SeriesCopy &copy) {
	std::vector<StkMember> first;
	for (const std::string &name : copy.animations)
		first.push_back({name, "anim"});
	if (!copy.earlierTown.empty())
		first.push_back({"VILLE.DEC", copy.earlierTown});
	std::vector<StkMember> last;
	if (!copy.town.empty())
		last.push_back({"VILLE.DEC", copy.town});
	tree.file("stk1.stk", buildStk(first));
	tree.file("stk2.stk", buildStk({{"OTHER.DAT", "x"}}));
	tree.file("stk3.stk", buildStk(last));
	if (copy.amigaMusic)
		tree.file("mod.babayaga", "music");
}

class GobFallbackTest : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		module.reset(g_GOB_DETECTION_getObject());
		detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
		ASSERT_NE(nullptr, detector);
	}

	DetectedGames detect() const { return detector->detectGames(tree.listing()); }

	// Repeats the host's steps by hand: the file map has to be composed before fallbackDetect can
	// use it. The cast relies on the matched row being the start of a GobGameRecord. The pointer
	// is returned after the local lists and the match are gone, so the record must not live in any
	// of them.
	const Gob::GobGameRecord *fallbackRecord() const {
		const Common::FSList files = tree.listing();
		FileNodeMap allFiles;
		detector->composeFileHashMap(allFiles, files, 1);
		const ADDetectedGame match = detector->fallbackDetect(allFiles, files);
		return reinterpret_cast<const Gob::GobGameRecord *>(match.matchedRow);
	}

	TempTree tree;
	std::unique_ptr<PluginObject> module;
	AdvancedMetaEngineDetection *detector = nullptr;
	// Declared before the reference below, which binds to its member; members are initialised in
	// this order.
	WarningLog warningLog;
	std::vector<std::string> &warnings = warningLog.warnings;
};

struct SeriesCase {
	const char *label;
	SeriesCopy copy;
	const char *gameId;
	Common::Platform platform;
	int32_t gameType;
	uint32_t features;
	// The warning of an undecided copy, or empty.
	const char *warning;
};

class GobFallbackOnceUponATime : public GobFallbackTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(GobFallbackOnceUponATime, TellsGameAndPlatform) {
	const SeriesCase &c = GetParam();
	writeCopy(tree, c.copy);

	// This is the first of two fallback runs. fallbackRecord makes the second, so an undecided
	// copy is expected to leave its warning twice and a decided one none.
	const DetectedGames games = detect();
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ(c.gameId, games[0].gameId);
	EXPECT_EQ(c.platform, games[0].platform);
	EXPECT_TRUE(games[0].canBeAdded);
	// Archives that tell the game make it the module's own answer; else the
	// names alone found the series.
	EXPECT_EQ(c.platform == Common::kPlatformUnknown ? MatchKind::kFileNames : MatchKind::kOwn, games[0].matchKind);

	const Gob::GobGameRecord *record = fallbackRecord();
	ASSERT_NE(nullptr, record);
	EXPECT_EQ(c.gameType, record->gobGameType);
	EXPECT_EQ(c.features, record->gobFeatures);

	std::vector<std::string> expected;
	if (*c.warning)
		expected.assign(2, c.warning);
	EXPECT_EQ(expected, warnings);
	// The directory was looked up only for the duration of each call.
	EXPECT_FALSE(SearchMan.hasFile("stk1.stk"));
}

// The first number is the animation set found and the second the kind of town data, with -1 for no
// match. Here the Baba Yaga set was recognised and the town data was not; the incomplete set below
// gives (-1, 0) instead.
const char *const kUndecidedTown = "GobMetaEngineDetection::detectOnceUponATime(): Detection failed (1, -1)";

// Big-endian town data means Amiga with the music file and Atari ST without it. A copy holding
// both animation sets counts as Baba Yaga. Nine of the ten animations are not enough, and neither
// are the six header bytes of the town data with nothing after them.
INSTANTIATE_TEST_SUITE_P(GobFallback, GobFallbackOnceUponATime, ::testing::Values(
	SeriesCase{"BabaYagaDos", {kBabaYaga, kLittleEndianTown}, "babayaga", Common::kPlatformDOS, 20, 6, ""},
	SeriesCase{"BabaYagaAmiga", {kBabaYaga, kBigEndianTown, "", true}, "babayaga", Common::kPlatformAmiga, 20, 2, ""},
	SeriesCase{"BabaYagaAtariSt", {kBabaYaga, kBigEndianTown}, "babayaga", Common::kPlatformAtariST, 20, 2, ""},
	SeriesCase{"AbracadabraDos", {kAbracadabra, kLittleEndianTown}, "abracadabra", Common::kPlatformDOS, 19, 6, ""},
	SeriesCase{"BothSetsAreBabaYaga", {both(), kBigEndianTown, "", true}, "babayaga", Common::kPlatformAmiga, 20, 2, ""},
	SeriesCase{"LaterArchiveHoldsTheTown", {kBabaYaga, kLittleEndianTown, kBigEndianTown}, "babayaga", Common::kPlatformDOS, 20, 6, ""},
	SeriesCase{"TownOfSixBytes", {kBabaYaga, kLittleEndianTown.substr(0, 6)}, "onceupon", Common::kPlatformUnknown, 22, 0, kUndecidedTown},
	SeriesCase{"UnknownTown", {kBabaYaga, std::string("\x01\x02\x03\x04\x05\x06\x07", 7)}, "onceupon", Common::kPlatformUnknown, 22, 0, kUndecidedTown},
	SeriesCase{"NoTown", {kBabaYaga, ""}, "onceupon", Common::kPlatformUnknown, 22, 0, kUndecidedTown},
	SeriesCase{"IncompleteAnimations", {std::vector<std::string>(kBabaYaga.begin(), kBabaYaga.end() - 1), kLittleEndianTown},
	           "onceupon", Common::kPlatformUnknown, 22, 0, "GobMetaEngineDetection::detectOnceUponATime(): Detection failed (-1, 0)"}),
	[](const ::testing::TestParamInfo<SeriesCase> &info) { return std::string(info.param.label); });

TEST_F(GobFallbackTest, TownBesideTheArchives) {
	// The last archive is left without town data, so the loose file written next is the one that
	// can settle the platform.
	writeCopy(tree, {kBabaYaga, ""});
	tree.file("ville.dec", kLittleEndianTown);

	const DetectedGames games = detect();
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("babayaga", games[0].gameId);
	EXPECT_EQ(Common::kPlatformDOS, games[0].platform);
}

TEST_F(GobFallbackTest, ArchiveThatCannotBeReadEndsTheTestSilently) {
	// The copy would be recognised as it stands. The second archive is then overwritten with a
	// count of 40, which needs 2 + 40 * 22 = 882 bytes where the file has 7. One unreadable
	// archive is enough to fall back to the answer from file names.
	writeCopy(tree, {kBabaYaga, kLittleEndianTown});
	// A member count whose entries the file does not hold.
	tree.file("stk2.stk", le16(40) + "short");

	const DetectedGames games = detect();
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("onceupon", games[0].gameId);
	EXPECT_EQ("unknown", games[0].extra);
	EXPECT_TRUE(warnings.empty());
}

TEST_F(GobFallbackTest, OtherSearchEntriesAreLeftAlone) {
	TempTree other;
	ASSERT_TRUE(other.valid());
	other.file("elsewhere.dat", "x");
	// Registered before detection runs, to show that detection removes its own directory and
	// leaves entries made by others.
	const ScopedSearchDirectory registered(other.root());
	writeCopy(tree, {kBabaYaga, kLittleEndianTown});

	ASSERT_EQ(1u, detect().size());
	EXPECT_TRUE(SearchMan.hasFile("elsewhere.dat"));
	EXPECT_FALSE(SearchMan.hasFile("stk1.stk"));
}

struct FileNameCase {
	const char *label;
	std::vector<std::string> files;
	const char *gameId;
	const char *extra;
	Common::Platform platform;
	int32_t gameType;
};

class GobFallbackFileNames : public GobFallbackTest, public ::testing::WithParamInterface<FileNameCase> {};

TEST_P(GobFallbackFileNames, ReportsTheEntryNamingMostFiles) {
	// The files hold plain text instead of archive data, so the answer can come only from their
	// names.
	const FileNameCase &c = GetParam();
	for (const std::string &name : c.files)
		tree.file(name, "not a known release");

	const DetectedGames games = detect();
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ(c.gameId, games[0].gameId);
	EXPECT_EQ(c.extra, games[0].extra);
	EXPECT_EQ(c.platform, games[0].platform);
	EXPECT_EQ(MatchKind::kFileNames, games[0].matchKind);
	const Gob::GobGameRecord *record = fallbackRecord();
	ASSERT_NE(nullptr, record);
	EXPECT_EQ(c.gameType, record->gobGameType);
	EXPECT_TRUE(warnings.empty());
}

// intro.stk occurs in four of the five cases with four different answers, so the files beside it
// decide. Alone it gives gob2, while the four disk files next to it turn the answer into gob1.
INSTANTIATE_TEST_SUITE_P(GobFallback, GobFallbackFileNames, ::testing::Values(
	FileNameCase{"Gob1", {"intro.stk", "disk1.stk", "disk2.stk", "disk3.stk", "disk4.stk"}, "gob1", "unknown", Common::kPlatformDOS, 1},
	FileNameCase{"Gob2IntroAlone", {"intro.stk"}, "gob2", "unknown", Common::kPlatformDOS, 2},
	FileNameCase{"Bargon", {"intro.stk", "scaa.imd", "scba.imd", "scbf.imd"}, "bargon", "", Common::kPlatformDOS, 5},
	FileNameCase{"LittleRedAmiga", {"intro.stk", "stk2.stk", "stk3.stk", "mod.babayaga"}, "littlered", "unknown", Common::kPlatformAmiga, 21},
	FileNameCase{"Adi4", {"adif41.stk", "adim41.stk"}, "adi4", "", Common::kPlatformDOS, 16}),
	[](const ::testing::TestParamInfo<FileNameCase> &info) { return std::string(info.param.label); });

} // namespace
