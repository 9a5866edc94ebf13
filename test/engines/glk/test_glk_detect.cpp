/*
 * Checks which game records the Glk detectors report for synthetic story files. The files are
 * written to temporary trees whose listing goes either to the whole detection module or directly
 * to one system's meta engine. Module tests depend on the built-in game tables, while the tests of
 * the shared digest skeleton, Z-code, Comprehend and Level 9 mostly pass small tables of their
 * own, so that digests and sizes can be computed from the test data. A file found in a table gives
 * a record for that game; one that only looks right gives, in many systems, a generic record
 * marked as unknown and carrying its MD5 and size.
 */
#include "base/detection/detection-export.h"
#include "common/detection-scope.h"
#include "common/file_access_log.h"
#include "common/fs-observer.h"
#include "common/memstream.h"
#include "common/temp_tree.h"
#include "engines/glk/adrift/detection.h"
#include "engines/glk/blorb.h"
#include "engines/glk/comprehend/detection.h"
#include "engines/glk/detection.h"
#include "engines/glk/hugo/detection.h"
#include "engines/glk/jacl/detection.h"
#include "engines/glk/level9/detection.h"
#include "engines/glk/magnetic/detection.h"
#include "engines/glk/tads/detection.h"
#include "engines/glk/zcode/detection.h"
#include "glk_story_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(GLK)

