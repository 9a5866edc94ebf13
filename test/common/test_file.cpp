/*
 * Opens and reads files through File, and through PosixReadStream directly, against a small tree
 * on disk that FileTest writes before each test body. The bodies open files by node, path,
 * ready-made stream or archive, and contentsOf and expectClosed judge the outcome. The stream
 * tests use a generated file of 100000 bytes and compare what they read with the string it was
 * written from, so a wrong offset or length shows in the data.
 */
#include "common/archive.h"
#include "common/file.h"
#include "common/memstream.h"
#include "common/posix-read-stream.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using Common::File;
using Common::FSNode;
using Common::Path;

// The file must be open: a closed one reports size -1, which as a size_t would ask for an
// impossibly long string. Shrinking to the count that read() returned makes a short read show as a
// mismatch.
std::string contentsOf(File &file) {
	std::string out(static_cast<size_t>(file.size()), '\0');
	file.seek(0);
	out.resize(file.read(out.data(), static_cast<uint32_t>(out.size())));
	return out;
}

void expectClosed(File &file) {
	EXPECT_FALSE(file.isOpen());
	char c;
	EXPECT_EQ(0u, file.read(&c, 1));
	EXPECT_EQ(-1, file.size());
	EXPECT_EQ(-1, file.pos());
	EXPECT_FALSE(file.seek(0));
	EXPECT_TRUE(file.eos());
	EXPECT_TRUE(file.err());
}

class FileTest : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		tree.file("game/Data.Bin", "0123456789");
		tree.file("game/other.txt", "other");
	}
	TempTree tree;
};

TEST_F(FileTest, OpensByNodeAndPath) {
	File file;
	ASSERT_TRUE(file.open(FSNode(tree.path("game/Data.Bin"))));
	EXPECT_STREQ("Data.Bin", file.getName());
	EXPECT_EQ("0123456789", contentsOf(file));
	ASSERT_TRUE(file.open(Path(tree.path("game/other.txt").c_str()))) << "an absolute path";
	EXPECT_EQ("other", contentsOf(file));
	EXPECT_TRUE(File::exists(Path(tree.path("game/other.txt").c_str())));
	EXPECT_FALSE(File::exists(Path(tree.path("game").c_str()))) << "a directory";
}

TEST_F(FileTest, OpensRelativeToTheCurrentDirectory) {
	char *previous = ::getcwd(nullptr, 0);
	ASSERT_EQ(0, ::chdir(tree.root().c_str()));
	File file;
	// Both results are only stored here and judged once the old directory is back; an ASSERT that
	// left in between would keep the process in the temporary tree.
	bool opened = file.open("game/Data.Bin");
	bool exists = File::exists(Path("game/other.txt"));
	ASSERT_EQ(0, ::chdir(previous));
	std::free(previous);
	EXPECT_TRUE(opened);
	EXPECT_TRUE(exists);
}

TEST_F(FileTest, FailedOpenLeavesItClosed) {
	File file;
	expectClosed(file);
	ASSERT_TRUE(file.open(FSNode(tree.path("game/Data.Bin"))));
	// The file is still open on Data.Bin at this point, so this shows that a failed open also
	// drops the previous stream.
	EXPECT_FALSE(file.open(FSNode(tree.path("game/missing"))));
	expectClosed(file);
	EXPECT_FALSE(file.open(Path()));
	EXPECT_FALSE(file.open(FSNode(tree.path("game"))));
	EXPECT_FALSE(file.open(nullptr, "null stream"));
	expectClosed(file);
	EXPECT_FALSE(File::exists(Path(tree.path("game/missing").c_str())));
}

TEST_F(FileTest, ReopenAndClose) {
	File file;
	ASSERT_TRUE(file.open(FSNode(tree.path("game/Data.Bin"))));
	file.seek(4);
	ASSERT_TRUE(file.open(FSNode(tree.path("game/other.txt"))));
	EXPECT_EQ(0, file.pos());
	EXPECT_EQ(5, file.size());
	file.close();
	expectClosed(file);
}

TEST_F(FileTest, OpensFromStreamAndArchive) {
	uint8_t *data = static_cast<uint8_t *>(std::malloc(3));
	std::memcpy(data, "xyz", 3);
	File file;
	ASSERT_TRUE(file.open(new Common::MemoryReadStream(data, 3, Common::MemoryReadStream::YES), "memory"));
	EXPECT_STREQ("memory", file.getName());
	EXPECT_EQ("xyz", contentsOf(file));

	Common::FSDirectoryArchive archive(FSNode(tree.path("game")), 1, false);
	ASSERT_TRUE(file.open(Path("DATA.BIN"), archive));
	EXPECT_EQ(10, file.size());
	EXPECT_FALSE(file.open(Path("nothing"), archive));
	expectClosed(file);
}

