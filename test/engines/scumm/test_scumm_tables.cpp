// Invariants of the SCUMM tables that the detector relies on: the digest
// order its bisection needs, the settings order that decides which edition
// a digest gets, identifiers it can report, and the tables given whole.

#include "engines/scumm/detection.h"

#include "common/str.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Scumm;

// One expected settings row, cut down to the two fields that tell editions apart. A null variant
// and an empty one are different expectations, because the comparison goes through sameText.
struct IdVariant {
	const char *gameId;
	const char *variant;
};

// Null prints without quotes, so a failure message tells a null pointer from an empty string. The
// test is also needed because building a std::string from null is undefined.
std::string show(const char *s) {
	return s ? "\"" + std::string(s) + "\"" : "null";
}

// Exact, case-sensitive comparison in which null equals null and nothing else; null against an
// empty string is a difference. It serves the checks that pin a table's own spelling.
bool sameText(const char *a, const char *b) {
	return (a == nullptr && b == nullptr) || (a && b && std::strcmp(a, b) == 0);
}

// A null on either side is a mismatch, even null against null, which is the opposite of sameText.
// Callers for whom a null variant means "any" must therefore test for null before calling this.
bool equalIgnoringCase(const char *a, const char *b) {
	return a && b && Common::String(a).equalsIgnoreCase(b);
}

// Walks the list up to the row whose gameId is null. Case is ignored because the tables spell some
// identifiers differently: the settings rows have "bluesabctime" where the game list has
// "BluesABCTime".
bool inGameList(const char *gameId) {
	for (const PlainGameDescriptor *g = scummGameList; g->gameId; ++g) {
		if (equalIgnoringCase(g->gameId, gameId))
			return true;
	}
	return false;
}

// Gathers pointers into the table itself, so they stay valid after the vector is gone. The walk
// ends at a null gameId; a row with an empty gameId is a generic row and is collected like the
// others. The size of the result is therefore also the index of the sentinel.
std::vector<const GameSettings *> settingsRows() {
	std::vector<const GameSettings *> rows;
	for (const GameSettings *s = gameSettingsTable; s->gameId; ++s)
		rows.push_back(s);
	return rows;
}

TEST(ScummTablesDigestTest, StrictlyAscendingAndTheCountEndsAtTheSentinel) {
	// With a count of zero the loop would check nothing, and the test would pass on the sentinel
	// alone.
	ASSERT_GT(knownFileDigestCount, 0);
	for (int i = 0; i < knownFileDigestCount; ++i) {
		const KnownFileDigest &row = knownFileDigests[i];
		ASSERT_NE(nullptr, row.md5) << "row " << i;
		// A digest of the wrong length ends the test here. The strspn check then accepts
		// lower-case hex digits alone: an upper-case letter sorts before the lower-case ones in
		// strcmp, so mixed case would upset the order checked below.
		ASSERT_EQ(32u, std::strlen(row.md5)) << row.md5;
		EXPECT_EQ(32u, std::strspn(row.md5, "0123456789abcdef")) << row.md5;
		ASSERT_NE(nullptr, row.gameId) << row.md5;
		ASSERT_NE(nullptr, row.variant) << row.md5;
		ASSERT_NE(nullptr, row.extra) << row.md5;
		if (i > 0) {
			// "Less than" rather than "not greater" also rejects a digest listed twice, for which
			// strcmp gives 0. Comparing neighbours is enough, since the order carries over from
			// row to row.
			EXPECT_LT(std::strcmp(knownFileDigests[i - 1].md5, row.md5), 0) << row.md5;
		}
	}
	// The count itself is the index of the sentinel. A count that is too small finds a real digest
	// here and fails; one that is too large meets the sentinel's null md5 inside the loop and
	// stops at the first assertion.
	const KnownFileDigest &sentinel = knownFileDigests[knownFileDigestCount];
	EXPECT_EQ(nullptr, sentinel.md5);
	EXPECT_EQ(0, sentinel.fileSize);
	EXPECT_EQ(Common::UNK_LANG, sentinel.language);
	EXPECT_EQ(Common::kPlatformUnknown, sentinel.platform);
}

