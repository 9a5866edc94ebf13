/*
 * Pins down the numbers and texts that stand for languages, platforms and game GUI options. Two
 * tests compare enum constants with literal values; the others turn values into text and parse the
 * text back, so both directions have to agree. GUI options are strings in which each character is
 * one option code, and languages and music flags are converted into the same kind of code.
 */
#include "common/gui-options.h"
#include "common/language.h"
#include "common/platform.h"

#include <gtest/gtest.h>

namespace {

// Values the detection tables store: they must never move.
TEST(LanguageTest, CodesKeepTheirTableValues) {
	// The list has gaps: no constant is checked for 9, 13, 26, 29, 31 and 32, though the round
	// trip below requires a code for those values too.
	struct Case { Common::Language id; int value; };
	const Case cases[] = {
		{Common::UNK_LANG, -1}, {Common::kLangArabic, 0}, {Common::kLangCatalan, 1}, {Common::kLangCzech, 2},
		{Common::kLangDanish, 3}, {Common::kLangGerman, 4}, {Common::kLangEnglish, 5}, {Common::kLangEnglishGB, 6},
		{Common::kLangEnglishUS, 7}, {Common::kLangSpanish, 8}, {Common::kLangFinnish, 10}, {Common::kLangPersian, 11},
		{Common::kLangFrench, 12}, {Common::kLangHebrew, 14}, {Common::kLangCroatian, 15}, {Common::kLangHungarian, 16},
		{Common::kLangItalian, 17}, {Common::kLangJapanese, 18}, {Common::kLangKorean, 19}, {Common::kLangLatvian, 20},
		{Common::kLangDutchSecond, 21}, {Common::kLangDutch, 22}, {Common::kLangNorwegian, 23}, {Common::kLangPolish, 24},
		{Common::kLangPortugueseBrazil, 25}, {Common::kLangRussian, 27}, {Common::kLangSwedish, 28},
		{Common::kLangSerbian, 30}, {Common::kLangChinese, 33}, {Common::kLangChineseSimplified, 34},
		{Common::kLangChineseTraditional, 35},
	};
	for (const Case &c : cases)
		EXPECT_EQ(c.value, static_cast<int>(c.id));
}

TEST(LanguageTest, EveryCodeRoundTripsThroughItsText) {
	for (int value = 0; value <= 35; ++value) {
		const char *code = Common::getLanguageCode(value);
		// Stops the test on null, because the following lines build strings from the code.
		ASSERT_NE(nullptr, code) << value;
		EXPECT_EQ(value, Common::parseLanguage(code)) << code;
		EXPECT_EQ(value, Common::parseLanguage(Common::String(code).uppercased())) << code;
		EXPECT_STRNE("Unknown", Common::getLanguageDescription(value));
	}
	EXPECT_EQ(Common::UNK_LANG, Common::parseLanguage("klingon"));
	EXPECT_EQ(nullptr, Common::getLanguageCode(Common::UNK_LANG));
	EXPECT_STREQ("German", Common::getLanguageDescription(Common::kLangGerman));
}

TEST(PlatformTest, CodesKeepTheirTableValuesAndRoundTrip) {
	struct Case { Common::Platform id; int value; };
	const Case cases[] = {
		{Common::kPlatformUnknown, -1}, {Common::kPlatformDOS, 0}, {Common::kPlatformAmiga, 1},
		{Common::kPlatformAtari8Bit, 2}, {Common::kPlatformAtariST, 3}, {Common::kPlatformMacintosh, 4},
		{Common::kPlatformFMTowns, 5}, {Common::kPlatformWindows, 6}, {Common::kPlatformNES, 7},
		{Common::kPlatformC64, 8}, {Common::kPlatformLinux, 10}, {Common::kPlatformAcorn, 11},
		{Common::kPlatformSegaCD, 12}, {Common::kPlatformPCEngine, 14}, {Common::kPlatformApple2, 15},
		{Common::kPlatformApple2GS, 16}, {Common::kPlatformPC98, 17}, {Common::kPlatformPSX, 19},
		{Common::kPlatformPS2, 20}, {Common::kPlatformSaturn, 28}, {Common::kPlatformPippin, 29},
		{Common::kPlatformShockwave, 31},
	};
	for (const Case &c : cases)
		EXPECT_EQ(c.value, static_cast<int>(c.id));
	// Also covers the values without a constant in the list above: 9, 13, 18, 21 to 27 and 30.
	for (int value = 0; value <= 31; ++value) {
		const char *code = Common::getPlatformCode(value);
		ASSERT_NE(nullptr, code) << value;
		EXPECT_EQ(value, Common::parsePlatform(code)) << code;
		EXPECT_NE(nullptr, Common::getPlatformAbbrev(value));
	}
	// These spellings are written by hand, unlike the ones the loop got from getPlatformCode, so
	// they stay accepted even if the returned codes change.
	EXPECT_EQ(Common::kPlatformMacintosh, Common::parsePlatform("mac"));
	EXPECT_EQ(Common::kPlatformWindows, Common::parsePlatform("win"));
	EXPECT_EQ(Common::kPlatformUnknown, Common::parsePlatform("toaster"));
}

TEST(GuiOptionsTest, StoredTextRoundTripsEveryCode) {
	Common::String codes;
	// Starts at 1 because a zero byte ends a code string. The counter is an int, as a char could
	// not reach 256. The result has 255 codes, and each needs a word of its own for the comparison
	// below to hold.
	for (int c = 1; c < 256; ++c)
		codes += static_cast<char>(c);
	Common::String text = Common::getGameGUIOptionsDescription(codes);
	EXPECT_EQ(codes, Common::parseGameGUIOptions(text));
}

TEST(GuiOptionsTest, ParsingSkipsUnknownWordsAndRepeats) {
	Common::String codes = Common::parseGameGUIOptions("  noSpeech bogus gameOption1 noSpeech lang_de gameOption17 ");
	// Codes come in order of first appearance. A language is 0x80 plus its value, so German, 4,
	// becomes 0x84; the cast is needed where char is signed. The final 0 ends the array as a
	// string.
	const char expected[] = {Common::kGuiCodeNoSpeech, Common::kGuiCodeGameOption1, static_cast<char>(0x80 + Common::kLangGerman), 0};
	EXPECT_EQ(Common::String(expected), codes);
}

TEST(GuiOptionsTest, MembershipAndLanguageCodes) {
	Common::String options = Common::String(GUIO_NOSPEECH) + GUIO_GAMEOPTION3;
	EXPECT_TRUE(Common::checkGameGUIOption(GUIO_GAMEOPTION3, options));
	EXPECT_FALSE(Common::checkGameGUIOption(GUIO_GAMEOPTION1, options));
	// An empty option counts as absent, whereas a plain substring search would find it in any
	// text.
	EXPECT_FALSE(Common::checkGameGUIOption("", options));
	EXPECT_EQ("", Common::getGameGUIOptionsDescriptionLanguage(Common::UNK_LANG));
	Common::String german = Common::getGameGUIOptionsDescriptionLanguage(Common::kLangGerman);
	ASSERT_EQ(1u, german.size());
	EXPECT_NE(german, Common::getGameGUIOptionsDescriptionLanguage(Common::kLangFrench));
	// The same word that the parsing test reads back as the German code.
	EXPECT_EQ("lang_de", Common::getGameGUIOptionsDescription(german));
}

TEST(GuiOptionsTest, MusicFlagsBecomeOneCodeEach) {
	EXPECT_EQ("", MidiDriver::musicType2GUIO(MidiDriver::kMusicNone));
	// Flags joined with | carry no order, so the order of the words expected below is set by
	// musicType2GUIO.
	Common::String codes = MidiDriver::musicType2GUIO(MidiDriver::kMusicPCSpeaker | MidiDriver::kMusicPCjr | MidiDriver::kMusicAdLib);
	EXPECT_EQ(3u, codes.size());
	EXPECT_EQ("drvPcSpeaker drvPcjr drvAdLib", Common::getGameGUIOptionsDescription(codes));
}

} // namespace
