/*
 * Tests ScummFile and ScummSteamFile on files written to a temporary directory. Helpers build a
 * bundle in memory, with an eight-byte header, the member bytes and a directory of 40-byte
 * entries; a fixture writes it to disk and opens it, and the tests select a member and check size,
 * position, end flag and bytes. The last tests find an executable through SearchMan and read an
 * index file out of its middle. Failed assertions in the tested code are caught as text by
 * errorOf.
 */
#include "common/archive.h"
#include "common/textconsole.h"
#include "engines/scumm/file.h"

#include "common/temp_tree.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Scumm::ScummFile;
using Scumm::ScummSteamFile;

std::string be32(uint32_t value) {
	std::string out(4, '\0');
	for (int i = 0; i < 4; ++i)
		out[i] = char(value >> (24 - 8 * i));
	return out;
}

// Four bytes of offset, four of length and 32 of name make up the 40. resize pads a short name
// with zeros and would cut one longer than 32 characters.
std::string directoryEntry(uint32_t offset, uint32_t length, const std::string &name) {
	std::string entry = be32(offset) + be32(length) + name;
	entry.resize(40, '\0');
	return entry;
}

struct Member {
	std::string name;
	std::string bytes;
};

// Header, the members one after another, then the directory.
std::string bundle(const std::vector<Member> &members) {
	std::string data;
	std::string directory;
	// The header takes eight bytes, so the first member starts at 8. With two members of 4 bytes
	// the offsets are 8 and 12, and the directory is written at 16 with a length of 80.
	uint32_t offset = 8;
	for (const Member &member : members) {
		data += member.bytes;
		directory += directoryEntry(offset, uint32_t(member.bytes.size()), member.name);
		offset += uint32_t(member.bytes.size());
	}
	return be32(offset) + be32(uint32_t(directory.size())) + data + directory;
}

// The text of an `error` raised by the call, or "" when none was.
std::string errorOf(const std::function<void()> &call) {
	Common::String message;
	return Common::callGuarded(call, message) ? std::string() : std::string(message.c_str());
}

// A request larger than what is left is cut down to the count read returns, so tests ask for too
// much to see where delivery stops.
std::string readAll(Common::SeekableReadStream &stream, uint32_t request) {
	std::string out(request, '\0');
	out.resize(stream.read(out.data(), request));
	return out;
}

class ScummFileBundle : public ::testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(tree.valid()); }

	// Writes the contents and opens them as a plain file.
	void openWith(const std::string &contents) {
		tree.file("bundle.la0", contents);
		// An ASSERT in a helper leaves only the helper, so the test itself goes on after a failed
		// open.
		ASSERT_TRUE(file.open(Common::Path(tree.path("bundle.la0").c_str())));
	}

	TempTree tree;
	ScummFile file;
};

// Must match the asserted condition in the seek code character for character, since the test looks
// for it inside the error message.
const char kSeekAssertion[] = "(int32)_subFileStart <= offs && offs <= (int32)(_subFileStart + _subFileLen)";

TEST_F(ScummFileBundle, FindsEitherMemberIgnoringCase) {
	openWith(bundle({{"FIRST.DAT", "0123456789"}, {"second.bin", "abcde"}}));
	struct Case {
		const char *request;
		std::string bytes;
	};
	for (const Case &c : {Case{"first.dat", "0123456789"}, Case{"FIRST.DAT", "0123456789"},
	                      Case{"Second.Bin", "abcde"}, Case{"SECOND.BIN", "abcde"}}) {
		SCOPED_TRACE(c.request);
		ASSERT_TRUE(file.openSubFile(c.request));
		EXPECT_EQ(int64_t(c.bytes.size()), file.size());
		EXPECT_EQ(0, file.pos());
		EXPECT_EQ(c.bytes, readAll(file, 100)) << "nothing beyond the member is delivered";
	}
}

TEST_F(ScummFileBundle, NameOfThirtyTwoCharactersHasNoTerminator) {
	// The name fills its 32-byte field, so no padding follows it and its end shows only from the
	// width of the field.
	const std::string longName(32, 'N');
	openWith(bundle({{longName, "long"}, {"AFTER", "x"}}));
	ASSERT_TRUE(file.openSubFile(longName.c_str()));
	EXPECT_EQ("long", readAll(file, 10));
}