namespace {

using GlkTest::blorbWith;
using GlkTest::gameIdsOf;
using GlkTest::md5Of;
using GlkTest::storyBytes;

// Creates a new module object for each call, so nothing it holds carries over between calls. The
// cast to a reference throws if the object is not a MetaEngineDetection, which fails the test at
// once.
DetectedGames detectWithModule(const TempTree &tree) {
	std::unique_ptr<PluginObject> module(g_GLK_DETECTION_getObject());
	return dynamic_cast<MetaEngineDetection &>(*module).detectGames(tree.listing());
}

// One file in a directory of its own, and what the whole module reports for it.
struct MemberCase {
	const char *fileName;
	std::string contents;
	// Identifiers of the records in module order; empty for none.
	std::vector<std::string> gameIds;
	// Expected hasUnknownFiles of the reported records. It has no effect in a case with no
	// records.
	bool unknown;
};

// Runs each case in its own tree, so one file cannot influence the result for another. The ASSERT
// lines leave this function on failure, and the remaining cases are then not run.
void checkModuleCases(const std::vector<MemberCase> &cases) {
	for (const MemberCase &c : cases) {
		SCOPED_TRACE(c.fileName);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		tree.file(c.fileName, c.contents);
		const DetectedGames games = detectWithModule(tree);
		EXPECT_EQ(gameIdsOf(games), c.gameIds);
		for (const DetectedGame &game : games) {
			EXPECT_EQ(game.hasUnknownFiles, c.unknown);
			EXPECT_EQ(game.extraEntries.getVal("filename").std(), c.fileName);
			// An unknown file must be described well enough to be added to a table: exactly one
			// matched file, stored under its name with the original case, with digest and size.
			if (c.unknown) {
				ASSERT_EQ(game.matchedFiles.size(), 1u);
				EXPECT_EQ(game.matchedFiles.getVal(c.fileName).md5.std(), md5Of(c.contents));
				EXPECT_EQ(game.matchedFiles.getVal(c.fileName).size, int64_t(c.contents.size()));
			}
		}
	}
}

// The length is given because the header ends in zero bytes, at which a conversion from a plain
// literal would stop.
const std::string kAlan2Header("\x02\x08\x00\x00", 4);

// A 62-byte AdvSys header, stored transformed, of an otherwise empty game.
std::string advSysHeader() {
	// Zero bytes except for the name at offset 2, which is all the AdvSys check needs to accept
	// the file.
	std::string plain(62, '\0');
	plain.replace(2, 6, "ADVSYS");
	std::string stored;
	// Each byte c is stored as 225 - c modulo 256, so 'A' (65) becomes 160 and a zero byte 225.
	// Applying the same step again restores the original, since 225 - 160 is 65.
	for (char c : plain)
		stored.push_back(char((225 - uint8_t(c)) & 0xFF));
	return stored;
}

TEST(GlkDetectMembers, NameFiltersHeadersAndUnknownRules) {
	// The 14-byte signature of version 3.90. A case below changes only its last byte, from FA to
	// FB, and must be refused, so the whole signature counts.
	const std::string adrift390("\x3C\x42\x3F\xC9\x6A\x87\xC2\xCF\x94\x45\x37\x61\x39\xFA", 14);
	// The rows show how much the systems differ. Alan 2 and Alan 3 match their extensions by exact
	// case, Magnetic and AGT do not. Some demand a header, others accept the extension alone.
	// Z-code reports an unknown ".data" but not an unknown ".dat", which leaves GAME.DAT to
	// AdvSys, and AdvSys needs all 62 header bytes, so 61 give nothing. The ".gam" row holds a
	// signature that TADSMetaEngine accepts when called directly, yet the module reports no record
	// for it.
	checkModuleCases({
		{"game.acd", storyBytes(kAlan2Header, 600), {"alan2"}, true},
		{"GAME.ACD", storyBytes(kAlan2Header, 600), {}, false},
		{"game.acd", storyBytes("\x02\x08\x00\x01", 600), {}, false},
		{"game.acd", std::string("\x02\x08", 2), {}, false},
		{"story.a3c", storyBytes("ALAN", 300), {"alan3"}, true},
		{"story.A3C", storyBytes("ALAN", 300), {}, false},
		{"story.mag", storyBytes("MaSc", 300), {"magnetic"}, true},
		{"STORY.RSC", storyBytes("MaSc", 300), {"magnetic"}, true},
		{"story.mag", storyBytes("MaSd", 300), {}, false},
		{"story.taf", storyBytes(adrift390, 400), {"Adrift"}, true},
		{"story.taf", storyBytes("\x3C\x42\x3F\xC9\x6A\x87\xC2\xCF\x94\x45\x37\x61\x39\xFB", 400), {}, false},
		{"game.agx", storyBytes("", 321), {"abloodylife"}, true},
		{"GAME.D$$", storyBytes("", 321), {"abloodylife"}, true},
		{"game.acx", storyBytes("", 321), {"archetype"}, true},
		{"game.ulx", storyBytes("", 321), {"glulx"}, true},
		{"game.hex", storyBytes("", 321), {"hugo"}, true},
		{"game.j2", storyBytes("", 321), {"eldor"}, true},
		{"game.cas", storyBytes("", 321), {"quest"}, true},
		{"game.asl", storyBytes("", 321), {"quest"}, true},
		{"game.saga", storyBytes("", 321), {"adventureland"}, true},
		{"game.z5", storyBytes("", 321), {"zcode"}, true},
		{"game.Z8", storyBytes("", 321), {"zcode"}, true},
		{"game.data", storyBytes("", 321), {"zcode"}, true},
		{"game.dat", storyBytes("", 321), {}, false},
		{"GAME.DAT", storyBytes(advSysHeader(), 321), {"advsys"}, true},
		{"game.dat", advSysHeader().substr(0, 61), {}, false},
		{"game.zip", storyBytes("", 321), {}, false},
		{"game.z9", storyBytes("", 321), {}, false},
		{"game.gam", storyBytes("TADS2 bin\x0A\x0D\x1A", 321), {}, false},
		{"game.txt", storyBytes("", 321), {}, false},
	});
}

// Four systems look at a ".dat" file, two at ".l9" and ".z5" ones, and one
// reads a Level 9 candidate whole: in one scope each file is still opened
// once and each byte read once, and the answers are those of no scope.
TEST(GlkDetectMembers, OneScopeOpensAndReadsEachStoryFileOnce) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("GAME.DAT", storyBytes(advSysHeader(), 6000));
	tree.file("story.z5", storyBytes("", 9000));
	// A length of the built-in Level 9 table at the first byte.
	tree.file("game.l9", storyBytes(std::string("\xAB\x5F", 2), 30000));
	// A name that Comprehend looks for, with contents that match none of its digests, so the file
	// is examined but adds no record.
	tree.file("tr.gda", storyBytes("", 100));
	// The run without a scope supplies the reference answer. The Level 9 candidate is absent from
	// it because a plausible length alone does not identify a game.
	const DetectedGames unscoped = detectWithModule(tree);
	EXPECT_EQ(gameIdsOf(unscoped), (std::vector<std::string>{"advsys", "zcode"}));

