/*
 * Puts three questions to the MOHAWK detection module: what it reports for directories known only
 * by their file names, which language options it adds to a table row, and which default settings
 * it registers for a target. Each question has a case struct, a parameterised fixture and a value
 * list, so a new case is one more entry in a list. The first two compare the returned games, while
 * the settings tests read the results back from the global ConfMan and share a fixture that resets
 * it.
 */
#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/fs.h"
#include "common/gui-options.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(MOHAWK)

namespace {

std::unique_ptr<AdvancedMetaEngineDetection> makeModule() {
	return std::unique_ptr<AdvancedMetaEngineDetection>(dynamic_cast<AdvancedMetaEngineDetection *>(g_MOHAWK_DETECTION_getObject()));
}

// Joins the option codes in the order given. The result is compared as part of a whole string, so
// each list must follow the order in which the module appends its languages.
Common::String languageCodes(std::initializer_list<Common::Language> languages) {
	Common::String codes;
	for (Common::Language language : languages)
		codes += Common::getGameGUIOptionsDescriptionLanguage(language);
	return codes;
}

// --- File-name fallback ----------------------------------------------------

struct FallbackCase {
	const char *name;
	// Paths relative to the temporary root; a slash puts the file in a subdirectory.
	std::vector<std::string> files;
	const char *gameId; // null: nothing detected
	const char *extra;
};

// Readable case names in test listings.
void PrintTo(const FallbackCase &c, std::ostream *os) { *os << c.name; }

class MohawkFallback : public testing::TestWithParam<FallbackCase> {};

// A directory of files no table row names is recognised by which files it
// holds; an entry naming more files wins over one naming a subset of them.
TEST_P(MohawkFallback, ReportsTheMostSpecificEntry) {
	const FallbackCase &c = GetParam();
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// Each file just holds a text made from its own name; the cases differ only in which names are
	// present.
	for (const std::string &file : c.files)
		tree.file(file, "contents of " + file);

	auto module = makeModule();
	ASSERT_NE(module, nullptr);
	Common::FSList listing;
	ASSERT_TRUE(Common::FSNode(Common::String(tree.root())).getChildren(listing, Common::FSNode::kListAll));
	const DetectedGames games = module->detectGames(listing);

	// With no game expected there is no first element to look at, and the case's extra text is
	// null too.
	if (!c.gameId) {
		EXPECT_TRUE(games.empty());
		return;
	}
	// One result even where two entries fit: "a_Data.MHK" with "t_Data1.MHK" also satisfies the
	// plain Riven entry, but only "unknown (DVD)" may come back.
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, c.gameId);
	EXPECT_EQ(games[0].extra, c.extra);
	EXPECT_EQ(games[0].platform, Common::kPlatformWindows);
	EXPECT_EQ(games[0].language, Common::UNK_LANG);
}

// "help.dat" counts only beside "myst.dat": the pair gives the Masterpiece Edition, the file alone
// gives nothing. The case name becomes part of the gtest name, so it has to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, MohawkFallback, testing::Values(
	FallbackCase{"PlainMyst", {"myst.dat"}, "myst", "unknown"},
	FallbackCase{"MasterpieceEdition", {"myst.dat", "help.dat"}, "myst", "unknown (Masterpiece Edition)"},
	FallbackCase{"NamesIgnoreCase", {"MYST.DAT", "Help.Dat"}, "myst", "unknown (Masterpiece Edition)"},
	FallbackCase{"MakingOf", {"making.dat"}, "makingofmyst", "unknown"},
	FallbackCase{"PlainRiven", {"a_Data.MHK"}, "riven", "unknown"},
	FallbackCase{"RivenDvd", {"a_Data.MHK", "t_Data1.MHK"}, "riven", "unknown (DVD)"},
	FallbackCase{"InsideDataFolder", {"Data/a_Data.MHK", "Data/t_Data1.MHK"}, "riven", "unknown (DVD)"},
	FallbackCase{"HelpFileAlone", {"help.dat"}, nullptr, nullptr},
	FallbackCase{"UnrelatedFiles", {"readme.txt", "setup.exe"}, nullptr, nullptr}),
	[](const testing::TestParamInfo<FallbackCase> &info) { return std::string(info.param.name); });

// --- Language options of the anniversary editions ----------------------------

struct LanguageCase {
	const char *name;
	const char *gameId;
	const char *rowOptions;
	// The row's own codes come first, followed by the languages the module adds, if it adds any.
	Common::String expectedOptions;
};

void PrintTo(const LanguageCase &c, std::ostream *os) { *os << c.name; }

class MohawkLanguages : public testing::TestWithParam<LanguageCase> {};