// A digest whose row names no settings row would be traced and dropped.
TEST(ScummTablesDigestTest, EveryDigestRowFindsASettingsRow) {
	for (int i = 0; i < knownFileDigestCount; ++i) {
		const KnownFileDigest &row = knownFileDigests[i];
		bool found = false;
		for (const GameSettings *s : settingsRows()) {
			// A settings row with an empty gameId serves any game, and one with a null variant
			// serves any variant. So a digest row for "pass" is satisfied by {"pass", null}
			// whatever its variant is, while "HE 72" can be met by the generic row of that
			// variant. An empty variant is no wildcard: it has to equal the digest's own.
			const bool idMatches = s->gameId[0] == '\0' || equalIgnoringCase(s->gameId, row.gameId);
			const bool variantMatches = s->variant == nullptr || equalIgnoringCase(s->variant, row.variant);
			if (idMatches && variantMatches) {
				found = true;
				break;
			}
		}
		EXPECT_TRUE(found) << row.md5 << " " << row.gameId << " " << row.variant;
	}
}

TEST(ScummTablesSettingsTest, RowsComeInTheirListedOrder) {
	// The whole table in order, so adding, removing or moving a settings row needs the same change
	// here. Rows with an empty gameId stand in two places: "HE 70" and "HE CUP" before "catalog",
	// the others at the very end.
	static const IdVariant expected[] = {
		{"maniac", "Apple II"}, {"maniac", "C64"}, {"maniac", "C64 Demo"}, {"maniac", "V1"}, {"maniac", "V1 Demo"},
		{"maniac", "NES"}, {"maniac", "V2"}, {"maniac", "V2 Demo"},
		{"zak", "V1"}, {"zak", "V2"}, {"zak", "FM-TOWNS"},
		{"zakloom", "FM-TOWNS"}, {"indyloom", "FM-TOWNS"}, {"indyzak", "FM-TOWNS"},
		{"indy3", "EGA"}, {"indy3", "No AdLib"}, {"indy3", "VGA"}, {"indy3", "Steam"}, {"indy3", "FM-TOWNS"},
		{"loom", "EGA"}, {"loom", "No AdLib"}, {"loom", "PC-Engine"}, {"loom", "FM-TOWNS"}, {"loom", "VGA"}, {"loom", "Steam"},
		{"pass", nullptr},
		{"monkey", "VGA"}, {"monkey", "EGA"}, {"monkey", "No AdLib"}, {"monkey", "Demo"}, {"monkey", "CD"},
		{"monkey", "Mac"}, {"monkey", "FM-TOWNS"}, {"monkey", "SEGA"}, {"monkey", "SE Talkie"},
		{"monkey2", ""}, {"monkey2", "Amiga"}, {"monkey2", "FM-TOWNS"}, {"monkey2", "SE Talkie"},
		{"atlantis", ""}, {"atlantis", "Steam"}, {"atlantis", "Floppy"}, {"atlantis", "Amiga"}, {"atlantis", "FM-TOWNS"},
		{"tentacle", ""}, {"tentacle", "Floppy"},
		{"samnmax", ""}, {"samnmax", "Floppy"},
		{"ft", ""}, {"ft", "Demo"},
		{"dig", ""}, {"dig", "Demo"}, {"dig", "Steam"},
		{"comi", ""}, {"comi", "Demo"},
		{"activity", ""}, {"funpack", nullptr}, {"fbpack", nullptr}, {"brstorm", nullptr},
		{"fbear", "HE 62"}, {"fbear", "HE 70"},
		{"puttmoon", ""}, {"puttmoon", "Demo"}, {"puttmoon", "HE 70"},
		{"puttputt", "HE 60"}, {"puttputt", "HE 61"}, {"puttputt", "HE 62"}, {"puttputt", "Demo"},
		{"", "HE 70"}, {"", "HE CUP"},
		{"catalog", ""}, {"farm", ""}, {"freddi", ""}, {"airport", ""},
		{"puttzoo", ""}, {"puttzoo", "HE 72"}, {"puttzoo", "HE 98.5"}, {"puttzoo", "HE 99"}, {"puttzoo", "HE 100"},
		{"jungle", ""}, {"freddi2", ""}, {"pajama", ""}, {"balloon", ""}, {"dog", ""}, {"maze", ""}, {"water", ""},
		{"putttime", ""}, {"socks", ""}, {"baseball", ""}, {"thinkerk", ""}, {"thinker1", ""}, {"spyfox", ""},
		{"freddi3", ""}, {"freddi3", "HE 99"},
		{"pajama2", ""}, {"chase", ""}, {"lost", ""},
		{"puttrace", "HE 98"}, {"puttrace", "HE 98.5"}, {"puttrace", "HE 99"},
		{"bluesabctime", ""}, {"BluesBirthday", ""}, {"BluesBirthday", "Red"}, {"BluesBirthday", "Yellow"},
		{"soccer", ""}, {"blues123time", ""},
		{"freddi4", ""}, {"freddi4", "unenc"},
		{"football", nullptr}, {"pajama3", nullptr}, {"puttcircus", nullptr}, {"spyfox2", nullptr}, {"mustard", nullptr},
		{"FreddisFunShop", nullptr}, {"SamsFunShop", nullptr}, {"PuttsFunShop", nullptr}, {"BluesTreasureHunt", nullptr},
		{"arttime", nullptr}, {"baseball2001", nullptr}, {"readtime", nullptr}, {"SoccerMLS", nullptr}, {"spyozon", nullptr},
		{"freddicove", ""}, {"freddicove", "unenc"}, {"freddicove", "HE 100"},
		{"pjgames", nullptr}, {"Soccer2004", nullptr},
		{"moonbase", "1.0"}, {"moonbase", "1.1"}, {"moonbase", "Demo"},
		{"Baseball2003", nullptr}, {"basketball", nullptr}, {"football2002", nullptr},
		{"", "HE 71"}, {"", "HE 72"}, {"", "HE 73"}, {"", "HE 74"}, {"", "HE 80"}, {"", "HE 85"}, {"", "HE 90"},
		{"", "HE 95"}, {"", "HE 98"}, {"", "HE 98.5"}, {"", "HE 99"}, {"", "HE 100"}, {"", "HE 101"},
	};
	const std::vector<const GameSettings *> rows = settingsRows();
	// Must be an ASSERT: the loop runs to rows.size() but also indexes expected, so a longer
	// settings table would read past the end of the array.
	ASSERT_EQ(std::size(expected), rows.size());
	for (size_t i = 0; i < rows.size(); ++i) {
		EXPECT_TRUE(sameText(expected[i].gameId, rows[i]->gameId) && sameText(expected[i].variant, rows[i]->variant))
			<< "row " << i << ": " << show(rows[i]->gameId) << " " << show(rows[i]->variant)
			<< ", expected " << show(expected[i].gameId) << " " << show(expected[i].variant);
	}

	// settingsRows stopped here because gameId is null, so that field needs no check of its own;
	// these lines make sure that the rest of the row is blank too.
	const GameSettings &sentinel = gameSettingsTable[rows.size()];
	EXPECT_EQ(nullptr, sentinel.variant);
	EXPECT_EQ(nullptr, sentinel.targetTag);
	EXPECT_EQ(nullptr, sentinel.guiOptions);
	EXPECT_EQ(0u, sentinel.features);
	EXPECT_EQ(Common::kPlatformUnknown, sentinel.platform);
}

