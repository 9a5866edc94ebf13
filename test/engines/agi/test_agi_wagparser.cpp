/*
 * Checks the parser of *.wag project files, which accepts two forms: binary property records
 * closed by a 16-byte trailer, and INI text with a [General] section. Most tests put together the
 * bytes of a file, write it as game.wag, parse it and compare the property list and the exact
 * warning. The wording of the warning tells how far the parser got: the file could not be opened,
 * its form was not recognised, or a record could not be read. The remaining tests build properties
 * by hand to check version conversion and copying.
 */
#include "common/fs.h"
#include "common/temp_tree.h"
#include "common/textconsole.h"
#include "engines/agi/wagparser.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Agi::WagFileParser;
using Agi::WagProperty;

// Padded with spaces to exactly 16 bytes, the length of a trailer.
const char *const kTrailer = "WINAGI v1.0     ";

// One record of the record form: code, type, number, 16-bit length, data.
std::string record(uint8_t code, const std::string &data, uint16_t length, uint8_t kind = 2, uint8_t number = 7) {
	// The length is passed apart from the data, so a test can announce more bytes than it writes.
	std::string bytes;
	bytes += static_cast<char>(code);
	bytes += static_cast<char>(kind);
	bytes += static_cast<char>(number);
	// Low byte first: a length of 40 is written as 0x28, 0x00.
	bytes += static_cast<char>(length & 0xFF);
	bytes += static_cast<char>(length >> 8);
	return bytes + data;
}

// For well-formed records: the length field is taken from the data itself, which must stay below
// 65536 bytes to fit.
std::string record(uint8_t code, const std::string &data) {
	return record(code, data, static_cast<uint16_t>(data.size()));
}

// Makes a property without a file. Setting the text sets the size as well, for example 7 for "My
// Game".
WagProperty propertyOf(int32_t code, const char *text) {
	WagProperty property;
	property.setPropCode(code);
	property.setPropDataSize(text);
	return property;
}

class AgiWagParser : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
	}

	// Writes the file, replacing the previous game.wag, and only then parses it. It uses the
	// fixture's parser, so the properties can be examined afterwards.
	bool parseFile(const std::string &contents) {
		tree.file("game.wag", contents);
		return parser.parse(node());
	}
	Common::FSNode node() const { return Common::FSNode(Common::String(tree.path("game.wag").c_str())); }
	std::string path() const { return tree.path("game.wag"); }

	TempTree tree;
	WagFileParser parser;
	WarningLog warningLog;
	// Needs warningLog to be declared first, as it is bound to a member of it.
	std::vector<std::string> &warnings = warningLog.warnings;
};

TEST_F(AgiWagParser, RecordFormReadsEveryPropertyUpToEitherTrailerInAnyCase) {
	const char *const trailers[] = {"WINAGI v1.0     ", "winagi V1.0     ", "1.0 BETA        ", "1.0 beta        "};
	for (const char *trailer : trailers) {
		SCOPED_TRACE(trailer);
		// A new parser for each trailer, so the count of two cannot depend on an earlier parse.
		WagFileParser fresh;
		tree.file("game.wag", record(131, "mygame") + record(129, "My Game") + trailer);
		ASSERT_TRUE(fresh.parse(node()));
		EXPECT_TRUE(fresh.lastParseSucceeded());
		ASSERT_EQ(2u, fresh.getProperties().size());
		const WagProperty &first = fresh.getProperties()[0];
		EXPECT_EQ(131, first.getCode());
		// Kind 2 and number 7 are the default arguments of record().
		EXPECT_EQ(2, first.getKind());
		EXPECT_EQ(7, first.getNumber());
		// The size counts the data bytes alone, yet the data can be read as a terminated string.
		EXPECT_EQ(6, first.getSize());
		EXPECT_STREQ("mygame", first.getData());
		EXPECT_STREQ("My Game", fresh.getProperties()[1].getData());
	}
	EXPECT_TRUE(warnings.empty());
}

// Only the trailer's 16 bytes: its first five are taken as a record header
// whose length runs past the end of the file.
TEST_F(AgiWagParser, TrailerAloneIsAnUnreadableRecord) {
	// The header's length bytes fall on "A" and "G", which gives 0x4741, or 18241 bytes, while 11
	// bytes are left in the file.
	EXPECT_FALSE(parseFile(kTrailer));
	EXPECT_FALSE(parser.lastParseSucceeded());
	ASSERT_EQ(1u, warnings.size());
	EXPECT_EQ("Error parsing WAG file (" + path() + "). WAG file ignored", warnings[0]);
}