	// The log and the result are declared outside the block, since both are inspected after the
	// scope and the observer have ended.
	FileAccessLog log;
	DetectedGames scoped;
	{
		// The guard is declared after the scope and is therefore destroyed before it. The observer
		// watches only this second run, so the opens of the reference run are not counted.
		Common::DetectionScope scope;
		Common::FSObserverGuard observing(log);
		scoped = detectWithModule(tree);
	}
	EXPECT_EQ(gameIdsOf(scoped), gameIdsOf(unscoped));
	for (const char *name : {"GAME.DAT", "story.z5", "game.l9", "tr.gda"}) {
		SCOPED_TRACE(name);
		EXPECT_EQ(log.opens[tree.path(name)], 1);
		EXPECT_FALSE(log.readTwice(tree.path(name)));
	}
	// Equal to the file's size. Together with the check that nothing was read twice, this means
	// the whole file was read exactly once.
	EXPECT_EQ(log.bytesRead(tree.path("game.l9")), 30000);
}

TEST(GlkDetectMembers, EitherRuleMatchesBySizeAlone) {
	// The contents are filler, so only the sizes can match a built-in row. One byte more, 199404
	// in place of 199403, is enough to turn the known game into an unknown file.
	checkModuleCases({
		{"guess.acx", storyBytes("", 1266), {"guesstheanimal"}, false},
		{"prison.jac", storyBytes("", 199403), {"prisonbreak"}, false},
		{"prison.jac", storyBytes("", 199404), {"eldor"}, true},
	});
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("guess.acx", storyBytes("", 1266));
	const DetectedGames games = detectWithModule(tree);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].description.std(), "Guess the Animal");
	EXPECT_EQ(games[0].language, Common::kLangEnglish);
	// A record for a known game carries no digest or size, in contrast to the unknown records
	// checked by checkModuleCases.
	EXPECT_TRUE(games[0].matchedFiles.empty());
}

TEST(GlkDetectMembers, BlorbsAreSeenByTheirTypeOnly) {
	struct BlorbCase {
		const char *fileName;
		uint32_t execType;
		std::vector<std::string> gameIds;
	};
	// The name decides whether a system looks at the file, and the type of the executable inside
	// decides whether it reports it. The Hugo and TADS 3 rows have accepted Blorb names and still
	// give no record from the module.
	const BlorbCase cases[] = {
		{"game.gblorb", Glk::ID_GLUL, {"glulx"}},
		{"game.zblorb", Glk::ID_ZCOD, {"zcode"}},
		{"game.blb", Glk::ID_ADRI, {"Adrift"}},
		{"game.BLORB", Glk::ID_SAAI, {"adventureland"}},
		{"game.blorb", Glk::ID_HUGO, {}},
		{"game.a3r", Glk::ID_TAD3, {}},
		// A Glulx Blorb named like a plain story file: not a Z-code Blorb, so
		// Z-code reports it as an unknown plain story file, and Glulx not at all.
		{"game.z5", Glk::ID_GLUL, {"zcode"}},
	};
	for (const BlorbCase &c : cases) {
		SCOPED_TRACE(c.fileName);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		tree.file(c.fileName, blorbWith(c.execType));
		EXPECT_EQ(gameIdsOf(detectWithModule(tree)), c.gameIds);
	}
}

TEST(GlkDetectMembers, EveryFileIsReportedAndDirectoriesAreNot) {
	// The directory has a matching extension and sub/four.z5 lies one level down. Counting either
	// would give more than the two expected records. The two story files are equal in content,
	// which must not merge them into one.
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("one.z5", storyBytes("", 100));
	tree.file("two.z5", storyBytes("", 100));
	tree.dir("three.z5");
	tree.file("sub/four.z5", storyBytes("", 100));
	EXPECT_EQ(gameIdsOf(detectWithModule(tree)), (std::vector<std::string>{"zcode", "zcode"}));
}

