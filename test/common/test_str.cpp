/*
 * Checks String matching, case handling and formatting, together with the free helper functions
 * for C strings, booleans, tags and hashes.
 */
#include "common/str.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTest, WildcardMatching) {
	struct Case { const char *str; const char *pattern; bool ignoreCase; bool pathMode; bool expected; };
	// In path mode a star stops at a slash, so a/b needs a star on each side. The last row has no
	// c to match, and trying every split among its eight stars would take very long.
	const Case cases[] = {
		{"Versailles", "*Versailles*", false, false, true},
		{"THE VERSAILLES CD", "*versailles*", true, false, true},
		{"THE VERSAILLES CD", "*versailles*", false, false, false},
		{"00.LFL", "??.lfl", true, false, true},
		{"0.LFL", "??.lfl", true, false, false},
		{"data", "*", false, false, true},
		{"", "*", false, false, true},
		{"", "?", false, false, false},
		{"a/b", "*", false, true, false},
		{"a/b", "*/*", false, true, true},
		{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*c", false, false, false},
	};
	for (const Case &c : cases)
		EXPECT_EQ(c.expected, Common::String(c.str).matchString(c.pattern, c.ignoreCase, c.pathMode)) << c.str << " ~ " << c.pattern;
}

TEST(StringTest, AffixesAndCase) {
	Common::String name("Resource.MAP");
	EXPECT_TRUE(name.hasSuffixIgnoreCase(".map"));
	EXPECT_FALSE(name.hasSuffix(".map"));
	EXPECT_TRUE(name.hasPrefixIgnoreCase("resource"));
	EXPECT_FALSE(name.hasPrefix("resource.map.bak"));
	EXPECT_TRUE(name.equalsIgnoreCase("RESOURCE.map"));
	EXPECT_EQ("resource.map", name.lowercased());
	EXPECT_EQ("RESOURCE.MAP", name.uppercased());
	EXPECT_TRUE(name.contains("ce.M"));
	EXPECT_EQ(0, tarvex_stricmp("abc", "ABC"));
	EXPECT_LT(tarvex_strnicmp("abc", "ABD", 3), 0);
	EXPECT_EQ(0, tarvex_strnicmp("abc", "ABD", 2));
}

TEST(StringTest, FormatAndHelpers) {
	EXPECT_EQ("r01.ap: 39352", Common::String::format("%s: %d", "r01.ap", 39352));
	char buf[4];
	// Returns the full source length, 6, although only 3 characters and the terminator fit; a
	// result not below the buffer size thus signals truncation.
	EXPECT_EQ(6u, Common::strlcpy(buf, "sludge", sizeof(buf)));
	EXPECT_STREQ("slu", buf);
	bool value = false;
	EXPECT_TRUE(Common::parseBool("Yes", value));
	EXPECT_TRUE(value);
	EXPECT_TRUE(Common::parseBool("0", value));
	EXPECT_FALSE(value);
	EXPECT_FALSE(Common::parseBool("maybe", value));
	EXPECT_EQ("RIFF", Common::tag2string(0x52494646));
	EXPECT_EQ(Common::hashit_lower("ABC"), Common::hashit_lower("abc"));
	EXPECT_NE(Common::String("ABC").hash(), Common::String("abc").hash());
}

} // namespace
