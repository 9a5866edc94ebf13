/*
 * Checks an INI reader and writer that holds sections and keys in order and finds them without
 * regard to case. The same text goes in through a string and a stream and must give equal results,
 * while regular files, folders and pipes test loading by path. A malformed line has to fail the
 * whole load, empty the object and leave a line number. Saved text must read back the same, so
 * names that would not survive stop the save. The remaining tests remove and add entries and then
 * look up later ones, since positions shift under the index.
 */
#include "common/ini-file.h"
#include "common/memstream.h"

#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <chrono>

using Common::INIFile;
using Common::String;

namespace {

bool loadThroughStream(INIFile &ini, const std::string &text) {
	Common::MemoryReadStream stream(reinterpret_cast<const uint8_t *>(text.data()), static_cast<uint32_t>(text.size()));
	return ini.loadFromStream(stream);
}

// Tells a missing key from an empty value, which Flag and Empty both have; it relies on getKey
// leaving v alone when nothing is found.
String value(const INIFile &ini, const char *section, const char *key) {
	String v("<absent>");
	ini.getKey(key, section, v);
	return v;
}

// Line endings are mixed on purpose, names and values are padded, and the last line has none. The
// value a=b shows that a line is split at its first equals sign.
const std::string kSample =
	"\xEF\xBB\xBF# settings written by hand\r\n"
	"[General]\r\n"
	"  GameID =  sq0  \r\n"
	"; a comment\r\n"
	"\r\n"
	"Description=Space Quest 0: Replicated\r\n"
	"Flag\r\n"
	"Empty=\r\n"
	"Equation=a=b\n"
	"[  Other ]\n"
	"x=1\n"
	"[general]\n"
	"gameid=sq1\n"
	"Late=yes";

} // namespace

TEST(INIFile, ReadsSectionsKeysAndValuesFromStreamAndText) {
	INIFile fromStream, fromText;
	ASSERT_TRUE(loadThroughStream(fromStream, kSample));
	ASSERT_TRUE(fromText.loadFromString(kSample));
	for (const INIFile *ini : {&fromStream, &fromText}) {
		// A section named twice is one section in its first place; a key named
		// twice keeps its first place and takes the last value.
		ASSERT_EQ(2u, ini->getSections().size());
		EXPECT_EQ("General", ini->getSections()[0].name);
		EXPECT_EQ("Other", ini->getSections()[1].name);
		EXPECT_EQ("sq1", value(*ini, "GENERAL", "gameid"));
		EXPECT_EQ("Space Quest 0: Replicated", value(*ini, "general", "Description"));
		EXPECT_EQ("", value(*ini, "General", "Flag"));
		EXPECT_EQ("", value(*ini, "General", "Empty"));
		EXPECT_EQ("a=b", value(*ini, "General", "Equation"));
		EXPECT_EQ("yes", value(*ini, "General", "Late"));
		EXPECT_EQ("1", value(*ini, "other", "X"));
		EXPECT_EQ("<absent>", value(*ini, "Other", "GameID"));
		EXPECT_EQ("<absent>", value(*ini, "Missing", "x"));
		EXPECT_TRUE(ini->hasKey("FLAG", "general"));
		EXPECT_FALSE(ini->hasKey("comment", "General"));

		const auto &keys = ini->getSections()[0].keys;
		// The first block gives five keys. The second repeats gameid, which adds none, and brings
		// Late, which goes to the end as the sixth.
		ASSERT_EQ(6u, keys.size());
		const char *order[] = {"GameID", "Description", "Flag", "Empty", "Equation", "Late"};
		for (uint32_t i = 0; i < keys.size(); ++i)
			EXPECT_EQ(order[i], keys[i].key);
	}
}

TEST(INIFile, MalformedLinesFailTheWholeLoad) {
	struct Case {
		const char *text;
		int line;
	} cases[] = {
		{"key=value\n[s]\n", 1},
		{"# only a comment\nkey=value\n", 2},
		{"[s]\na=1\n[unclosed\n", 3},
		{"[]\n", 1},
		{"[  ]\n", 1},
		{"[a]b]\n", 1},
		{"[s] ; trailing comment\n", 1},
		{"[s]\n=value\n", 2},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		for (bool viaStream : {false, true}) {
			INIFile ini;
			// Loads something valid first, so that the empty section list below proves the failed
			// load cleared the old contents too.
			ASSERT_TRUE(ini.loadFromString("[old]\nk=v\n"));
			const bool ok = viaStream ? loadThroughStream(ini, c.text) : ini.loadFromString(c.text);
			EXPECT_FALSE(ok);
			EXPECT_TRUE(ini.getSections().empty());
			EXPECT_EQ(c.line, ini.errorLine());
			EXPECT_TRUE(ini.errorText().contains(String::format("line %d", c.line))) << ini.errorText().c_str();
		}
	}
}

TEST(INIFile, SaveWritesWhatLoadReadsBack) {
	INIFile ini;
	ini.setKey("path", "game-one", "/games/one");
	ini.setKey("Subtitles", "game-one", "true");
	ini.setKey("note", "Second Game", "two\nlines");
	ini.addSection("empty");

	String text;
	ASSERT_TRUE(ini.saveToString(text));
	EXPECT_EQ("[game-one]\npath=/games/one\nSubtitles=true\n\n[Second Game]\nnote=two lines\n\n[empty]\n\n", text);

	INIFile reread;
	ASSERT_TRUE(reread.loadFromString(text));
	ASSERT_EQ(3u, reread.getSections().size());
	EXPECT_EQ("/games/one", value(reread, "game-one", "path"));
	EXPECT_EQ("two lines", value(reread, "second game", "note"));
	EXPECT_TRUE(reread.hasSection("EMPTY"));
}

