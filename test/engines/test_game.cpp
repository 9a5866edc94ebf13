/*
 * Checks how game identifiers are looked up and how a DetectedGame gathers its details. The lookup
 * test runs against two small tables, one of current games and one of obsolete identifiers, each
 * closed by a null entry. The other tests build their own DetectedGame and share nothing.
 */
#include "engines/game.h"

#include <gtest/gtest.h>

namespace {

const PlainGameDescriptor kGames[] = {
	{"simon1", "Simon the Sorcerer 1"},
	{"simon2", "Simon the Sorcerer 2"},
	{nullptr, nullptr}
};

// Each entry gives the old identifier, its replacement and a platform. "gone" is deliberately
// absent from kGames.
const ObsoleteGameId kObsolete[] = {
	{"simon1acorn", "simon1", Common::kPlatformAcorn},
	{"simon2mac", "simon2", Common::kPlatformMacintosh},
	{"retired", "gone", Common::kPlatformDOS},
	{nullptr, nullptr, Common::kPlatformUnknown}
};

TEST(GameTest, FindGameIdResolvesCurrentAndObsoleteIdentifiers) {
	struct Case {
		const char *asked;
		const char *expected; // null: empty descriptor
	};
	const Case cases[] = {
		{"simon2", "simon2"},
		{"simon1acorn", "simon1"},
		{"simon2mac", "simon2"},
		// The replacement must itself be listed.
		{"retired", nullptr},
		// Current identifiers are compared ignoring case; obsolete ones are
		// the exact strings older versions stored.
		{"SIMON1", "simon1"},
		{"Simon2", "simon2"},
		{"SIMON1ACORN", nullptr},
		{"unknown", nullptr},
	};
	for (const Case &c : cases) {
		PlainGameDescriptor found = Engines::findGameID(c.asked, kGames, kObsolete);
		if (c.expected)
			EXPECT_STREQ(c.expected, found.gameId) << c.asked;
		else
			EXPECT_EQ(nullptr, found.gameId) << c.asked;
	}
	// Without the obsolete table an old identifier finds nothing.
	EXPECT_EQ(nullptr, Engines::findGameID("simon1acorn", kGames).gameId);
	// Comparing addresses shows that the table's own entry is returned, not a copy.
	EXPECT_EQ(&kGames[1], findPlainGameDescriptor("simon2", kGames));
	EXPECT_EQ(&kGames[1], findPlainGameDescriptor("SIMON2", kGames));
	EXPECT_EQ(nullptr, findPlainGameDescriptor("simon3", kGames));
}

TEST(GameTest, AppendGuiOptionsAddsOnlyMissingCodesInOrder) {
	DetectedGame game("agos", PlainGameDescriptor::of("simon1", "Simon the Sorcerer 1"));
	// The literal is split because a hex escape takes every hex digit after it: "\x030" would be
	// one character.
	game.setGUIOptions("\x03" "0");
	// "0" is already there and the second \x05 repeats the first, so only \x05 and "1" are added.
	game.appendGUIOptions("0\x05" "1\x05");
	EXPECT_EQ(Common::String("\x03" "0\x05" "1"), game.getGUIOptions());
	game.setGUIOptions("2");
	EXPECT_EQ("2", game.getGUIOptions());
}

TEST(GameTest, ExtraEntriesKeepTheirFirstOrderAndLastValue) {
	DetectedGame game("glk", "zork1", "Zork I", Common::kLangEnglish, Common::kPlatformDOS);
	game.addExtraEntry("filename", "zork1.z5");
	game.addExtraEntry("subengine", "zcode");
	game.addExtraEntry("filename", "ZORK1.DAT");
	ASSERT_EQ(2u, game.extraEntryKeys.size());
	EXPECT_EQ("filename", game.extraEntryKeys[0]);
	EXPECT_EQ("subengine", game.extraEntryKeys[1]);
	EXPECT_EQ("ZORK1.DAT", game.extraEntries.getVal("filename"));
}

TEST(GameTest, UnsupportedGameCannotBeAdded) {
	DetectedGame game("scumm", "ft", "Full Throttle", Common::kLangEnglish, Common::kPlatformDOS, "Demo", true);
	EXPECT_TRUE(game.unsupported);
	EXPECT_FALSE(game.canBeAdded);
	EXPECT_EQ(kUnsupportedGame, game.gameSupportLevel);
}

} // namespace
