/*
 * Checks conversion between UTF-8 text and Punycode in both directions, for bare strings, for file
 * names with the xn-- prefix and for whole paths. The bare functions report malformed input by
 * returning false, while the file name functions give back such a name unchanged.
 */
#include "common/path.h"
#include "common/punycode.h"

#include <gtest/gtest.h>

namespace {

using Common::String;

TEST(PunycodeTest, EncodesAndDecodesBareForms) {
	struct Case { const char *text; const char *encoded; };
	// In caf-dma the ASCII letters stand before the last hyphen and dma encodes 423. With four
	// places for the new character, 423 / 4 = 105 gives 128 + 105 = U+00E9, and the remainder 3
	// puts it after caf.
	const Case cases[] = {
		{"caf\xC3\xA9", "caf-dma"},                                   // café
		{"Spaceship Warlock\xE2\x84\xA2", "Spaceship Warlock-306j"},  // trademark sign
		{"M\xC3\xA4rchen", "Mrchen-bua"},
		{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "wgv71a119e"},       // no basic code points: no delimiter
		{"3\xE5\xB9\xB4" "B\xE7\xB5\x84\xE9\x87\x91\xE5\x85\xAB\xE5\x85\x88\xE7\x94\x9F", "3B-ww4c5e180e575a65lsy2b"},
		{"a\xF4\x8F\xBF\xBF" "b", "ab-ke24y"},                        // U+10FFFF, the last code point
		{"plain", "plain-"},
	};
	for (const Case &c : cases) {
		String encoded, decoded;
		EXPECT_TRUE(Common::punycode_encode(c.text, encoded)) << c.encoded;
		EXPECT_EQ(c.encoded, encoded);
		EXPECT_TRUE(Common::punycode_decode(c.encoded, decoded)) << c.encoded;
		EXPECT_EQ(c.text, decoded);
	}
}

TEST(PunycodeTest, RejectsMalformedUtf8) {
	const char *const cases[] = {
		"\xC3",             // truncated
		"a\xC3(",           // bad continuation byte
		"\xC0\xAF",         // overlong '/'
		"\xE0\x80\xAF",     // overlong three-byte form
		"\xF0\x80\x80\xAF", // overlong four-byte form
		"\xED\xA0\x80",     // surrogate
		"\xF4\x90\x80\x80", // beyond U+10FFFF
		"\xFF",
	};
	for (const char *text : cases) {
		String out;
		EXPECT_FALSE(Common::punycode_encode(text, out)) << text;
		EXPECT_EQ(text, Common::punycode_encodefilename(text)) << "a name that cannot be encoded stays as it is";
	}
}

TEST(PunycodeTest, RejectsMalformedForms) {
	const char *const cases[] = {
		"abc-!",       // not a digit
		"a-z",         // ends inside a number
		"999999999a",  // the weight overflows
		"ib9b",        // decodes to a surrogate
		"dn32h",       // beyond U+10FFFF
		"\xC3\xA9-dma", // non-ASCII basic part
	};
	for (const char *form : cases) {
		String out;
		EXPECT_FALSE(Common::punycode_decode(form, out)) << form;
	}
}

TEST(PunycodeTest, FileNameForms) {
	struct Case { const char *name; const char *form; };
	// The extension is encoded along with the name, which changes the digits: the second name has
	// eight places for its accented letter, so the number is 105 * 8 + 3 = 843, written dya
	// instead of dma. Pure ASCII and empty names get no prefix.
	const Case cases[] = {
		{"Spaceship Warlock\xE2\x84\xA2", "xn--Spaceship Warlock-306j"},
		{"caf\xC3\xA9.dat", "xn--caf.dat-dya"},
		{"HD\xE3\x81\xAB\xEF\xBD\xBA\xEF\xBE\x8B\xEF\xBE\x9F\xEF\xBD\xB0\xE3\x81\x97\xE3\x81\xA6\xE4\xB8\x8B\xE3\x81\x95\xE3\x81\x84",
		 "xn--HD-g73avcj4g7a5726ctwzw3ca1i6i"},
		{"\xE3\x81\x8A\xE3\x81\xBE\xE3\x81\x91", "xn--t8jo8k"},
		{"DATA.001", "DATA.001"},
		{"", ""},
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.form, Common::punycode_encodefilename(c.name));
		EXPECT_EQ(c.name, Common::punycode_decodefilename(c.form));
	}
}

TEST(PunycodeTest, TableFormRoundTrips) {
	const String form("xn--Spaceship Warlock-306j");
	const String name = Common::punycode_decodefilename(form);
	EXPECT_EQ("Spaceship Warlock\xE2\x84\xA2", name);
	// Encoding has to restore the exact form, otherwise a decoded name would no longer lead back
	// to the entry it came from.
	EXPECT_EQ(form, Common::punycode_encodefilename(name));
	EXPECT_EQ(name, Common::punycode_decodefilename("XN--Spaceship Warlock-306j")) << "the prefix ignores case";
}

TEST(PunycodeTest, FileNameDecodingLeavesOtherNamesAlone) {
	// Each name must come back unchanged. Decoding xn--plain- to plain would lose the original, as
	// plain encodes to itself.
	const char *const names[] = {
		"readme.txt",
		"xn--",           // nothing after the prefix
		"xn--abc-!",      // malformed
		"xn--plain-",     // valid, but a plain ASCII name never takes this form
		"xn--../etc-",    // would not stay one path component
		"xn--ib9b",       // surrogate
	};
	for (const char *name : names)
		EXPECT_EQ(name, Common::punycode_decodefilename(name)) << name;
}

TEST(PunycodeTest, NeedEncodeMeansNonAscii) {
	// Spaces, hyphens and a tilde are ASCII and need no encoding.
	EXPECT_FALSE(Common::punycode_needEncode("Sierra On-Line ~1"));
	EXPECT_TRUE(Common::punycode_needEncode("caf\xC3\xA9"));
	EXPECT_TRUE(Common::punycode_hasprefix("xn--abc"));
	EXPECT_FALSE(Common::punycode_hasprefix("xn-abc"));
}

TEST(PunycodeTest, PathsConvertEachComponent) {
	// Components are converted separately, so the slashes stay and Games, being ASCII, keeps its
	// form.
	Common::Path path("Games/caf\xC3\xA9/Spaceship Warlock\xE2\x84\xA2");
	Common::Path encoded = path.punycodeEncode();
	EXPECT_EQ("Games/xn--caf-dma/xn--Spaceship Warlock-306j", encoded.toString());
	EXPECT_EQ(path, encoded.punycodeDecode());
}

} // namespace