TEST(INIFile, NamesThatCannotBeReadBackStopTheSave) {
	// Each name would come back changed or not at all: a=b as key a, [bracket as a section header,
	// #hash as a comment, and padding would be trimmed off. The key is accepted by setKey, and the
	// refusal comes at the save.
	const char *badKeys[] = {"", " padded", "a=b", "[bracket", "#hash", ";semi", "two\nlines"};
	for (const char *key : badKeys) {
		SCOPED_TRACE(key);
		INIFile ini;
		ini.setKey(key, "section", "v");
		String text;
		EXPECT_FALSE(ini.saveToString(text));
		EXPECT_FALSE(ini.errorText().empty());
	}
	const char *badSections[] = {"", "a]b", "x[", " pad", "new\nline"};
	for (const char *section : badSections) {
		SCOPED_TRACE(section);
		INIFile ini;
		ini.setKey("k", section, "v");
		String text;
		EXPECT_FALSE(ini.saveToString(text));
	}
}

TEST(INIFile, EditsKeepOrderAndIgnoreCase) {
	INIFile ini;
	ASSERT_TRUE(ini.loadFromString("[A]\none=1\ntwo=2\nthree=3\n[B]\nx=y\n"));
	// The stored spelling stays: the key is found as TWO but is still written as two.
	ini.setKey("TWO", "a", "22");
	ini.removeKey("One", "A");
	ini.removeSection("b");
	String text;
	ASSERT_TRUE(ini.saveToString(text));
	EXPECT_EQ("[A]\ntwo=22\nthree=3\n\n", text);
}

TEST(INIFile, EditsLeaveEveryLaterSectionAndKeyReachable) {
	INIFile ini;
	ASSERT_TRUE(ini.loadFromString("[A]\nk=a\n[B]\nk=b\none=1\ntwo=2\nthree=3\n[C]\nk=c\n"));
	ini.removeKey("ONE", "b");
	// Removing section A moves B from place 1 to 0 and C from 2 to 1, and removing one has already
	// shifted two and three within B. An index that kept the old places would make the next edits
	// change the wrong entry.
	ini.removeSection("a");
	ini.setKey("Two", "B", "22");
	ini.setKey("k", "c", "cc");
	// A removed key that is set again counts as new and goes after three, not back to its old
	// place.
	ini.setKey("one", "b", "back");
	EXPECT_FALSE(ini.hasSection("A"));
	EXPECT_FALSE(ini.hasKey("k", "a"));
	EXPECT_EQ("3", value(ini, "b", "three"));
	String text;
	ASSERT_TRUE(ini.saveToString(text));
	EXPECT_EQ("[B]\nk=b\ntwo=22\nthree=3\none=back\n\n[C]\nk=cc\n\n", text);
}

// Each section and key is found by hash: 100,000 one-key sections took over
// a minute while every line searched all sections before it. A failed load
// and a removal drop the whole index, which must not be quadratic either.
TEST(INIFile, LoadsAndSavesOneHundredThousandSectionsInLinearTime) {
	const int count = 100000;
	std::string text;
	for (int i = 0; i < count; ++i)
		text += "[t" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";

	// The text is built before the clock starts, so only two loads, one save and one removal are
	// timed.
	const auto start = std::chrono::steady_clock::now();
	INIFile failing;
	// The bad header is the last line, so all 100,000 sections have been read when the load fails
	// and have to be dropped.
	EXPECT_FALSE(failing.loadFromString(String(text + "[unclosed\n")));
	INIFile ini;
	ASSERT_TRUE(ini.loadFromString(String(text)));
	String saved;
	ASSERT_TRUE(ini.saveToString(saved));
	ini.removeSection("t5");
	const auto elapsed = std::chrono::steady_clock::now() - start;

	// Generous for sanitizer builds; the quadratic reader took over a minute.
	EXPECT_LT(elapsed, std::chrono::seconds(5));
	EXPECT_TRUE(failing.getSections().empty());
	ASSERT_EQ(static_cast<uint32_t>(count - 1), ini.getSections().size());
	// With t5 gone, every later section sits one place lower, so t99999 is at index 99998.
	EXPECT_EQ("t99999", ini.getSections()[count - 2].name);
	EXPECT_EQ("99999", value(ini, "T99999", "K"));
	EXPECT_FALSE(ini.hasSection("t5"));
	EXPECT_EQ("0", value(ini, "t0", "k"));
	EXPECT_TRUE(saved.hasPrefix("[t0]\nk=0\n\n[t1]\nk=1\n\n"));
	// The text was saved before t5 was removed. It differs from the input only by one blank line
	// after each section, hence count more bytes.
	EXPECT_EQ(text.size() + count, saved.size());
}

TEST(INIFile, LoadFromFileReadsRegularFilesOnly) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("good.ini", "[s]\nk = v\n");
	tree.dir("folder");

	INIFile ini;
	ASSERT_TRUE(ini.loadFromFile(tree.path("good.ini")));
	EXPECT_EQ("v", value(ini, "s", "k"));

	// The object still holds the sections of good.ini, so this also checks that a file that cannot
	// be opened clears them.
	EXPECT_FALSE(ini.loadFromFile(tree.path("missing.ini")));
	EXPECT_TRUE(ini.getSections().empty());
	EXPECT_FALSE(ini.errorText().empty());
	EXPECT_FALSE(ini.loadFromFile(tree.path("folder")));
	// Opening a FIFO for reading would block until a writer came along.
	ASSERT_TRUE(tree.fifo("pipe"));
	EXPECT_FALSE(ini.loadFromFile(tree.path("pipe")));
	EXPECT_EQ("not a regular file", ini.errorText());
}