// The skeleton with a synthetic table and each combination of rules.
class GlkDetectSkeleton : public ::testing::Test {
protected:
	// The lookup that turns an identifier into a title. It knows only the synthetic list, so
	// "unlisted" is not found in it.
	static Glk::GlkGameDescriptor findGame(const char *gameId) { return Glk::findInLists(gameId, kGames); }
	// The rule for files that match no row: they are reported as unknown unless they end in .dat.
	static bool notDat(const Glk::StoryFile &story) { return !story.name.hasSuffixIgnoreCase(".dat"); }

	// Combines the synthetic table with one choice of match rule and record kind. The returned
	// value refers to the fixture's rows, so it must not outlive the fixture.
	Glk::DigestSystem system(Glk::DigestMatch match, Glk::KnownRecord known) const {
		return Glk::DigestSystem{{kExtensions, false, 0, nullptr}, rows, match, known, &notDat, &kGames[0], &findGame};
	}

	// Runs the skeleton on a single file and also checks that its return value says whether
	// records were added. EXPECT is used for the tree because ASSERT does not compile in a
	// function that returns a value.
	DetectedGames detect(const Glk::DigestSystem &rules, const char *name, const std::string &contents) {
		TempTree tree;
		EXPECT_TRUE(tree.valid());
		tree.file(name, contents);
		Common::Array<DetectedGame> games;
		const bool found = Glk::detectStoryFiles(tree.listing(), games, rules);
		EXPECT_EQ(found, !games.empty());
		return games;
	}

	void SetUp() override {
		// Must be set before the rows, and must not change afterwards: rows[0] keeps a pointer
		// into this string.
		digest = md5Of(kKnown);
		rows[0] = {"known", "r1", digest.c_str(), uint32_t(kKnown.size()), Common::kLangGerman};
		// Has a size but no digest, so it can match only under the rule that accepts one of the
		// two.
		rows[1] = {"unlisted", "", nullptr, 777, Common::kLangEnglish};
		// The null identifier ends the table.
		rows[2] = {nullptr, nullptr, nullptr, 0, Common::UNK_LANG};
	}

	static constexpr const char *kExtensions[] = {".sto", ".dat", nullptr};
	static constexpr PlainGameDescriptor kGames[] = {{"generic", "Generic Game"}, {"known", "Known Game"}, {nullptr, nullptr}};
	// Longer than the 5000 bytes that go into the digest, so a changed tail alters the size but
	// not the digest.
	const std::string kKnown = storyBytes("known", 6000);
	std::string digest;
	Glk::GlkDigestEntry rows[3];
};

TEST_F(GlkDetectSkeleton, BothNeedsDigestAndSizeEitherNeedsOne) {
	struct Case {
		Glk::DigestMatch match;
		std::string contents;
		const char *gameId;
	};
	// The known contents with "tail" have 6004 bytes: the digest still fits and the size does not,
	// which is enough for Either and too little for Both. The 777-byte file is the reverse, with
	// only the size fitting a row. At 778 bytes nothing fits, and the generic game is reported
	// under Either too.
	const Case cases[] = {
		{Glk::kMatchBoth, kKnown, "known"},
		// Same first 5000 bytes, other size.
		{Glk::kMatchBoth, kKnown + "tail", "generic"},
		{Glk::kMatchEither, kKnown + "tail", "known"},
		{Glk::kMatchBoth, storyBytes("other", 777), "generic"},
		{Glk::kMatchEither, storyBytes("other", 777), "unlisted"},
		{Glk::kMatchEither, storyBytes("other", 778), "generic"},
	};
	for (const Case &c : cases) {
		const DetectedGames games = detect(system(c.match, Glk::kKnownTitled), "a.sto", c.contents);
		ASSERT_EQ(games.size(), 1u);
		EXPECT_EQ(games[0].gameId.std(), c.gameId);
	}
}