TEST(ScummTablesSettingsTest, GenericRowsCarryTheirHeVersions) {
	// What a generic row must carry. The variant text alone does not give the numbers: "HE 101" is
	// expected to hold heVersion 100, and "HE CUP" holds 200.
	struct Generic {
		const char *variant;
		uint8_t gameNumber;
		uint8_t heVersion;
		bool he985;
	};
	static const Generic expected[] = {
		{"HE 70", 15, 70, false}, {"HE CUP", 37, 200, false}, {"HE 71", 15, 71, false}, {"HE 72", 15, 72, false},
		{"HE 73", 15, 73, false}, {"HE 74", 15, 74, false}, {"HE 80", 15, 80, false}, {"HE 85", 15, 85, false},
		{"HE 90", 15, 90, false}, {"HE 95", 15, 95, false}, {"HE 98", 15, 98, false}, {"HE 98.5", 15, 98, true},
		{"HE 99", 15, 99, false}, {"HE 100", 15, 100, false}, {"HE 101", 15, 100, false},
	};
	// Picking the generic rows out in table order lets them be compared with expected by index,
	// although other games' rows stand between them in the table.
	std::vector<const GameSettings *> generic;
	for (const GameSettings *s : settingsRows()) {
		if (s->gameId[0] == '\0')
			generic.push_back(s);
	}
	ASSERT_EQ(std::size(expected), generic.size());
	for (size_t i = 0; i < generic.size(); ++i) {
		const GameSettings &row = *generic[i];
		EXPECT_STREQ(expected[i].variant, row.variant);
		EXPECT_EQ(expected[i].gameNumber, row.gameNumber) << row.variant;
		EXPECT_EQ(6, row.version) << row.variant;
		EXPECT_EQ(expected[i].heVersion, row.heVersion) << row.variant;
		// "HE 98" and "HE 98.5" share heVersion 98, and this feature bit is what separates them.
		// It is compared in both directions, so the bit on another generic row fails as well as
		// its absence from "HE 98.5".
		EXPECT_EQ(expected[i].he985, (row.features & 0x4000) != 0) << row.variant;
	}
}