TEST_F(AgiWagParser, RecordRunningPastTheEndOfTheFileFailsTheParse) {
	// The second record announces 40 bytes, but its 2 data bytes and the 16 of the trailer make
	// only 18. The trailer itself is recognised, hence the parsing error and not the message about
	// an invalid file.
	EXPECT_FALSE(parseFile(record(131, "mygame") + record(129, "My", 40) + kTrailer));
	ASSERT_EQ(1u, warnings.size());
	EXPECT_EQ("Error parsing WAG file (" + path() + "). WAG file ignored", warnings[0]);
	// What was read before stays in the list.
	ASSERT_EQ(1u, parser.getProperties().size());
	EXPECT_STREQ("mygame", parser.getProperties()[0].getData());
}

// A record ending inside the trailer was read whole, and reading stops there.
TEST_F(AgiWagParser, RecordRunningIntoTheTrailerEndsTheList) {
	// Six bytes are announced and two supplied, so the record takes "WINA" from the trailer. The
	// 12 bytes left over are not read as another record.
	ASSERT_TRUE(parseFile(record(131, "mygame") + record(129, "My", 6) + kTrailer));
	ASSERT_EQ(2u, parser.getProperties().size());
	EXPECT_STREQ("MyWINA", parser.getProperties()[1].getData());
	EXPECT_TRUE(warnings.empty());
}

TEST_F(AgiWagParser, FirstPropertyOfACodeIsTheOneLookedUp) {
	// Code 129 occurs twice with another code between, so the lookup has two candidates. A code
	// that does not occur gives null.
	ASSERT_TRUE(parseFile(record(129, "first") + record(131, "id") + record(129, "second") + kTrailer));
	const WagProperty *description = parser.getProperty(Agi::kWagDescription);
	ASSERT_NE(nullptr, description);
	EXPECT_STREQ("first", description->getData());
	EXPECT_EQ(nullptr, parser.getProperty(Agi::kWagLastEdit));
}

TEST_F(AgiWagParser, IniFormTakesTheFiveKeysOfSectionGeneralInFixedOrder) {
	ASSERT_TRUE(parseFile("[General]\r\nLastEdit=2020\r\nGameVersion=1.0\r\nDescription=My Game\r\nGameID=mygame\r\n"
	                      "Interpreter=2.936\r\nAuthor=someone\r\n[Other]\r\nDescription=elsewhere\r\n"));
	// The order is the parser's, not the file's, where LastEdit comes first and Interpreter last.
	// Author and the Description of [Other] must leave no trace, and the values come without the
	// carriage return.
	const std::vector<std::pair<int32_t, std::string>> expected = {
		{132, "2.936"}, {131, "mygame"}, {129, "My Game"}, {134, "1.0"}, {133, "2020"}};
	ASSERT_EQ(expected.size(), parser.getProperties().size());
	for (size_t i = 0; i < expected.size(); ++i) {
		const WagProperty &property = parser.getProperties()[i];
		EXPECT_EQ(expected[i].first, property.getCode());
		EXPECT_EQ(expected[i].second, property.getData());
		// INI text has no type or number bytes, so these fields keep neutral values.
		EXPECT_EQ(WagProperty::kNoKind, property.getKind());
		EXPECT_EQ(0, property.getNumber());
	}
	EXPECT_TRUE(warnings.empty());
}

TEST_F(AgiWagParser, IniFormWithOnlyAGameIdGivesOneProperty) {
	ASSERT_TRUE(parseFile("[General]\nGameID=mygame\nDescription\n"));
	ASSERT_EQ(2u, parser.getProperties().size());
	EXPECT_STREQ("mygame", parser.getProperty(Agi::kWagGameId)->getData());
	// A key without a value still counts, with empty data.
	ASSERT_NE(nullptr, parser.getProperty(Agi::kWagDescription));
	EXPECT_STREQ("", parser.getProperty(Agi::kWagDescription)->getData());

	// Here the Description line is missing altogether, and the lookup gives null where the bare
	// key above gave empty data.
	WagFileParser idOnly;
	tree.file("game.wag", "[General]\nGameID=mygame\n");
	ASSERT_TRUE(idOnly.parse(node()));
	EXPECT_EQ(1u, idOnly.getProperties().size());
	EXPECT_EQ(nullptr, idOnly.getProperty(Agi::kWagDescription));
}

TEST_F(AgiWagParser, FileOfNeitherFormIsRefused) {
	const std::string cases[] = {
		"GameID=mygame\n",                       // a key before any section
		record(131, "mygame") + "WINAGI v2.0     ", // an unknown trailer
		"short",                                 // too short for a trailer, and no INI file
	};
	for (const std::string &contents : cases) {
		SCOPED_TRACE(contents);
		warnings.clear();
		EXPECT_FALSE(parseFile(contents));
		// All three contents fail while the form is being recognised, so they share this message;
		// a bad record under a known trailer gets the parsing error.
		ASSERT_EQ(1u, warnings.size());
		EXPECT_EQ("Invalid WAG file (" + path() + ") version or error reading it. WAG file ignored", warnings[0]);
	}
}