TEST_F(GlkDetectSkeleton, KnownRecordKindsAndTitles) {
	// Titled records take the title from the game list and ignore the row's other texts: extra
	// stays empty and the language is English although the row says German.
	DetectedGames games = detect(system(Glk::kMatchBoth, Glk::kKnownTitled), "a.sto", kKnown);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].description.std(), "Known Game");
	EXPECT_EQ(games[0].extra.std(), "");
	EXPECT_EQ(games[0].language, Common::kLangEnglish);
	EXPECT_EQ(games[0].getGUIOptions().std(), Glk::getGlkGUIOptions().std());

	// Variant records pass on the row's extra text and language.
	games = detect(system(Glk::kMatchBoth, Glk::kKnownVariant), "a.sto", kKnown);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].extra.std(), "r1");
	EXPECT_EQ(games[0].language, Common::kLangGerman);

	// Plain records carry the extra text but none of the shared Glk GUI options.
	games = detect(system(Glk::kMatchBoth, Glk::kKnownPlain), "a.sto", kKnown);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].extra.std(), "r1");
	EXPECT_TRUE(games[0].getGUIOptions().empty());

	// A row whose identifier the lists do not hold is titled by it.
	games = detect(system(Glk::kMatchEither, Glk::kKnownTitled), "a.sto", storyBytes("x", 777));
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].description.std(), "unlisted");
}

TEST_F(GlkDetectSkeleton, UnknownRuleAndShortFiles) {
	// The extension is accepted and no row matches, so only the .dat rule keeps this file from
	// being reported.
	EXPECT_TRUE(detect(system(Glk::kMatchBoth, Glk::kKnownTitled), "a.dat", "abc").empty());
	// An empty file counts as a story file. It is reported with the digest of no data and size 0,
	// and the upper-case extension is accepted.
	const DetectedGames games = detect(system(Glk::kMatchBoth, Glk::kKnownTitled), "a.STO", "");
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId.std(), "generic");
	EXPECT_EQ(games[0].matchedFiles.getVal("a.STO").md5.std(), md5Of(""));
	EXPECT_EQ(games[0].matchedFiles.getVal("a.STO").size, 0);
}

TEST(GlkDetectZCode, PlainFilesByDigestBlorbsByDigestAndSize) {
	const std::string story = storyBytes("\x05", 6000);
	const std::string blorb = blorbWith(Glk::ID_ZCOD, storyBytes("\x05", 200));
	// These strings must outlive the table, which keeps only pointers to their characters.
	const std::string storyMd5 = md5Of(story);
	const std::string blorbMd5 = md5Of(blorb);
	const Glk::ZCode::ZCodeDetectionEntry table[] = {
		{"ztest", "R1-000000", storyMd5.c_str(), uint32_t(story.size()), Common::kLangGerman, "\x03\x02"},
		{"zblorb", "", blorbMd5.c_str(), uint32_t(blorb.size()), Common::kLangEnglish, "\x01"},
		{nullptr, nullptr, nullptr, 0, Common::UNK_LANG, nullptr},
	};
	struct Case {
		const char *name;
		std::string contents;
		const char *gameId;
	};
	// Padding a plain story changes the size from 6000 to 6007 but not the digest, and the file is
	// still recognised, even as .dat, where an unknown file would go unreported. A Blorb with
	// three added bytes drops back to the unknown "zcode" record, and the same bytes named .zip
	// give none at all.
	const Case cases[] = {
		{"a.z5", story, "ztest"},
		{"a.z5", story + "padding", "ztest"},
		{"a.dat", story + "padding", "ztest"},
		{"a.zblorb", blorb, "zblorb"},
		{"a.zblorb", blorb + "pad", "zcode"},
		{"a.zip", blorb + "pad", nullptr},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		tree.file(c.name, c.contents);
		Common::Array<DetectedGame> games;
		const bool found = Glk::ZCode::ZCodeMetaEngine::detectGames(tree.listing(), games, table);
		EXPECT_EQ(found, c.gameId != nullptr);
		ASSERT_EQ(games.size(), c.gameId ? 1u : 0u);
		if (!c.gameId)
			continue;
		EXPECT_EQ(games[0].gameId.std(), c.gameId);
		// "ztest" is not in the built-in lists, so its identifier doubles as the title. Extra
		// text, language and GUI options are taken from the row.
		if (std::string(c.gameId) == "ztest") {
			EXPECT_EQ(games[0].description.std(), "ztest");
			EXPECT_EQ(games[0].extra.std(), "R1-000000");
			EXPECT_EQ(games[0].language, Common::kLangGerman);
			EXPECT_EQ(games[0].getGUIOptions().std(), "\x03\x02");
			EXPECT_FALSE(games[0].hasUnknownFiles);
		}
	}
}