// Rows whose digests are not known here: synthetic rows of the same shape
// (no language of their own) stand in for the edition rows.
TEST_P(MohawkLanguages, OffersLanguagesOnlyToTheMarkedEditions) {
	const LanguageCase &c = GetParam();
	// The row lists no files and no language, so the cases can differ only through the game id and
	// the option codes.
	const ADGameDescription row = {c.gameId, "synthetic", {AD_LISTEND}, Common::UNK_LANG, Common::kPlatformWindows, 0, c.rowOptions};

	auto module = makeModule();
	ASSERT_NE(module, nullptr);
	const DetectedGame game = module->toDetectedGame(ADDetectedGame(&row));

	EXPECT_EQ(game.gameId, c.gameId);
	EXPECT_EQ(game.getGUIOptions(), c.expectedOptions);
}

// For "myst" both codes are needed: "01" gains five languages, while "0" or "1" alone comes back
// unchanged. For "riven" the "1" is enough and brings eight. "makingofmyst" gains none even with
// "01".
INSTANTIATE_TEST_SUITE_P(Rows, MohawkLanguages, testing::Values(
	LanguageCase{"MystWithBothOptions", "myst", "01",
	             Common::String("01") + languageCodes({Common::kLangEnglish, Common::kLangFrench, Common::kLangGerman,
	                                                   Common::kLangPolish, Common::kLangSpanish})},
	LanguageCase{"MystMasterpieceOnly", "myst", "0", "0"},
	LanguageCase{"MystSecondOptionOnly", "myst", "1", "1"},
	LanguageCase{"RivenAnniversary", "riven", "1",
	             Common::String("1") + languageCodes({Common::kLangEnglish, Common::kLangFrench, Common::kLangGerman,
	                                                  Common::kLangItalian, Common::kLangJapanese, Common::kLangPolish,
	                                                  Common::kLangRussian, Common::kLangSpanish})},
	LanguageCase{"RivenFirstOptionOnly", "riven", "0", "0"},
	LanguageCase{"OtherGame", "makingofmyst", "01", "01"}),
	[](const testing::TestParamInfo<LanguageCase> &info) { return std::string(info.param.name); });

// --- Default settings ----------------------------------------------------

struct DefaultsCase {
	const char *gameId;
	// Compared in order with the keys of the defaults, so a new default has to be entered at its
	// own place in the list.
	std::vector<std::string> registered;
};

// The quotes keep the case with the empty id visible in the output.
void PrintTo(const DefaultsCase &c, std::ostream *os) { *os << '"' << c.gameId << '"'; }

// ConfMan is shared by the whole process, so domains and defaults left by one test would show up
// in the next without this reset.
class MohawkSettings : public testing::Test {
protected:
	void TearDown() override { ConfMan.reset(); }
};

// WithParamInterface adds GetParam without bringing in a second testing::Test base, which
// TestWithParam would do here.
class MohawkDefaults : public MohawkSettings, public testing::WithParamInterface<DefaultsCase> {};

// The game id stored with the target picks the set; the target's name plays no part.
TEST_P(MohawkDefaults, RegistersTheGamesDefaults) {
	const DefaultsCase &c = GetParam();
	ConfMan.addGameDomain("my-target");
	ConfMan.set("gameid", c.gameId, "my-target");

	makeModule()->registerDefaultSettings("my-target");

	// The complete key list is compared, so a surplus key fails as well as a missing one; "cstime"
	// and the empty id must register nothing.
	std::vector<std::string> registered;
	for (const Common::String &key : ConfMan.getDefaults().keys())
		registered.push_back(key.c_str());
	EXPECT_EQ(registered, c.registered);
}

INSTANTIATE_TEST_SUITE_P(Games, MohawkDefaults, testing::Values(
	DefaultsCase{"myst", {"playmystflyby", "zip_mode", "transition_mode", "fuzzy_logic", "cdromdelay"}},
	DefaultsCase{"makingofmyst", {"playmystflyby", "zip_mode", "transition_mode", "fuzzy_logic", "cdromdelay"}},
	DefaultsCase{"riven", {"zip_mode", "water_effects", "transition_mode"}},
	DefaultsCase{"cstime", {}},
	DefaultsCase{"", {}}),
	[](const testing::TestParamInfo<DefaultsCase> &info) {
		// gtest does not accept an empty test name, so the case without an id gets a word instead.
		return info.param.gameId[0] ? std::string(info.param.gameId) : std::string("NoGameId");
	});

// Riven's transition mode is a number, where Myst's is a switch.
TEST_F(MohawkSettings, RivenDefaultValues) {
	ConfMan.addGameDomain("riven-target");
	ConfMan.set("gameid", "riven", "riven-target");
	makeModule()->registerDefaultSettings("riven-target");
	EXPECT_EQ(ConfMan.getInt("transition_mode", "riven-target"), 5001);
	EXPECT_TRUE(ConfMan.getBool("water_effects", "riven-target"));
	EXPECT_FALSE(ConfMan.getBool("zip_mode", "riven-target"));
	// The values read above come from the defaults; the target's own domain must not receive the
	// key.
	EXPECT_FALSE(ConfMan.hasKey("transition_mode", "riven-target"));
}

} // namespace
