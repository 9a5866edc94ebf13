/*
 * Opens cue sheets through Common::openCueImage and checks either the user data of the first data
 * track or the reason for refusal. A table of cases gives the sheet's text, the files beside it
 * and the expected outcome; one test lays each case out in a fresh temporary tree and reads the
 * resulting stream to its end. Separate tests cover which file a name picks and sheets that are
 * not files. The helpers sectors and userBytes build matching pairs, the raw track and the data
 * that should come out of it.
 */
#include "common/cue-sheet.h"
#include "common/fs.h"
#include "common/stream.h"

#include "common/cd_image.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using CdImage::sectors;
using CdImage::userBytes;

// An empty failure marks a case that must open, and expected is then compared; otherwise failure
// is searched for in the reported reason and expected is not looked at.
struct CueCase {
	const char *name;
	std::string cue;
	std::vector<std::pair<std::string, std::string>> files; // laid beside the sheet
	std::string expected;                                   // the image's user data, when opened
	std::string failure;                                    // else a part of the reason
};

std::string readWhole(Common::SeekableReadStream &stream) {
	std::string out(size_t(stream.size()), '\0');
	// Cut to what was really read, so a short read shows up as a difference and not as trailing
	// zero bytes.
	out.resize(stream.read(out.data(), uint32_t(out.size())));
	return out;
}

const std::string kPlainSheet = "FILE \"game.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n";