TEST(GlkDetectZCode, FindGameOptionsAndSupport) {
	using Glk::ZCode::ZCodeMetaEngine;
	EXPECT_EQ(ZCodeMetaEngine::findGame("amfv").options, 1u);
	EXPECT_EQ(ZCodeMetaEngine::findGame("amfv").supportLevel, kStableGame);
	EXPECT_EQ(ZCodeMetaEngine::findGame("zork0").supportLevel, kUnstableGame);
	EXPECT_EQ(ZCodeMetaEngine::findGame("905").options, 0u);
	// An identifier that is not listed gives a descriptor with a null gameId, which callers have
	// to test for.
	EXPECT_EQ(ZCodeMetaEngine::findGame("nothing").gameId, nullptr);
}

TEST(GlkDetectComprehend, ExactNamesWithoutCaseAndDigests) {
	const std::string data = storyBytes("comprehend", 3000);
	const std::string digest = md5Of(data);
	// Two rows share the file name "g0" with different digests. The search has to go on past the
	// first one, so finding "talisman" proves that a name match alone does not end it.
	const Glk::Comprehend::ComprehendDetectionEntry table[] = {
		{"ootopos", "g0", "00000000000000000000000000000000"},
		{"talisman", "g0", digest.c_str()},
		{"transylvania", "tr.gda", digest.c_str()},
		{nullptr, nullptr, nullptr},
	};
	struct Case {
		const char *name;
		std::string contents;
		std::vector<std::string> gameIds;
	};
	// The whole name must match apart from case, so "xg0" is refused. One added byte changes the
	// digest, and unlike the digest systems above, Comprehend then reports nothing instead of an
	// unknown game.
	const Case cases[] = {
		{"g0", data, {"talisman"}},
		{"G0", data, {"talisman"}},
		{"TR.GDA", data, {"transylvania"}},
		{"g0", data + "x", {}},
		{"xg0", data, {}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		tree.file(c.name, c.contents);
		Common::Array<DetectedGame> games;
		Glk::Comprehend::ComprehendMetaEngine::detectGames(tree.listing(), games, table);
		EXPECT_EQ(gameIdsOf(games), c.gameIds);
		for (const DetectedGame &game : games)
			EXPECT_EQ(game.extraEntries.getVal("filename").std(), c.name);
	}
	EXPECT_EQ(Glk::Comprehend::ComprehendMetaEngine::findGame("talisman").supportLevel, kUnstableGame);
	EXPECT_EQ(Glk::Comprehend::ComprehendMetaEngine::findGame("ootopos").supportLevel, kTestingGame);
}

TEST(GlkDetectAdrift, GameVersionFromTheHeader) {
	// The eight bytes common to all versions. The six that follow tell the versions apart.
	const std::string signature("\x3C\x42\x3F\xC9\x6A\x87\xC2\xCF", 8);
	struct Case {
		std::string header;
		int version;
	};
	// For 5.00 the last two bytes may vary, as the first two rows show, while 4.00 needs 39 FA
	// there: with 30 30 the result is 0. Versions 3.90 and 3.80 differ only in the eleventh byte,
	// 37 against 36. A wrong first byte also gives 0.
	const Case cases[] = {
		{signature + std::string("\x92\x45\x3E\x61\x30\x30", 6), 500},
		{signature + std::string("\x92\x45\x3E\x61\x51\x36", 6), 500},
		{signature + std::string("\x93\x45\x3E\x61\x39\xFA", 6), 400},
		{signature + std::string("\x94\x45\x37\x61\x39\xFA", 6), 390},
		{signature + std::string("\x94\x45\x36\x61\x39\xFA", 6), 380},
		{signature + std::string("\x93\x45\x3E\x61\x30\x30", 6), 0},
		{std::string("\x3D", 1) + signature.substr(1) + std::string("\x92\x45\x3E\x61\x30\x30", 6), 0},
	};
	// The function receives a bare pointer and no length, so each header must supply the full 14
	// bytes.
	for (const Case &c : cases)
		EXPECT_EQ(Glk::Adrift::AdriftMetaEngine::detectGameVersion(reinterpret_cast<const uint8_t *>(c.header.data())), c.version);
	EXPECT_EQ(Glk::Adrift::AdriftMetaEngine::findGame("tingalan").supportLevel, kUnstableGame);
	EXPECT_EQ(Glk::Adrift::AdriftMetaEngine::findGame("3monkeys").supportLevel, kStableGame);
}

TEST(GlkDetectTads, VersionFromSignatureOrBlorb) {
	struct Case {
		std::string bytes;
		int version;
	};
	// The line-end bytes belong to the signature and differ in order: 0A 0D for TADS 2, 0D 0A for
	// TADS 3. Swapping them, or ending the file one byte early, gives -1.
	const Case cases[] = {
		{storyBytes("TADS2 bin\x0A\x0D\x1A", 40), 2},
		{storyBytes("T3-image\x0D\x0A\x1A", 40), 3},
		{"TADS2 bin\x0A\x0D", -1},
		{storyBytes("TADS2 bin\x0D\x0A\x1A", 40), -1},
	};
	for (const Case &c : cases) {
		Common::MemoryReadStream stream(reinterpret_cast<const uint8_t *>(c.bytes.data()), uint32_t(c.bytes.size()));
		EXPECT_EQ(Glk::TADS::TADSMetaEngine::getTADSVersion(stream), c.version);
	}

	// Expected identifier for each file name. Records are looked up by name further down, so the
	// test does not depend on the order of the directory listing.
	const char *expected[][2] = {{"v2.gam", "tads2"}, {"v3.t3", "tads3"}, {"b2.blorb", "tads2"}, {"b3.gblorb", "tads3"}};
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("v2.gam", storyBytes("TADS2 bin\x0A\x0D\x1A", 40));
	tree.file("v3.t3", storyBytes("T3-image\x0D\x0A\x1A", 40));
	tree.file("b2.blorb", blorbWith(Glk::ID_TAD2));
	tree.file("b3.gblorb", blorbWith(Glk::ID_TAD3));
	// Has the right extension but no full signature, so five files give only four records.
	tree.file("no.gam", storyBytes("TADS3", 40));
	Common::Array<DetectedGame> games;
	ASSERT_TRUE(Glk::TADS::TADSMetaEngine::detectGames(tree.listing(), games));
	ASSERT_EQ(games.size(), 4u);
	for (const DetectedGame &game : games) {
		const std::string name = game.extraEntries.getVal("filename").std();
		for (const auto &pair : expected) {
			if (name == pair[0]) {
				EXPECT_EQ(game.gameId.std(), pair[1]) << name;
			}
		}
		EXPECT_TRUE(game.hasUnknownFiles);
	}
	EXPECT_EQ(Glk::TADS::TADSMetaEngine::findGame("allhope").options, 1u);
	EXPECT_EQ(Glk::TADS::TADSMetaEngine::findGame("1893").supportLevel, kUnstableGame);
}

TEST(GlkDetectMagnetic, VersionLookupNeedsBothValues) {
	// Both numbers must belong to the same row; changing either by one finds nothing.
	const Glk::Magnetic::MagneticVersionEntry *row = Glk::Magnetic::gms_gameid_lookup_game(0x2100, 0x427e);
	ASSERT_NE(row, nullptr);
	EXPECT_STREQ(row->name, "Corruption v1.11 (Amstrad CPC)");
	EXPECT_EQ(Glk::Magnetic::gms_gameid_lookup_game(0x2100, 0x427f), nullptr);
	EXPECT_EQ(Glk::Magnetic::gms_gameid_lookup_game(0x2101, 0x427e), nullptr);
}

// Without code the scanner finds nothing, and identification starts after
// the file's first byte: data of length 100 there, checksum 0x42.
std::string level9DataAfterFirstByte(size_t fileSize) {
	// Needs a fileSize of at least 102, since offset 101 is written below.
	std::string file(fileSize, '\x11');
	// The length is stored low byte first at offsets 1 and 2, and the checksum byte lies that many
	// bytes after the start of the data, at 1 + 100 = 101.
	file[1] = 100;
	file[2] = 0;
	file[1 + 100] = 0x42;
	return file;
}

// The same identifiable data is found in a file of 65535 bytes, but a file
// one byte longer, or an empty one, is not examined at all.
TEST(GlkDetectLevel9, FilesAboveTheLimitOrEmptyAreNotExamined) {
	// The first two values are the length and checksum that level9DataAfterFirstByte plants. The
	// row of zeros and null pointers ends the table.
	const Glk::Level9::Level9GameEntry table[] = {
		{100, 0x42, 0x1234, "l9test", "Level 9 Test", ""},
		{0, 0, 0, nullptr, nullptr, nullptr},
	};
	const Glk::Level9::Level9PatchEntry noPatches[] = {{0, 0, 0, 0, 0}};
	const struct {
		size_t size;
		bool identified;
	} cases[] = {{65535, true}, {65536, false}, {0, false}};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.size);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		// The empty case needs its own string, because the helper writes at fixed offsets that an
		// empty file does not have.
		tree.file("game.l9", c.size ? level9DataAfterFirstByte(c.size) : std::string());
		Common::Array<DetectedGame> games;
		EXPECT_EQ(Glk::Level9::Level9MetaEngine::detectGames(tree.listing(), games, table, noPatches), c.identified);
		EXPECT_EQ(games.size(), c.identified ? 1u : 0u);
	}
}