// testGame's 256-colour branches and the "-demo" target suffix read these bits.
TEST(ScummTablesSettingsTest, ColourAndDemoBitsSitOnTheirEditions) {
	// Kept as a set because the place of these rows in the table does not matter here; their order
	// is checked by RowsComeInTheirListedOrder.
	const std::set<std::pair<std::string, std::string>> colour256 = {
		{"indy3", "VGA"}, {"indy3", "Steam"}, {"indy3", "FM-TOWNS"}, {"loom", "FM-TOWNS"}, {"loom", "PC-Engine"},
		{"zak", "FM-TOWNS"}, {"zakloom", "FM-TOWNS"}, {"indyloom", "FM-TOWNS"}, {"indyzak", "FM-TOWNS"},
	};
	std::set<std::pair<std::string, std::string>> found;
	for (const GameSettings *s : settingsRows()) {
		if (s->features & FeatureColour256) {
			// Guards the insert below, which builds a std::string from the variant and must not be
			// given null.
			ASSERT_NE(nullptr, s->variant) << s->gameId;
			found.insert({s->gameId, s->variant});
			EXPECT_EQ(3, s->version) << s->gameId << " " << s->variant;
		}
		// Any variant containing "Demo" counts, so "C64 Demo" and "V1 Demo" are covered along with
		// plain "Demo". The equality that follows works both ways: a demo row without the bit
		// fails, and so does the bit on a row not named as a demo, including one with a null
		// variant.
		const bool demoVariant = s->variant && std::strstr(s->variant, "Demo") != nullptr;
		EXPECT_EQ(demoVariant, (s->features & FeatureDemo) != 0) << s->gameId << " " << show(s->variant);
		// No row of the table may carry this bit, whatever its game or platform.
		EXPECT_EQ(0u, s->features & FeatureMacContainer) << s->gameId << " " << show(s->variant);
	}
	// Comparing whole sets catches both an edition that lost the colour bit and one that gained
	// it, which a check inside the loop for listed editions would miss.
	EXPECT_EQ(colour256, found);
}

TEST(ScummTablesGameListTest, IdentifiersInTheirListedOrder) {
	// Compared with EXPECT_STREQ, so the spelling is pinned to the letter case: "Blues123Time" has
	// to stay as it is here even though the settings rows say "blues123time".
	static const char *const expected[] = {
		"atlantis", "indy3", "loom", "maniac", "monkey", "monkey2", "pass", "samnmax", "tentacle", "zak",
		"indyloom", "indyzak", "zakloom", "ft", "dig", "comi", "activity", "brstorm", "fbear", "fbpack",
		"funpack", "puttmoon", "puttputt", "arttime", "baseball2001", "Baseball2003", "basketball",
		"football2002", "freddicove", "moonbase", "pjgames", "readtime", "Soccer2004", "SoccerMLS", "spyozon",
		"airport", "balloon", "baseball", "Blues123Time", "BluesABCTime", "BluesBirthday", "BluesTreasureHunt",
		"catalog", "chase", "dog", "farm", "football", "freddi", "freddi2", "freddi3", "freddi4",
		"FreddisFunShop", "jungle", "lost", "maze", "mustard", "pajama", "pajama2", "pajama3", "puttcircus",
		"puttrace", "PuttsFunShop", "putttime", "puttzoo", "SamsFunShop", "soccer", "socks", "spyfox",
		"spyfox2", "thinker1", "thinkerk", "water",
	};
	size_t n = 0;
	for (const PlainGameDescriptor *g = scummGameList; g->gameId; ++g, ++n) {
		// Stops before expected[n] is read when the game list has grown beyond the array. The
		// opposite case, a list that has become shorter, is caught by the count after the loop.
		ASSERT_LT(n, std::size(expected));
		EXPECT_STREQ(expected[n], g->gameId);
		ASSERT_NE(nullptr, g->description) << g->gameId;
		EXPECT_NE('\0', g->description[0]) << g->gameId;
	}
	EXPECT_EQ(std::size(expected), n);
	// The loop left n at the row with the null gameId, so this looks at the sentinel's other
	// field.
	EXPECT_EQ(nullptr, scummGameList[n].description);
}

TEST(ScummTablesGameListTest, EveryIdentifierTheModuleCanReportIsListed) {
	for (const GameSettings *s : settingsRows()) {
		// Generic rows have no identifier of their own to look up, and inGameList would report
		// them as missing.
		if (s->gameId[0] != '\0') {
			EXPECT_TRUE(inGameList(s->gameId)) << "settings " << s->gameId;
		}
	}
	for (int i = 0; i < knownFileDigestCount; ++i)
		EXPECT_TRUE(inGameList(knownFileDigests[i].gameId)) << "digest " << knownFileDigests[i].gameId;
	for (const DetectionFilePattern *p = detectionFilePatterns; p->gameId; ++p)
		EXPECT_TRUE(inGameList(p->gameId)) << "pattern " << p->gameId;
	// The two directions differ: the new identifier must be listed, the old one must not be, or
	// one name would be both a current game and an alias for another. As inGameList ignores case,
	// an old identifier that differs from a listed one in letter case alone fails too.
	for (const ObsoleteGameId *o = obsoleteGameIds; o->from; ++o) {
		EXPECT_TRUE(inGameList(o->to)) << "obsolete " << o->from;
		EXPECT_FALSE(inGameList(o->from)) << "obsolete " << o->from;
	}
}