// The cases that open come first, those that are refused after them. Each refused case breaks one
// rule, so that the reason can be tied to it.
std::vector<CueCase> cueCases() {
	// The arguments are the track mode, the first sector and the number of sectors; userBytes
	// takes the same two numbers. A track starting at sector 2 of these ten must therefore yield
	// userBytes(2, 8).
	const std::string mode1 = sectors("MODE1/2352", 0, 10);
	const std::string audio = sectors("AUDIO", 0, 4);
	// Index times are minutes:seconds:frames with 75 frames to the second, and one frame is one
	// sector. So 00:00:02 skips two sectors, while 00:01:00 means sector 75, past the end of a
	// ten-sector file. A data track ends where the next track's INDEX 00 begins: at 00:00:06 it
	// keeps six sectors. Sectors of an earlier track count with their own size when the byte
	// offset is worked out. A trailing piece of 1000 bytes is no whole sector and is left out. The
	// binary case passes its length, 7, because the text contains a zero byte.
	return {
		{"mode1 raw", kPlainSheet, {{"game.bin", mode1}}, userBytes(0, 10), ""},
		{"mode2 raw", "FILE \"game.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n",
		 {{"game.bin", sectors("MODE2/2352", 0, 6)}}, userBytes(0, 6), ""},
		{"mode1 cooked", "FILE \"game.iso\" BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\n",
		 {{"game.iso", sectors("MODE1/2048", 0, 6)}}, userBytes(0, 6), ""},
		{"mode2 without sync", "FILE \"game.bin\" BINARY\nTRACK 01 MODE2/2336\nINDEX 01 00:00:00\n",
		 {{"game.bin", sectors("MODE2/2336", 0, 6)}}, userBytes(0, 6), ""},
		{"bare words, any case, CR LF, remarks",
		 "\xEF\xBB\xBFREM GENRE Adventure\r\ncatalog 0000000000000\r\ntitle \"A Game\"\r\nfile game.bin binary\r\n"
		 "  Track 1 mode1/2352\r\n    flags DCP\r\n    pregap 00:02:00\r\n    index 1 00:00:00\r\n",
		 {{"game.bin", mode1}}, userBytes(0, 10), ""},
		{"bare name with spaces", "FILE my game.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n",
		 {{"my game.bin", mode1}}, userBytes(0, 10), ""},
		{"name in other case", "FILE \"GAME.BIN\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n",
		 {{"game.bin", mode1}}, userBytes(0, 10), ""},
		{"audio track before the data track",
		 "FILE \"01.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nFILE \"02.bin\" BINARY\nTRACK 02 MODE1/2352\n"
		 "INDEX 01 00:00:00\n",
		 {{"01.bin", audio}, {"02.bin", mode1}}, userBytes(0, 10), ""},
		{"INDEX 01 after a pregap", "FILE \"game.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 00 00:00:00\nINDEX 01 00:00:02\n",
		 {{"game.bin", mode1}}, userBytes(2, 8), ""},
		{"data then audio in one file",
		 "FILE \"game.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 00 00:00:06\n"
		 "INDEX 01 00:00:08\n",
		 {{"game.bin", sectors("MODE1/2352", 0, 6) + audio}}, userBytes(0, 6), ""},
		{"data after sectors of another size in one file",
		 "FILE \"game.bin\" BINARY\nTRACK 01 CDG\nINDEX 01 00:00:00\nTRACK 02 MODE1/2352\nINDEX 01 00:00:02\n",
		 {{"game.bin", sectors("CDG", 0, 2) + sectors("MODE1/2352", 0, 5)}}, userBytes(0, 5), ""},
		{"unknown mode after the data track",
		 "FILE \"game.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\nFILE \"extra.bin\" BINARY\nTRACK 02 CDI/2352\n"
		 "INDEX 01 00:00:00\n",
		 {{"game.bin", mode1}}, userBytes(0, 10), ""},
		{"partial last sector", kPlainSheet, {{"game.bin", mode1 + std::string(1000, 'p')}}, userBytes(0, 10), ""},

		{"cooked sectors under a raw mode", kPlainSheet, {{"game.bin", sectors("MODE1/2048", 0, 12)}}, "",
		 "the data track in 'game.bin' does not begin with a MODE1/2352 sector"},
		{"mode 2 sectors under mode 1", kPlainSheet, {{"game.bin", sectors("MODE2/2352", 0, 4)}}, "",
		 "the data track in 'game.bin' does not begin with a MODE1/2352 sector"},
		{"missing file", "FILE \"gone.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n", {}, "",
		 "the cue sheet's file 'gone.bin' is missing"},
		{"unknown mode", "FILE \"game.bin\" BINARY\nTRACK 01 MODE3/2352\nINDEX 01 00:00:00\n", {{"game.bin", mode1}}, "",
		 "unknown track mode 'MODE3/2352'"},
		{"no data track", "FILE \"game.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", {{"game.bin", audio}}, "",
		 "the cue sheet names no data track"},
		{"name with a slash", "FILE \"sub/game.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n",
		 {{"sub/game.bin", mode1}}, "", "the cue sheet's file 'sub/game.bin' is not a name beside it"},
		{"name ..", "FILE \"..\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n", {}, "",
		 "the cue sheet's file '..' is not a name beside it"},
		{"name with a backslash", "FILE \"C:\\game.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n", {}, "",
		 "is not a name beside it"},
		{"data track in a sound file", "FILE \"game.wav\" WAVE\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n",
		 {{"game.wav", mode1}}, "", "the cue sheet's data track lies in 'game.wav', a WAVE file"},
		{"no INDEX 01", "FILE \"game.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 00 00:00:00\n", {{"game.bin", mode1}}, "",
		 "the cue sheet's track 1 has no INDEX 01"},
		{"tracks out of order",
		 "FILE \"game.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:05\nTRACK 02 AUDIO\nINDEX 01 00:00:02\n",
		 {{"game.bin", mode1}}, "", "the cue sheet's tracks in 'game.bin' are out of order"},
		{"file shorter than the track's start", "FILE \"game.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:01:00\n",
		 {{"game.bin", mode1}}, "", "the data track in 'game.bin' holds no whole sector"},
		{"seconds out of range", "FILE \"game.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:60:00\n",
		 {{"game.bin", mode1}}, "", "line 3 of the cue sheet cannot be read: 'INDEX 01 00:60:00'"},
		{"TRACK before FILE", "TRACK 01 MODE1/2352\nFILE \"game.bin\" BINARY\n", {{"game.bin", mode1}}, "",
		 "the cue sheet's TRACK 01 comes before any FILE"},
		{"plain text", "This is a readme.\nNothing to see.\n", {}, "", "not a cue sheet"},
		{"binary bytes", std::string("FILE\0\x01\x02", 7), {}, "", "not a cue sheet"},
		{"too large", kPlainSheet + std::string(64 * 1024, ' '), {{"game.bin", mode1}}, "",
		 "not a cue sheet (larger than 64 KiB)"},
	};
}