// A huge sparse file of zeros is one endless INI line: it is refused unread.
TEST_F(AgiWagParser, FileTooLargeForAProjectIsRefusedUnread) {
	tree.file("game.wag");
	// The file has to exist before truncate can extend it. The 64-bit operand is needed because 5
	// << 30, which is 5 GiB, does not fit a 32-bit int.
	ASSERT_EQ(0, ::truncate(path().c_str(), int64_t(5) << 30));
	EXPECT_FALSE(parser.parse(node()));
	ASSERT_EQ(1u, warnings.size());
	EXPECT_EQ("Invalid WAG file (" + path() + ") version or error reading it. WAG file ignored", warnings[0]);

	warnings.clear();
	// The two text lines take 10 and 14 bytes, so 2^20 - 24 newlines bring the file to exactly
	// 1048576 bytes: the limit is inclusive.
	tree.file("game.wag", "[General]\nGameID=mygame\n" + std::string((1 << 20) - 24, '\n'));
	EXPECT_TRUE(parser.parse(node())) << "a file of exactly 1 MiB is still read";
}

TEST_F(AgiWagParser, MissingFileOrDirectoryCannotBeOpened) {
	// The directory exists under the right name but cannot be opened as a file, and gets the same
	// message as a missing one.
	tree.dir("dir.wag");
	const std::string paths[] = {tree.path("missing.wag"), tree.path("dir.wag")};
	for (const std::string &p : paths) {
		warnings.clear();
		EXPECT_FALSE(parser.parse(Common::FSNode(Common::String(p.c_str()))));
		ASSERT_EQ(1u, warnings.size());
		EXPECT_EQ("Couldn't open WAG file (" + p + "). WAG file ignored", warnings[0]);
	}
}

struct VersionCase {
	int32_t code;
	const char *text;
	bool accepted;
	uint16_t number;
};

TEST(AgiWagVersion, ConvertsOneMajorDigitAndTheLastThreeMinorDigits) {
	// The decimal digits become hexadecimal ones: "2.917" gives 0x2917. Short minors are filled on
	// the right, so "2.44" gives 0x2440, and long ones keep their last three digits, so "3.002149"
	// gives 0x3149. A comma may replace the point, a colon may not. The last row has a good text
	// under code 131, which is not the interpreter version, and is refused.
	const VersionCase cases[] = {
		{132, "2.917", true, 0x2917},
		{132, "2,917", true, 0x2917},
		{132, "2.44", true, 0x2440},
		{132, "2.9", true, 0x2900},
		{132, "3.002149", true, 0x3149},
		{132, "3,002086", true, 0x3086},
		{132, "4.000", true, 0x4000},
		{132, "2.x", false, 0},
		{132, "12.5", false, 0},
		{132, "2.", false, 0},
		{132, "2:917", false, 0},
		{131, "2.917", false, 0},
	};
	for (const VersionCase &c : cases) {
		SCOPED_TRACE(c.text);
		const WagProperty property = propertyOf(c.code, c.text);
		EXPECT_EQ(c.accepted, WagFileParser::checkAgiVersionProperty(property));
		// Conversion is also tried on refused properties and must then give 0.
		EXPECT_EQ(c.number, WagFileParser::convertToAgiVersionNumber(property));
	}
}

// Data bytes past a NUL are part of the property: such a text is no version.
TEST_F(AgiWagParser, VersionTextWithANulInsideIsRefused) {
	// The literal is split because "\017" would be read as one octal escape. The explicit length
	// of 6 keeps the bytes after the NUL; as a C string the text would end at "2.9", which is a
	// valid version.
	ASSERT_TRUE(parseFile(record(132, std::string("2.9\0" "17", 6)) + kTrailer));
	const WagProperty *version = parser.getProperty(Agi::kWagInterpreterVersion);
	ASSERT_NE(nullptr, version);
	EXPECT_EQ(6, version->getSize());
	EXPECT_FALSE(WagFileParser::checkAgiVersionProperty(*version));
}

TEST(AgiWagProperty, CopiesOwnTheirDataAndClearingRestoresTheDefaults) {
	WagProperty original = propertyOf(129, "My Game");
	WagProperty copy(original);
	// Changing the original afterwards shows that the copy has a buffer of its own.
	original.setPropDataSize("changed");
	EXPECT_STREQ("My Game", copy.getData());
	EXPECT_EQ(7, copy.getSize());

	WagProperty &self = copy;
	// Assigning a property to itself must not release the text before it is copied.
	copy = self;
	EXPECT_STREQ("My Game", copy.getData());

	copy.clear();
	EXPECT_FALSE(copy.readSucceeded());
	EXPECT_EQ(Agi::kWagNoCode, copy.getCode());
	EXPECT_EQ(WagProperty::kNoKind, copy.getKind());
	EXPECT_EQ(0, copy.getSize());
	EXPECT_FALSE(copy.hasData());
}

} // namespace