TEST(ScummTablesPatternTest, LucasArtsRowsAreCompleteAndInOrder) {
	using namespace Common;
	// Columns are game, pattern, name method, language, platform and variant. One pattern may
	// stand in several rows: "%02d.LFL" for "indy3" has one row with method 2 and two with method
	// 3, for Windows and Macintosh, both leading to "Steam".
	static const DetectionFilePattern expected[] = {
		{"maniac", "%02d.LFL", 2, -1, -1, nullptr},
		{"maniac", "%02d.MAN", 2, -1, -1, "V1 Demo"},
		{"maniac", "maniac1.d64", 8, -1, kPlatformC64, "C64"},
		{"maniac", "maniac1.dsk", 8, -1, kPlatformApple2GS, "Apple II"},
		{"maniac", "maniacdemo.d64", 8, -1, kPlatformC64, "C64 Demo"},
		{"maniac", "Maniac Mansion (E).prg", 8, kLangEnglishGB, kPlatformNES, "NES"},
		{"maniac", "Maniac Mansion (F).prg", 8, kLangFrench, kPlatformNES, "NES"},
		{"maniac", "Maniac Mansion (SW).prg", 8, kLangSwedish, kPlatformNES, "NES"},
		{"maniac", "Maniac Mansion (U).prg", 8, kLangEnglishUS, kPlatformNES, "NES"},
		{"maniac", "Maniac Mansion (G).prg", 8, kLangGerman, kPlatformNES, "NES"},
		{"maniac", "Maniac Mansion (I).prg", 8, kLangItalian, kPlatformNES, "NES"},
		{"maniac", "Maniac Mansion (Sp).prg", 8, kLangSpanish, kPlatformNES, "NES"},
		{"zak", "%02d.LFL", 2, -1, -1, nullptr},
		{"zak", "zak1.d64", 8, -1, kPlatformC64, "V1"},
		{"indy3", "%02d.LFL", 2, -1, -1, nullptr},
		{"indy3", "%02d.LFL", 3, -1, kPlatformWindows, "Steam"},
		{"indy3", "%02d.LFL", 3, -1, kPlatformMacintosh, "Steam"},
		{"indyloom", "%02d.LFL", 2, -1, -1, nullptr},
		{"indyzak", "%02d.LFL", 2, -1, -1, nullptr},
		{"zakloom", "%02d.LFL", 2, -1, -1, nullptr},
		{"loom", "%02d.LFL", 2, -1, -1, nullptr},
		{"loom", "%03d.LFL", 2, -1, -1, "VGA"},
		{"loom", "%03d.LFL", 3, -1, kPlatformWindows, "Steam"},
		{"loom", "%03d.LFL", 3, -1, kPlatformMacintosh, "Steam"},
		{"pass", "%03d.LFL", 2, -1, -1, nullptr},
		{"monkey", "%03d.LFL", 2, -1, -1, nullptr},
		{"monkey", "monkey.%03d", 0, -1, -1, nullptr},
		{"monkey", "monkey1.%03d", 0, -1, -1, nullptr},
		{"monkey", "monkeyk.%03d", 0, kLangJapanese, kPlatformFMTowns, "FM-TOWNS"},
		{"monkey", "game.%03d", 0, -1, kPlatformSegaCD, "SEGA"},
		{"monkey2", "monkey2.%03d", 0, -1, -1, nullptr},
		{"monkey2", "mi2demo.%03d", 0, -1, -1, nullptr},
		{"atlantis", "atlantis.%03d", 0, -1, -1, nullptr},
		{"atlantis", "fate.%03d", 0, -1, -1, nullptr},
		{"atlantis", "playfate.%03d", 0, -1, -1, nullptr},
		{"atlantis", "indy4.%03d", 0, kLangJapanese, kPlatformFMTowns, "FM-TOWNS"},
		{"atlantis", "indydemo.%03d", 0, kLangJapanese, kPlatformFMTowns, "FM-TOWNS"},
		{"atlantis", "Fate of Atlantis Data", 8, -1, kPlatformMacintosh, nullptr},
		{"atlantis", "atlantis.%03d", 1, -1, kPlatformWindows, "Steam"},
		{"atlantis", "atlantis.%03d", 1, -1, kPlatformMacintosh, "Steam"},
		{"tentacle", "tentacle.%03d", 0, -1, -1, nullptr},
		{"tentacle", "dottdemo.%03d", 0, -1, -1, nullptr},
		{"tentacle", "Day of the Tentacle Data", 8, -1, kPlatformMacintosh, nullptr},
		{"tentacle", "Day of the Tentacle Demo Data", 8, -1, kPlatformMacintosh, nullptr},
		{"samnmax", "samnmax.%03d", 0, -1, -1, nullptr},
		{"samnmax", "samnmax.sm%d", 0, -1, -1, nullptr},
		{"samnmax", "Sam & Max Data", 8, -1, kPlatformMacintosh, nullptr},
		{"samnmax", "Sam & Max Demo Data", 8, -1, kPlatformMacintosh, nullptr},
		{"samnmax", "ramnmax.%03d", 0, kLangRussian, -1, nullptr},
		{"samnmax", "samdemo.%03d", 0, -1, -1, nullptr},
		{"samnmax", "snmdemo.sm%d", 0, -1, -1, nullptr},
		{"samnmax", "snmidemo.%03d", 0, -1, -1, nullptr},
		{"samnmax", "sdemo.sm%d", 0, kLangGerman, -1, nullptr},
		{"dig", "dig.la%d", 0, -1, -1, nullptr},
		{"dig", "thedig.la%d", 0, -1, -1, "Demo"},
		{"dig", "The Dig Data", 8, -1, kPlatformMacintosh, nullptr},
		{"dig", "The Dig Demo Data", 8, -1, kPlatformMacintosh, "Demo"},
		{"dig", "dig.la%d", 1, -1, kPlatformWindows, "Steam"},
		{"dig", "dig.la%d", 1, -1, kPlatformMacintosh, "Steam"},
		{"ft", "ft.la%d", 0, -1, -1, nullptr},
		{"ft", "ft.%03d", 0, -1, -1, "Demo"},
		{"ft", "ftdemo.la%d", 0, -1, -1, "Demo"},
		{"ft", "Full Throttle Data", 8, -1, kPlatformMacintosh, nullptr},
		{"ft", "Full Throttle Demo Data", 8, -1, kPlatformMacintosh, "Demo"},
		{"ft", "Vollgas Data", 8, kLangGerman, kPlatformMacintosh, nullptr},
		{"ft", "Vollgas Demo Data", 8, kLangGerman, kPlatformMacintosh, "Demo"},
		{"comi", "comi.la%d", 0, -1, -1, nullptr},
	};
	// Compares the leading rows of the table up to "comi" and leaves the rows after it unchecked,
	// so patterns appended later do not disturb this test. A new row among these, though, shifts
	// those behind it and must be entered above as well.
	for (size_t i = 0; i < std::size(expected); ++i) {
		const DetectionFilePattern &want = expected[i];
		const DetectionFilePattern &got = detectionFilePatterns[i];
		// Reaching the sentinel early means that the table is shorter than expected; stopping here
		// keeps the loop from reading beyond it, and the message below from printing a null
		// gameId.
		ASSERT_NE(nullptr, got.gameId) << "row " << i;
		EXPECT_TRUE(sameText(want.gameId, got.gameId) && sameText(want.pattern, got.pattern) &&
		            want.genMethod == got.genMethod && want.language == got.language &&
		            want.platform == got.platform && sameText(want.variant, got.variant))
			<< "row " << i << ": " << got.gameId << " " << show(got.pattern) << " " << got.genMethod << " "
			<< got.language << " " << got.platform << " " << show(got.variant);
	}
}