TEST_F(ScummFileBundle, MalformedOrForeignDirectoriesFindNothing) {
	const std::string fourMembers = std::string(400, 'm');
	struct Case {
		const char *what;
		std::string contents;
	};
	// In the two wrapping rows 0xFFFFFFF0 + 40 is 24 in 32 bits and 0xFFFFFFFF + 2 is 1, both
	// inside the 48-byte file, so the sums have to be judged without wrapping. Behind the unnamed
	// entry the one for A is valid in itself and is still not found. The last row has AA, so a
	// mere prefix must not match.
	const std::vector<Case> cases = {
	    {"shorter than the header", "LF"},
	    {"foreign text", "This is a plain text file and no bundle at all.\n"},
	    {"empty directory", be32(8) + be32(0) + fourMembers},
	    {"directory length not a multiple of 40", be32(8) + be32(41) + fourMembers},
	    {"directory beyond the file", be32(8) + be32(40) + directoryEntry(8, 4, "A").substr(0, 20)},
	    {"directory end wraps around 32 bits", be32(0xFFFFFFF0u) + be32(40) + directoryEntry(8, 4, "A")},
	    {"member beyond the file", be32(8) + be32(40) + directoryEntry(8, 1000, "A")},
	    {"member end wraps around 32 bits", be32(8) + be32(40) + directoryEntry(0xFFFFFFFFu, 2, "A")},
	    {"unnamed entry before the member", be32(8) + be32(80) + directoryEntry(8, 4, "") + directoryEntry(8, 4, "A")},
	    {"no entry of that name", bundle({{"B", "bbbb"}, {"AA", "aaaa"}})},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		openWith(c.contents);
		// Starts as true, so the check below passes only if openSubFile really returned false.
		bool found = true;
		EXPECT_EQ("", errorOf([&] { found = file.openSubFile("a"); }));
		EXPECT_FALSE(found);
		EXPECT_EQ(int64_t(c.contents.size()), file.size()) << "the whole file stays selected";
	}
}

TEST_F(ScummFileBundle, ReadingPastTheMemberEndShortensAndEndsIt) {
	openWith(bundle({{"DATA", "0123456789abcdefghij"}, {"NEXT", "not to be read"}}));
	ASSERT_TRUE(file.openSubFile("data"));
	ASSERT_TRUE(file.seek(10, SEEK_SET));
	EXPECT_FALSE(file.eos());
	EXPECT_EQ("abcdefghij", readAll(file, 100));
	EXPECT_TRUE(file.eos());
	EXPECT_EQ(20, file.pos());
	ASSERT_TRUE(file.seek(0, SEEK_SET));
	EXPECT_FALSE(file.eos()) << "a successful seek clears the end";
	EXPECT_EQ("0123456789abcdefghij", readAll(file, 20));
	EXPECT_FALSE(file.eos()) << "reading exactly to the end does not pass it";
}

TEST_F(ScummFileBundle, SeeksAreRelativeToTheMember) {
	openWith(bundle({{"PAD", "padding"}, {"DATA", "0123456789"}}));
	ASSERT_TRUE(file.openSubFile("DATA"));
	struct Case {
		int64_t offset;
		int whence;
		int64_t pos;
	};
	// The rows build on each other, as SEEK_CUR starts from the position the row before left: 4,
	// then 4 + 2 = 6, then 6 - 6 = 0.
	for (const Case &c : {Case{4, SEEK_SET, 4}, Case{2, SEEK_CUR, 6}, Case{-6, SEEK_CUR, 0}, Case{-3, SEEK_END, 7},
	                      Case{0, SEEK_END, 10}, Case{-10, SEEK_END, 0}}) {
		SCOPED_TRACE(testing::Message() << c.offset << " whence " << c.whence);
		ASSERT_TRUE(file.seek(c.offset, c.whence));
		EXPECT_EQ(c.pos, file.pos());
	}
	ASSERT_TRUE(file.seek(3, SEEK_SET));
	// The member begins at file offset 15, after the header and PAD, so reading 345 shows that 3
	// was counted from there.
	EXPECT_EQ("345", readAll(file, 3));
}

