/*
 * Checks an INI editor that keeps the text it was given: a document is loaded, edited by key and
 * turned back into text, which is compared byte for byte. One hand-written sample serves both the
 * plain round trip and the edits, and the edited text is also read through INIFile, so that the
 * two readers have to agree. The save tests make the write or the rename fail, then compare the
 * old file's bytes and the names in its directory. Those failures are set up in child processes,
 * because a file-size limit or a changed user would otherwise stay with the test process.
 */
#include "common/ini-document.h"
#include "common/ini-file.h"

#include "common/temp_tree.h"
#include "common/unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Common::INIDocument;
using Common::String;

namespace {

// Lookups treat [queen] and [QUEEN] as one section. The last line has no ending, so a line added
// after it needs one supplied first. The third hex escape ends only because '#' is no hex digit; a
// letter from a to f there would be taken into it.
const std::string kHandWritten =
	"\xEF\xBB\xBF# written by hand\r\n"
	"[tarvex]\r\n"
	"  language =  de  \r\n"
	"\r\n"
	"; the first game\r\n"
	"[queen]\r\n"
	"gameid=queen\r\n"
	"flag\r\n"
	"\r\n"
	"# keep this comment\r\n"
	"[other]\r\n"
	"x = 1\r\n"
	"[QUEEN]\r\n"
	"gameid=queen-late\r\n"
	"last=yes";

// The marker tells a missing key from one with an empty value, such as flag. Section comes before
// key here, the reverse of getKey.
String valueOf(const INIDocument &doc, const char *section, const char *key) {
	String value("<absent>");
	doc.getKey(key, section, value);
	return value;
}

std::string readFile(const std::string &path) {
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

// Lists hidden names too, so a leftover temporary file shows up whatever it is called.
std::vector<std::string> namesIn(const std::string &dir) {
	std::vector<std::string> names;
	for (const auto &entry : std::filesystem::directory_iterator(dir))
		names.push_back(entry.path().filename().string());
	std::sort(names.begin(), names.end());
	return names;
}

TEST(IniDocument, AnUneditedDocumentGivesBackItsTextByteForByte) {
	INIDocument doc;
	ASSERT_TRUE(doc.loadFromString(kHandWritten));
	EXPECT_EQ(kHandWritten, doc.toString().std());
	EXPECT_EQ(valueOf(doc, "tarvex", "language"), "de");
	EXPECT_EQ(valueOf(doc, "Queen", "GAMEID"), "queen-late");
	EXPECT_EQ(valueOf(doc, "queen", "flag"), "");
	// The extra parentheses keep the macro from splitting its arguments at the commas inside the
	// braces.
	EXPECT_EQ((doc.getSectionNames()), (Common::Array<String>{"tarvex", "queen", "other"}));
	EXPECT_EQ((doc.getKeys("queen")), (Common::Array<String>{"gameid", "flag", "last"}));
}

TEST(IniDocument, EditsTouchOnlyTheirLinesAndKeepTheFilesLineEndings) {
	INIDocument doc;
	ASSERT_TRUE(doc.loadFromString(kHandWritten));
	ASSERT_TRUE(doc.setKey("LANGUAGE", "tarvex", "fr"));
	ASSERT_TRUE(doc.setKey("added", "tarvex", "two\nlines"));
	// The edit has to land in the [QUEEN] block, whose gameid is the one lookups return. Changing
	// the first gameid instead would leave the value at queen-late.
	ASSERT_TRUE(doc.setKey("gameid", "queen", "queen-edited"));
	ASSERT_TRUE(doc.setKey("more", "queen", "1"));
	doc.removeKey("flag", "queen");
	doc.removeKey("x", "other");
	ASSERT_TRUE(doc.setKey("engineid", "new", "sci"));
	// Written out, this line would be bad=key=1 and read back as key bad with value key=1.
	EXPECT_FALSE(doc.setKey("bad=key", "new", "1"));
	EXPECT_FALSE(doc.addSection("bad]name"));

	EXPECT_EQ(doc.toString().std(),
	          "\xEF\xBB\xBF# written by hand\r\n"
	          "[tarvex]\r\n"
	          "  language =  fr\r\n"
	          "added=two lines\r\n"
	          "\r\n"
	          "; the first game\r\n"
	          "[queen]\r\n"
	          "gameid=queen\r\n"
	          "\r\n"
	          "# keep this comment\r\n"
	          "[other]\r\n"
	          "[QUEEN]\r\n"
	          "gameid=queen-edited\r\n"
	          "last=yes\r\n"
	          "more=1\r\n"
	          "\r\n"
	          "[new]\r\n"
	          "engineid=sci\r\n");

	// What the document wrote reads back the same through the settings reader.
	Common::INIFile reread;
	ASSERT_TRUE(reread.loadFromString(doc.toString()));
	String value;
	for (const String &section : doc.getSectionNames()) {
		for (const String &key : doc.getKeys(section)) {
			// The loop reuses value, so after a failed lookup the next line would compare the
			// previous key's value; the assertion stops first.
			ASSERT_TRUE(reread.getKey(key, section, value)) << key.c_str();
			EXPECT_EQ(value, valueOf(doc, section.c_str(), key.c_str()));
		}
	}
	// The loop visits only keys the document still lists, so a removed key needs its own check.
	EXPECT_FALSE(reread.hasKey("flag", "queen"));
}

TEST(IniDocument, AnEmptyDocumentGrowsIntoAFile) {
	INIDocument doc;
	ASSERT_TRUE(doc.loadFromString(""));
	ASSERT_TRUE(doc.setKey("gameid", "queen", "queen"));
	ASSERT_TRUE(doc.setKey("gameid", "sky", "sky"));
	EXPECT_EQ(doc.toString().std(), "[queen]\ngameid=queen\n\n[sky]\ngameid=sky\n");
}

TEST(IniDocument, AMalformedTextIsRefusedWithTheReadersLine) {
	INIDocument doc;
	EXPECT_FALSE(doc.loadFromString("# fine\n[a]\nx=1\n[broken\ny=2\n"));
	EXPECT_EQ(doc.errorLine(), 4);
	EXPECT_EQ(doc.errorText(), "line 4: section header without closing ']'");
	EXPECT_EQ(doc.toString(), "");
	EXPECT_FALSE(doc.loadFromString("stray=1\n"));
	EXPECT_EQ(doc.errorLine(), 1);
}

const std::string kOldFile = "# old settings\n[queen]\ngameid=queen\n";

// A document that replaces the old file with a longer one.
INIDocument grownDocument() {
	INIDocument doc;
	doc.loadFromString(kOldFile);
	// The value alone is 65536 bytes, sixteen times the 4096-byte limit set below.
	doc.setKey("description", "queen", std::string(64 * 1024, 'q'));
	return doc;
}

// Runs `body` in a child process and returns its exit status.
template<class Body>
int inChild(Body body) {
	const pid_t child = ::fork();
	// The child has to leave through _exit: returning would run the rest of the test a second
	// time, and exit would flush stdio buffers copied from the parent.
	if (child == 0)
		::_exit(body());
	int status = 0;
	::waitpid(child, &status, 0);
	// A child ended by a signal gives 100, apart from the 0, 1 and 2 that the body returns.
	return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(IniDocumentSave, AWriteCutShortLeavesTheOldFileWholeAndNoTemporaryFile) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("tarvex.ini", kOldFile);
	const std::string path = tree.path("tarvex.ini");
	// The file-size limit cuts the write short as a full disk would.
	const int status = inChild([&] {
		// By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
		// saveToFile can report.
		std::signal(SIGXFSZ, SIG_IGN);
		const rlimit limit{4096, 4096};
		if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
			return 2;
		String reason;
		return grownDocument().saveToFile(path.c_str(), reason) ? 1 : 0;
	});
	EXPECT_EQ(status, 0);
	EXPECT_EQ(readFile(path), kOldFile);
	EXPECT_EQ(namesIn(tree.root()), std::vector<std::string>{"tarvex.ini"});
}

TEST(IniDocumentSave, ARefusedRenameLeavesTheOldFileWholeAndNoTemporaryFile) {
	if (::geteuid() != 0)
		GTEST_SKIP() << "needs root, to own the file that another user may not replace";
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("shared/tarvex.ini", kOldFile);
	const std::string dir = tree.path("shared");
	const std::string path = tree.path("shared/tarvex.ini");
	// In a sticky directory anyone may create the temporary file, but only
	// the owner may rename over root's settings.
	ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
	ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
	// Anyone may write to the file itself, so only the rename is refused. A save that fell back to
	// writing in place would succeed here and be caught by the comparison of contents.
	ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
	const int status = runUnprivileged([&] {
		String why;
		const bool saved = grownDocument().saveToFile(path.c_str(), why);
		return expectInChild(!saved && why.contains("cannot replace the file"),
		                     ("the save is refused for the rename (" + std::string(why.c_str()) + ")").c_str());
	});
	if (status == kCannotDropPrivileges)
		GTEST_SKIP() << "the privileges of user 65534 could not be taken";
	EXPECT_EQ(status, 0);
	EXPECT_EQ(readFile(path), kOldFile);
	EXPECT_EQ(namesIn(dir), std::vector<std::string>{"tarvex.ini"});
}

TEST(IniDocumentSave, ASavedDocumentReplacesTheFile) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("tarvex.ini", kOldFile);
	INIDocument doc;
	ASSERT_TRUE(doc.loadFromFile(tree.path("tarvex.ini").c_str()));
	ASSERT_TRUE(doc.setKey("path", "queen", "/games/queen"));
	String reason;
	ASSERT_TRUE(doc.saveToFile(tree.path("tarvex.ini").c_str(), reason)) << reason.c_str();
	EXPECT_EQ(readFile(tree.path("tarvex.ini")), kOldFile + "path=/games/queen\n");
	EXPECT_EQ(namesIn(tree.root()), std::vector<std::string>{"tarvex.ini"});
}

// What holdsExactly promises, checked against what a saved and reloaded
// file gives back.
TEST(IniDocument, AValueHeldExactlyIsOneThatReadsBackAsGiven) {
	const std::vector<std::string> values{"/games/queen", "/games/tab\tinside", "/games/#hash;semi=eq", "",
	                                      "/games/line\nbreak", "/games/cr\r", "/games/trailing ", " /games/leading",
	                                      "/games/tab\t"};
	for (const std::string &value : values) {
		INIDocument doc;
		ASSERT_TRUE(doc.setKey("path", "game", value.c_str()));
		INIDocument reloaded;
		ASSERT_TRUE(reloaded.loadFromString(doc.toString()));
		String read;
		ASSERT_TRUE(reloaded.getKey("path", "game", read));
		// Compares the prediction with what really came back, so either answer passes if the two
		// agree; the two fixed checks after the loop pin one case of each.
		EXPECT_EQ(INIDocument::holdsExactly(value.c_str()), read == value.c_str()) << value;
	}
	EXPECT_FALSE(INIDocument::holdsExactly("/games/trailing "));
	EXPECT_TRUE(INIDocument::holdsExactly("/games/tab\tinside"));
}

} // namespace