TEST(ScummTablesPatternTest, GamesStandTogetherAndTheSentinelEndsTheWalk) {
	// Games whose run of rows has ended. On the step from "indy3" to "indyloom", "indy3" goes in;
	// if a later row named "indy3" again, it would be found here and reported.
	std::set<std::string> finished;
	const DetectionFilePattern *p = detectionFilePatterns;
	for (; p->gameId; ++p) {
		ASSERT_NE(nullptr, p->pattern) << p->gameId;
		EXPECT_GE(p->genMethod, NameByDisk) << p->pattern;
		EXPECT_LE(p->genMethod, NameAsIs) << p->pattern;
		// The first row has no predecessor, so the pointer test has to come before p[-1] is read.
		if (p != detectionFilePatterns && std::strcmp(p[-1].gameId, p->gameId) != 0) {
			finished.insert(p[-1].gameId);
			EXPECT_EQ(0u, finished.count(p->gameId)) << p->gameId << " appears again at " << p->pattern;
		}
	}
	// After the loop p stands on the sentinel, whose gameId is already known to be null.
	EXPECT_EQ(nullptr, p->pattern);
	EXPECT_EQ(NameAsIs, p->genMethod);
	EXPECT_EQ(Common::UNK_LANG, p->language);
	EXPECT_EQ(Common::kPlatformUnknown, p->platform);
	EXPECT_EQ(nullptr, p->variant);
}