TEST(GlkDetectLevel9, IdentifiedFilesAreReportedWithTheRowsTexts) {
	const Glk::Level9::Level9GameEntry table[] = {
		{100, 0x42, 0x1234, "l9test", "Level 9 Test", "pt. 1/Commodore 64"},
		{0, 0, 0, nullptr, nullptr, nullptr},
	};
	const Glk::Level9::Level9PatchEntry noPatches[] = {{0, 0, 0, 0, 0}};
	struct Case {
		const char *name;
		std::string contents;
		bool identified;
	};
	// Drops the leading byte and adds one at the end. The file still has 200 bytes, but its data
	// now starts at offset 0, where identification does not look.
	std::string shifted = level9DataAfterFirstByte(200).substr(1) + "\x11";
	// The name must fit (.txt is refused, upper case is not), the data must start at the second
	// byte, and the file must be long enough. The 29-byte cut ends well before the checksum at
	// offset 101.
	const Case cases[] = {
		{"game.l9", level9DataAfterFirstByte(200), true},
		{"GAME.DAT", level9DataAfterFirstByte(200), true},
		{"game.txt", level9DataAfterFirstByte(200), false},
		{"game.l9", shifted, false},
		{"game.l9", level9DataAfterFirstByte(200).substr(0, 29), false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		tree.file(c.name, c.contents);
		Common::Array<DetectedGame> games;
		Glk::Level9::Level9MetaEngine::detectGames(tree.listing(), games, table, noPatches);
		ASSERT_EQ(games.size(), c.identified ? 1u : 0u);
		if (!c.identified)
			continue;
		EXPECT_EQ(games[0].gameId.std(), "l9test");
		EXPECT_EQ(games[0].description.std(), "Level 9 Test");
		EXPECT_EQ(games[0].extra.std(), "pt. 1/Commodore 64");
		// The row has no language, so the record leaves it unknown.
		EXPECT_EQ(games[0].language, Common::UNK_LANG);
		EXPECT_TRUE(games[0].getGUIOptions().empty());
		EXPECT_EQ(games[0].extraEntries.getVal("filename").std(), c.name);
	}
}

TEST(GlkDetectLevel9, ListsTheDistinctIdentifiersOfTheTable) {
	PlainGameList games;
	Glk::Level9::Level9MetaEngine::getSupportedGames(games);
	ASSERT_FALSE(games.empty());
	EXPECT_STREQ(games[0].gameId, "adrianmole1");
	EXPECT_STREQ(games[0].description, "Adrian Mole I");
	// Compares neighbours only, which catches table rows of one game standing side by side.
	// Starting at 1 is valid because the list was checked to be non-empty.
	for (size_t i = 1; i < games.size(); ++i)
		EXPECT_STRNE(games[i - 1].gameId, games[i].gameId);
	EXPECT_STREQ(Glk::Level9::Level9MetaEngine::findGame("adrianmole1").description, "Adrian Mole I");
	// A mere prefix of a listed identifier is not a match.
	EXPECT_EQ(Glk::Level9::Level9MetaEngine::findGame("adrianmole").gameId, nullptr);
}

} // namespace