TEST(CueSheetTest, OpensTheFirstDataTrackOrSaysWhyNot) {
	for (const CueCase &c : cueCases()) {
		// Puts the case's name into each failure message, as all cases share the same checks.
		SCOPED_TRACE(c.name);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		tree.file("disc/game.cue", c.cue);
		// Files are laid exactly where the sheet's name points, even "sub/game.bin", so that case
		// is refused for its name and not because the file is absent.
		for (const auto &file : c.files)
			tree.file("disc/" + file.first, file.second);
		Common::String failure;
		// The returned stream belongs to the caller; it is null when the sheet is refused, and
		// failure then holds the reason.
		std::unique_ptr<Common::SeekableReadStream> image(
			Common::openCueImage(Common::FSNode(Common::String(tree.path("disc/game.cue"))), failure));
		if (c.failure.empty()) {
			// A case that fails to open ends the whole test here, since the checks below
			// dereference the stream.
			ASSERT_TRUE(image) << failure.c_str();
			EXPECT_EQ(c.expected.size(), size_t(image->size()));
			// Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary
			// data.
			EXPECT_TRUE(readWhole(*image) == c.expected);
			EXPECT_FALSE(image->err());
		} else {
			EXPECT_FALSE(image);
			EXPECT_NE(std::string::npos, failure.std().find(c.failure)) << failure.c_str();
		}
	}
}

TEST(CueSheetTest, FindsItsFileInTheDirectoryOfTheSheetOnly) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("a/game.cue", kPlainSheet);
	// Two decoys: a good image one directory above the sheet, and beside the sheet a directory
	// with the right name. Neither may be taken, so the file counts as missing.
	tree.file("game.bin", sectors("MODE1/2352", 0, 2));
	tree.dir("a/game.bin");
	Common::String failure;
	std::unique_ptr<Common::SeekableReadStream> image(
		Common::openCueImage(Common::FSNode(Common::String(tree.path("a/game.cue"))), failure));
	EXPECT_FALSE(image);
	EXPECT_EQ("the cue sheet's file 'game.bin' is missing", failure.std());

	// An exact name is taken before one that differs in case.
	tree.file("b/game.cue", kPlainSheet);
	// The two files differ in content and length, sectors 0 to 1 against 5 to 7, so the data read
	// tells which one was opened.
	tree.file("b/GAME.BIN", sectors("MODE1/2352", 0, 2));
	tree.file("b/game.bin", sectors("MODE1/2352", 5, 3));
	image.reset(Common::openCueImage(Common::FSNode(Common::String(tree.path("b/game.cue"))), failure));
	ASSERT_TRUE(image) << failure.c_str();
	EXPECT_TRUE(readWhole(*image) == userBytes(5, 3));
}

TEST(CueSheetTest, ASheetThatIsNoFileIsRefused) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// A directory with a sheet's name and a path that does not exist must give the same message.
	tree.dir("game.cue");
	Common::String failure;
	EXPECT_FALSE(Common::openCueImage(Common::FSNode(Common::String(tree.path("game.cue"))), failure));
	EXPECT_EQ("cannot read the cue sheet", failure.std());
	EXPECT_FALSE(Common::openCueImage(Common::FSNode(Common::String(tree.path("none.cue"))), failure));
	EXPECT_EQ("cannot read the cue sheet", failure.std());
}

} // namespace