// A Steam pattern without its executable is a broken table that the
// detector reports through error(); a pattern variant that names no
// settings row of its game could never be accepted.
TEST(ScummTablesPatternTest, PatternsReachTheirExecutablesAndSettingsRows) {
	for (const DetectionFilePattern *p = detectionFilePatterns; p->gameId; ++p) {
		if (p->genMethod == NameByDiskSteam || p->genMethod == NameByRoomSteam) {
			bool found = false;
			for (const SteamIndexEntry *e = steamIndexEntries; e->length != 0; ++e) {
				// Pattern and platform have to agree together. The Windows and Macintosh rows of a
				// game use the same pattern text, so a match on the text alone would hide a
				// missing row for one of them.
				if (e->platform == p->platform && equalIgnoringCase(e->pattern, p->pattern))
					found = true;
			}
			EXPECT_TRUE(found) << p->gameId << " " << p->pattern << " " << p->platform;
		}
		// "ozonepre.cup" is the one pattern whose game's settings row names no
		// variant: it is reached through its digest rows only.
		if (p->variant && !equalIgnoringCase(p->pattern, "ozonepre.cup")) {
			bool found = false;
			// Neither a generic row nor one with a null variant counts here: the game must have a
			// row that names this variant. The "Steam" pattern of "loom", for example, needs the
			// settings row {"loom", "Steam"}.
			for (const GameSettings *s : settingsRows()) {
				if (equalIgnoringCase(s->gameId, p->gameId) && s->variant && equalIgnoringCase(s->variant, p->variant))
					found = true;
			}
			EXPECT_TRUE(found) << p->gameId << " " << p->pattern << " " << p->variant;
		}
	}
}

// Tells a Steam pattern from an ordinary one with the same text. "atlantis.%03d" appears with
// method 0 for any platform and with method 1 for the Steam releases, so the pattern text is not
// enough.
bool isSteamMethod(int32_t genMethod) {
	return genMethod == NameByDiskSteam || genMethod == NameByRoomSteam;
}

// The detector opens a re-release's index inside the executable the row
// names, at the row's range: so a row must serve a Steam pattern of the
// detector, name the file that pattern stands for, and carry the game
// number of its game's Steam edition.
TEST(ScummTablesSteamTest, RowsServeTheSteamPatternsOfTheirGames) {
	size_t rows = 0;
	// This table ends at a length of zero, not at a null pointer as the others do. A real row with
	// a zero length would cut the walk short, which the row count after the loop would reveal.
	for (const SteamIndexEntry *e = steamIndexEntries; e->length != 0; ++e, ++rows) {
		ASSERT_NE(nullptr, e->pattern) << "row " << rows;
		ASSERT_NE(nullptr, e->indexName) << e->pattern;
		ASSERT_NE(nullptr, e->exeName) << e->pattern;
		SCOPED_TRACE(e->exeName);
		EXPECT_GT(e->start, 0);
		EXPECT_GT(e->length, 0);
		// The index is file number 0 of its pattern: "%02d.LFL" formats to "00.LFL" and "dig.la%d"
		// to "dig.la0". A row whose indexName is not that name would belong to another file.
		EXPECT_TRUE(equalIgnoringCase(Common::String::format(e->pattern, 0).c_str(), e->indexName));
		const bool windows = e->platform == Common::kPlatformWindows;
		EXPECT_TRUE(windows || e->platform == Common::kPlatformMacintosh) << e->platform;
		// Works in both directions: a Windows row must name an ".exe" file, and a Macintosh row
		// must not.
		EXPECT_EQ(windows, Common::String(e->exeName).hasSuffixIgnoreCase(".exe"));

		// A Steam row holds no game identifier, so its game is found through the pattern it
		// serves: the first Steam pattern with the same platform and text. That pattern's gameId
		// then leads to the settings row below.
		const DetectionFilePattern *served = nullptr;
		for (const DetectionFilePattern *p = detectionFilePatterns; p->gameId && !served; ++p) {
			if (isSteamMethod(p->genMethod) && p->platform == e->platform && equalIgnoringCase(p->pattern, e->pattern))
				served = p;
		}
		ASSERT_NE(nullptr, served);
		const GameSettings *edition = nullptr;
		for (const GameSettings *s : settingsRows()) {
			// Keeps the first match and asks for the exact variant "Steam", so the game number
			// compared below comes from that edition and not from another row of the same game.
			if (!edition && equalIgnoringCase(s->gameId, served->gameId) && sameText(s->variant, "Steam"))
				edition = s;
		}
		ASSERT_NE(nullptr, edition) << served->gameId;
		EXPECT_EQ(edition->gameNumber, e->gameNumber) << served->gameId;

		// The first row for a platform and pattern wins; a second would never be read.
		for (const SteamIndexEntry *other = steamIndexEntries; other != e; ++other)
			EXPECT_FALSE(other->platform == e->platform && equalIgnoringCase(other->pattern, e->pattern));
	}
	// Four games with two platforms each. A new Steam release changes this number.
	EXPECT_EQ(8u, rows);

	// rows now indexes the sentinel. Its zero length ended the walk, and the other fields are
	// checked here.
	const SteamIndexEntry &sentinel = steamIndexEntries[rows];
	EXPECT_EQ(0, sentinel.gameNumber);
	EXPECT_EQ(Common::kPlatformUnknown, sentinel.platform);
	EXPECT_EQ(nullptr, sentinel.pattern);
	EXPECT_EQ(nullptr, sentinel.indexName);
	EXPECT_EQ(nullptr, sentinel.exeName);
	EXPECT_EQ(0, sentinel.start);
}