// A window of the file reads as a file of its own, and its buffer never
// reaches past the window; a window past the file's end is clipped.
TEST_F(FileTest, AWindowOfTheFileReadsAsAFileOfItsOwn) {
	std::string data;
	for (int i = 0; i < 100000; ++i)
		data += static_cast<char>('a' + (i * 7) % 26);
	tree.file("big", data);
	struct Window {
		int64_t begin, length, size;
	};
	// With 100000 bytes in the file, the window of 100 at 99990 is cut to the 10 that remain, and
	// the one beginning at 200000 is empty, not an error.
	for (const Window window : {Window{10, 20, 20}, Window{40000, 50000, 50000}, Window{99990, 100, 10}, Window{200000, 5, 0}}) {
		std::unique_ptr<Common::PosixReadStream> stream(Common::PosixReadStream::open(tree.path("big")));
		ASSERT_NE(nullptr, stream);
		stream->restrictTo(window.begin, window.length);
		ASSERT_EQ(window.size, stream->size()) << window.begin;
		std::string got(static_cast<size_t>(window.size) + 10, '\0');
		EXPECT_EQ(static_cast<uint32_t>(window.size), stream->read(got.data(), static_cast<uint32_t>(got.size())));
		got.resize(static_cast<size_t>(window.size));
		// substr throws for a start beyond the string, so the 200000 window is pulled back to
		// 100000, where it yields an empty string.
		EXPECT_EQ(data.substr(std::min<size_t>(window.begin, data.size()), window.size), got) << window.begin;
		EXPECT_TRUE(stream->eos());
		EXPECT_FALSE(stream->seek(window.size + 1));
		if (window.size > 0) {
			ASSERT_TRUE(stream->seek(window.size - 1));
			EXPECT_EQ(static_cast<uint8_t>(data[window.begin + window.size - 1]), stream->readByte());
		}
	}
}

// Sizes around the stream's 32 KiB buffer: small reads, large reads that
// bypass it, and seeks that land inside and outside it.
TEST_F(FileTest, BufferedReadsMatchTheFile) {
	std::string data;
	for (int i = 0; i < 100000; ++i)
		data += static_cast<char>('a' + (i * 7) % 26);
	tree.file("big", data);
	std::unique_ptr<Common::PosixReadStream> stream(Common::PosixReadStream::open(tree.path("big")));
	ASSERT_NE(nullptr, stream);
	std::string got(data.size(), '\0');
	uint32_t offset = 0;
	// The first two reads leave the offset at 101, so the next 32767 bytes run to 32868, across
	// the 32768 mark. The six chunks sum to 72875 and leave 27125 for the read after the loop.
	for (uint32_t chunk : {1u, 100u, 32767u, 2u, 40000u, 5u}) {
		ASSERT_EQ(chunk, stream->read(&got[offset], chunk));
		offset += chunk;
	}
	// Asks for 100000 bytes although got has room for just 27125 more, so it relies on the stream
	// stopping at the end of the file.
	EXPECT_EQ(data.size() - offset, stream->read(&got[offset], 100000));
	EXPECT_TRUE(stream->eos());
	EXPECT_FALSE(stream->err());
	EXPECT_EQ(data, got);

	for (int64_t pos : {99999, 0, 32768, 32767, 65000}) {
		ASSERT_TRUE(stream->seek(pos));
		EXPECT_EQ(static_cast<uint8_t>(data[pos]), stream->readByte()) << pos;
	}
	EXPECT_FALSE(stream->seek(100001));
	EXPECT_TRUE(stream->seek(0, SEEK_END));
	EXPECT_EQ(0u, stream->read(&got[0], 1));
	EXPECT_TRUE(stream->eos());
}

TEST_F(FileTest, ReadLineOverAFile) {
	// The first line is longer than the 32768-byte buffer, so one fill cannot hold it. The lines
	// end in CR LF, a lone CR and the end of the file; a CR LF taken as two ends would make the
	// second line empty.
	std::string text = std::string(40000, 'x') + "\r\nsecond\rthird";
	tree.file("lines.txt", text);
	File file;
	ASSERT_TRUE(file.open(FSNode(tree.path("lines.txt"))));
	EXPECT_EQ(40000u, file.readLine().size());
	EXPECT_EQ("second", file.readLine());
	EXPECT_EQ("third", file.readLine());
	EXPECT_TRUE(file.eos());
}

} // namespace