TEST_F(ScummFileBundle, SeekingOutsideTheMemberIsAnAssertion) {
	openWith(bundle({{"PAD", "padding"}, {"DATA", "0123456789"}, {"TAIL", "tail"}}));
	ASSERT_TRUE(file.openSubFile("data"));
	struct Case {
		int64_t offset;
		int whence;
	};
	// Position 10, the end, is allowed, so 11 is the first offset refused. PAD and TAIL lie around
	// the member, so -1 and 11 would still be inside the file. From position 5, INT64_MAX gives a
	// sum that does not fit in 64 bits.
	for (const Case &c : {Case{-1, SEEK_SET}, Case{11, SEEK_SET}, Case{1, SEEK_END}, Case{-11, SEEK_END},
	                      Case{INT64_MAX, SEEK_CUR}, Case{INT64_MIN, SEEK_CUR}}) {
		SCOPED_TRACE(testing::Message() << c.offset << " whence " << c.whence);
		ASSERT_TRUE(file.seek(5, SEEK_SET));
		EXPECT_NE(std::string::npos, errorOf([&] { file.seek(c.offset, c.whence); }).find(kSeekAssertion));
		EXPECT_EQ(5, file.pos()) << "the position is kept";
	}
}

TEST_F(ScummFileBundle, MaskByteAppliesToMemberBytesNotToTheDirectory) {
	openWith(bundle({{"MASKED", std::string("\xFF\x00", 2)}}));
	// Set before the lookup on purpose: if the mask reached the directory, MASKED would not be
	// found.
	file.setMaskByte(0x55);
	ASSERT_TRUE(file.openSubFile("masked"));
	EXPECT_EQ(0, file.getMaskByte()) << "selecting a member clears the mask";
	file.setMaskByte(0xFF);
	EXPECT_EQ(std::string("\x00\xFF", 2), readAll(file, 2));
}

TEST_F(ScummFileBundle, EmptyMemberReadsAsEmptyFile) {
	openWith(bundle({{"BEFORE", "before"}, {"EMPTY", ""}, {"AFTER", "after"}}));
	ASSERT_TRUE(file.openSubFile("empty"));
	EXPECT_EQ(0, file.size());
	EXPECT_EQ(0, file.pos());
	EXPECT_EQ("", readAll(file, 10));
	EXPECT_TRUE(file.eos());
}

TEST_F(ScummFileBundle, SubfileRangeOfPlainFile) {
	std::string contents(2000, '\0');
	// The bytes repeat every 256, and offset 1000 holds 7000 mod 256 = 88 while offset 0 holds 0,
	// so data from the wrong place shows.
	for (size_t i = 0; i < contents.size(); ++i)
		contents[i] = char(i * 7);
	openWith(contents);
	file.setSubfileRange(1000, 50);
	EXPECT_EQ(0, file.pos());
	EXPECT_EQ(50, file.size());
	EXPECT_EQ(contents.substr(1000, 50), readAll(file, 60));

	file.resetSubfile();
	EXPECT_EQ(2000, file.size());
	EXPECT_EQ(0, file.pos());
	EXPECT_EQ(contents.substr(0, 4), readAll(file, 4));

	file.setSubfileRange(2000, 0);
	EXPECT_EQ(0, file.size()) << "a range may end at the file's end";
}

TEST_F(ScummFileBundle, RangesBeyondTheFileAndClosedFilesAreAssertions) {
	openWith(std::string(100, 'x'));
	// The start is checked first, then the sum: 90 passes the first check, and 90 + 11 = 101 fails
	// the second by one. 90 + INT32_MAX is more than a signed 32-bit value holds and must still be
	// refused.
	EXPECT_NE(std::string::npos, errorOf([&] { file.setSubfileRange(101, 0); }).find("`start <= fileSize'"));
	EXPECT_NE(std::string::npos, errorOf([&] { file.setSubfileRange(90, 11); }).find("`start + len <= fileSize'"));
	EXPECT_NE(std::string::npos, errorOf([&] { file.setSubfileRange(90, INT32_MAX); }).find("`start + len <= fileSize'"));
	file.close();
	EXPECT_NE(std::string::npos, errorOf([&] { file.openSubFile("A"); }).find("`isOpen()'"));
}