// Both releases of a game carry the same index file, so its Windows and
// Macintosh rows agree on the pattern, the index name and its length.
TEST(ScummTablesSteamTest, EachGameHasOneRowPerPlatformWithOneIndex) {
	for (const SteamIndexEntry *e = steamIndexEntries; e->length != 0; ++e) {
		SCOPED_TRACE(e->exeName);
		int sameGame = 0;
		for (const SteamIndexEntry *other = steamIndexEntries; other->length != 0; ++other) {
			// Rows of one game are recognised by their game number, the one field besides the
			// pattern that ties them together.
			if (other->gameNumber != e->gameNumber)
				continue;
			++sameGame;
			// Different platforms mean different executables, so the start offsets are left out of
			// the comparison and only what describes the index itself has to agree.
			if (other->platform != e->platform) {
				EXPECT_STREQ(e->pattern, other->pattern);
				EXPECT_STREQ(e->indexName, other->indexName);
				EXPECT_EQ(e->length, other->length);
			}
		}
		// The inner walk meets e itself as well, so 2 means that there is exactly one partner row.
		EXPECT_EQ(2, sameGame);
	}
}

// Looks in both tables because either may fix a release's platform: the Macintosh data files of
// "atlantis", for instance, have their platform in the pattern rows. The platform must match
// exactly, so a row that leaves it unknown proves nothing.
bool gameHasPlatform(const char *gameId, int32_t platform) {
	for (const GameSettings *s : settingsRows()) {
		if (equalIgnoringCase(s->gameId, gameId) && s->platform == platform)
			return true;
	}
	for (const DetectionFilePattern *p = detectionFilePatterns; p->gameId; ++p) {
		if (equalIgnoringCase(p->gameId, gameId) && p->platform == platform)
			return true;
	}
	return false;
}

// findGame takes the first row whose old identifier is the one asked, so a
// second row of it would never be read; a platform says which release
// stored the old identifier, and the new game must have such a release.
TEST(ScummTablesObsoleteTest, OldIdentifiersAreDistinctAndNameAReleaseOfTheirGame) {
	std::set<std::string> oldIds;
	size_t rows = 0;
	for (const ObsoleteGameId *o = obsoleteGameIds; o->from; ++o, ++rows) {
		SCOPED_TRACE(o->from);
		// The insert reports false when the identifier is already in the set, which makes this the
		// duplicate check.
		EXPECT_TRUE(oldIds.insert(o->from).second);
		ASSERT_NE(nullptr, o->to);
		// An unknown platform makes no statement about a release, so there is nothing to look up.
		if (o->platform != Common::kPlatformUnknown) {
			EXPECT_TRUE(gameHasPlatform(o->to, o->platform)) << o->to << " " << o->platform;
		}
	}
	// Pins the number of rows; adding or dropping an old identifier means changing it here.
	EXPECT_EQ(30u, rows);

	const ObsoleteGameId &sentinel = obsoleteGameIds[rows];
	EXPECT_EQ(nullptr, sentinel.to);
	EXPECT_EQ(Common::kPlatformUnknown, sentinel.platform);
}

} // namespace