TEST_F(ScummFileBundle, ClosingForgetsTheMember) {
	openWith(bundle({{"DATA", "0123456789"}}));
	ASSERT_TRUE(file.openSubFile("DATA"));
	file.close();
	EXPECT_EQ(-1, file.size());
	EXPECT_EQ(-1, file.pos());
	EXPECT_TRUE(file.eos());
	EXPECT_EQ("", readAll(file, 4));
}

// The executable of a re-release with its index file at a byte range.
const Scumm::SteamIndexEntry kLastCrusade = {3, Common::kPlatformMacintosh, "%02d.LFL", "00.LFL", "The Last Crusade", 150368, 6295};

// The i / 251 term shifts the pattern every 251 bytes, so it does not repeat every 256 as i * 31
// alone would, and a wrong range is noticed.
std::string executableOf(size_t size) {
	std::string exe(size, '\0');
	for (size_t i = 0; i < size; ++i)
		exe[i] = char((i * 31 + i / 251) & 0xFF);
	return exe;
}

class ScummFileSteam : public ::testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(tree.valid()); }
	void TearDown() override { SearchMan.remove(kSearchName); }

	// Can run again within one test, so the earlier directory is taken out of SearchMan before the
	// files are replaced.
	void install(size_t exeSize) {
		SearchMan.remove(kSearchName);
		exe = executableOf(exeSize);
		tree.file("The Last Crusade", exe);
		tree.file("01.LFL", "room one");
		SearchMan.addDirectory(kSearchName, Common::FSNode(Common::String(tree.root().c_str())));
	}

	static constexpr const char *kSearchName = "scummfile-steam-test";
	TempTree tree;
	std::string exe;
};

TEST_F(ScummFileSteam, IndexIsServedFromTheExecutable) {
	install(160000);
	// No file called 00.LFL is written to the directory, so the bytes can only come from the
	// executable.
	for (const char *name : {"00.LFL", "00.lfl"}) {
		SCOPED_TRACE(name);
		ScummSteamFile file(kLastCrusade);
		ASSERT_TRUE(file.open(Common::Path(name)));
		EXPECT_EQ(6295, file.size());
		EXPECT_EQ(0, file.pos());
		EXPECT_EQ(exe.substr(150368, 6295), readAll(file, 10000));
		EXPECT_TRUE(file.eos());
	}
}

TEST_F(ScummFileSteam, OtherNamesOpenAsPlainFiles) {
	install(160000);
	ScummSteamFile file(kLastCrusade);
	ASSERT_TRUE(file.open(Common::Path("01.LFL")));
	EXPECT_EQ(8, file.size());
	EXPECT_EQ("room one", readAll(file, 100));
}

TEST_F(ScummFileSteam, ExecutableMustHoldTheWholeRange) {
	WarningLog log;
	std::vector<std::string> &warnings = log.warnings;
	struct Case {
		size_t exeSize;
		bool opens;
	};
	const size_t end = 150368 + 6295;
	// The range ends at 150368 + 6295 = 156663. A file one byte shorter, one that stops where the
	// range starts and one far shorter must all fail, each with exactly one warning.
	for (const Case &c : {Case{end, true}, Case{end - 1, false}, Case{150368, false}, Case{1000, false}}) {
		SCOPED_TRACE(c.exeSize);
		install(c.exeSize);
		warnings.clear();
		ScummSteamFile file(kLastCrusade);
		EXPECT_EQ(c.opens, file.open(Common::Path("00.LFL")));
		EXPECT_EQ(c.opens, file.isOpen());
		EXPECT_EQ(c.opens ? 0u : 1u, warnings.size());
		if (c.opens) {
			EXPECT_EQ(exe.substr(150368), readAll(file, 10000));
		}
	}
}

} // namespace
