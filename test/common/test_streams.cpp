/*
 * Checks the stream classes over memory: reading, seeking, integers in both byte orders, lines and
 * strings, bounded writing and windows into a parent stream. The reading tests take their source
 * from streamOf, whose stream owns its bytes, and readAll drains what is left of a stream. A read
 * cut short by the end sets the end flag, and a successful seek clears it.
 */
#include "common/memstream.h"
#include "common/substream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Common::MemoryReadStream;
using Common::SeekableReadStream;
using Common::SeekableSubReadStream;

// A stream over a copy of the text, so tests need not keep buffers alive.
std::unique_ptr<MemoryReadStream> streamOf(const std::string &text) {
	// One byte extra keeps the request above zero for empty text, where malloc may return null.
	// YES hands the block over to the stream.
	uint8_t *copy = static_cast<uint8_t *>(std::malloc(text.size() + 1));
	std::memcpy(copy, text.data(), text.size());
	return std::make_unique<MemoryReadStream>(copy, static_cast<uint32_t>(text.size()), MemoryReadStream::YES);
}

std::string readAll(SeekableReadStream &stream) {
	std::string out;
	char c;
	while (stream.read(&c, 1) == 1)
		out += c;
	return out;
}

TEST(MemoryReadStreamTest, ShortReadAtTheEndSetsEos) {
	auto stream = streamOf("abcdef");
	char buf[8] = {};
	EXPECT_EQ(4u, stream->read(buf, 4));
	EXPECT_FALSE(stream->eos());
	EXPECT_EQ(2u, stream->read(buf, 4));
	EXPECT_TRUE(stream->eos());
	EXPECT_EQ(6, stream->pos());
	EXPECT_TRUE(stream->seek(0));
	EXPECT_FALSE(stream->eos()) << "a successful seek clears the end flag";
}

TEST(MemoryReadStreamTest, Seeks) {
	struct Case { int64_t start; int64_t offset; int whence; bool ok; int64_t pos; };
	// Adding 4 and INT64_MAX would overflow a signed 64-bit value, so the range has to be checked
	// without forming that sum.
	const Case cases[] = {
		{0, 3, SEEK_SET, true, 3},
		{2, 3, SEEK_CUR, true, 5},
		{2, -2, SEEK_CUR, true, 0},
		{0, -1, SEEK_END, true, 5},
		{0, 6, SEEK_SET, true, 6},   // the very end is a valid position
		{4, 7, SEEK_SET, false, 4},  // past the end: refused, position kept
		{4, -5, SEEK_CUR, false, 4},
		{4, 1, SEEK_END, false, 4},
		{4, INT64_MAX, SEEK_CUR, false, 4},
		{4, INT64_MIN, SEEK_END, false, 4},
		{4, 0, 7, false, 4},         // unknown whence
	};
	for (const Case &c : cases) {
		auto stream = streamOf("abcdef");
		stream->seek(c.start);
		EXPECT_EQ(c.ok, stream->seek(c.offset, c.whence)) << c.offset << " from " << c.whence;
		EXPECT_EQ(c.pos, stream->pos()) << c.offset << " from " << c.whence;
	}
}

TEST(ReadStreamTest, IntegerReaders) {
	auto stream = streamOf(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\xFF\xFE", 10));
	EXPECT_EQ(0x0201u, stream->readUint16LE());
	// The comma runs the seek before the read. Bytes 2 to 5 are taken, which leaves the position
	// at 6 for the next two bytes.
	EXPECT_EQ(0x03040506u, (stream->seek(2), stream->readUint32BE()));
	EXPECT_EQ(0x0807u, stream->readUint16LE());
	EXPECT_EQ(-2, (stream->seek(8), stream->readSint16BE()));
	stream->seek(0);
	EXPECT_EQ(0x0807060504030201ull, stream->readUint64LE());
	stream->seek(9);
	// Only FE is left. As the lowest byte of a little-endian number it gives 0x000000FE, with
	// zeros for the other three.
	EXPECT_EQ(0xFEu, stream->readUint32LE()) << "missing bytes read as 0";
	EXPECT_TRUE(stream->eos());
	EXPECT_EQ(0u, stream->readByte());
}

TEST(WriteStreamTest, IntegerWriters) {
	uint8_t buf[12] = {};
	Common::MemoryWriteStream out(buf, sizeof(buf));
	out.writeUint16LE(0x0102);
	out.writeUint16BE(0x0304);
	out.writeUint32LE(0x05060708);
	out.writeUint32BE(0x090A0B0C);
	const uint8_t expected[12] = {0x02, 0x01, 0x03, 0x04, 0x08, 0x07, 0x06, 0x05, 0x09, 0x0A, 0x0B, 0x0C};
	EXPECT_EQ(0, std::memcmp(expected, buf, sizeof(buf)));
	EXPECT_FALSE(out.err());
}

TEST(WriteStreamTest, WriteThatDoesNotFitIsCutShort) {
	uint8_t buf[6];
	std::memset(buf, '.', sizeof(buf));
	// The stream is given 4 of the 6 bytes; the two dots after them would show a write past its
	// end. After abc one place is left, so of def only d is stored and the error flag is set.
	Common::MemoryWriteStream out(buf, 4);
	EXPECT_EQ(3u, out.write("abc", 3));
	EXPECT_FALSE(out.err());
	EXPECT_EQ(1u, out.write("def", 3));
	EXPECT_TRUE(out.err());
	EXPECT_EQ(0u, out.write("g", 1));
	EXPECT_EQ(0, std::memcmp("abcd..", buf, 6)) << "nothing beyond the block is touched";
	EXPECT_EQ(4, out.pos());
	EXPECT_FALSE(out.seek(5));
	EXPECT_TRUE(out.seek(1));
	out.clearErr();
	EXPECT_EQ(1u, out.write("X", 1));
	EXPECT_FALSE(out.err());
}

TEST(ReadStreamTest, ReadLine) {
	struct Case { const char *text; bool handleCR; std::vector<std::string> lines; };
	const Case cases[] = {
		{"one\ntwo\n", true, {"one", "two"}},
		{"one\r\ntwo\r\n", true, {"one", "two"}},
		{"one\rtwo\r", true, {"one", "two"}},
		{"one\n\ntwo", true, {"one", "", "two"}},  // empty line; final line without end
		{"one\r\rtwo", true, {"one", "", "two"}},
		{"one\r\ntwo", false, {"one\r", "two"}},    // only LF ends a line
	};
	for (const Case &c : cases) {
		auto stream = streamOf(c.text);
		std::vector<std::string> lines;
		while (!stream->eos() && lines.size() < 10) {
			Common::String line = stream->readLine(c.handleCR);
			// After a final line end one more call can find nothing but the end, which is no line.
			// An empty line within the text comes without the end flag and is kept.
			if (stream->eos() && line.empty())
				break;
			lines.push_back(line.c_str());
		}
		EXPECT_EQ(c.lines, lines) << c.text;
	}
}

TEST(ReadStreamTest, ReadLineIntoBuffer) {
	auto stream = streamOf("ab\r\ncdefgh\rlast");
	// Room for four characters and the terminator. The CR LF pair comes back as a single LF, and
	// cdefgh is split into cdef and gh.
	char buf[5];
	EXPECT_STREQ("ab\n", stream->readLine(buf, sizeof(buf)));
	EXPECT_STREQ("cdef", stream->readLine(buf, sizeof(buf))) << "cut at the buffer";
	EXPECT_STREQ("gh\n", stream->readLine(buf, sizeof(buf))) << "the rest of the line follows";
	EXPECT_STREQ("last", stream->readLine(buf, sizeof(buf)));
	EXPECT_EQ(nullptr, stream->readLine(buf, sizeof(buf)));
	EXPECT_EQ(nullptr, stream->readLine(buf, 1));
	EXPECT_STREQ("", buf);
}

TEST(ReadStreamTest, ReadString) {
	// The explicit length keeps the text after the embedded zero. A terminator is consumed but not
	// returned, and the limit of 2 stops right after "of", leaving the space for the next call.
	auto stream = streamOf(std::string("name\0rest;of it", 15));
	EXPECT_EQ("name", stream->readString());
	EXPECT_EQ("rest", stream->readString(';'));
	EXPECT_EQ("of", stream->readString(';', 2));
	EXPECT_EQ(" it", stream->readString());
	EXPECT_TRUE(stream->eos());
}

TEST(ReadStreamTest, ReadStreamCopiesTheNextBytes) {
	auto stream = streamOf("0123456789");
	stream->seek(2);
	std::unique_ptr<SeekableReadStream> part(stream->readStream(3));
	stream->seek(0);
	EXPECT_EQ("234", readAll(*part)) << "a copy: independent of the source";
	stream->seek(8);
	std::unique_ptr<SeekableReadStream> tail(stream->readStream(0x7FFFFFFF));
	EXPECT_EQ(2, tail->size()) << "fewer bytes at the end";
	std::unique_ptr<SeekableReadStream> none(stream->readStream(5));
	ASSERT_NE(nullptr, none);
	EXPECT_EQ(0, none->size());
}

TEST(SubReadStreamTest, WindowOfTheParent) {
	auto parent = streamOf("0123456789");
	SeekableSubReadStream window(parent.get(), 3, 7);
	EXPECT_EQ(4, window.size());
	EXPECT_EQ(0, window.pos());
	EXPECT_EQ("3456", readAll(window));
	EXPECT_TRUE(window.eos());
	EXPECT_TRUE(window.seek(-1, SEEK_END));
	EXPECT_EQ('6', window.readByte());
	EXPECT_TRUE(window.seek(1));
	EXPECT_EQ(1, window.pos());
	EXPECT_FALSE(window.seek(5)) << "beyond the window";
	EXPECT_EQ(1, window.pos());
	parent->seek(0);
	// The parent now stands at 0, so the window has to move it to 3 + 1 before reading.
	EXPECT_EQ('4', window.readByte()) << "the window keeps its own cursor";
}

TEST(SubReadStreamTest, WindowIsClippedToTheParent) {
	struct Case { int64_t begin; int64_t end; int64_t size; };
	// Both limits are clipped to 0..10: 8..100 leaves 8..10, two bytes, and -5..3 leaves three. A
	// start beyond the end of the parent or after the window's own end gives an empty window.
	const Case cases[] = {{8, 100, 2}, {-5, 3, 3}, {20, 30, 0}, {6, 2, 0}};
	for (const Case &c : cases) {
		auto parent = streamOf("0123456789");
		SeekableSubReadStream window(parent.get(), c.begin, c.end);
		EXPECT_EQ(c.size, window.size()) << c.begin << ".." << c.end;
		EXPECT_EQ(static_cast<size_t>(c.size), readAll(window).size());
	}
}

TEST(SubReadStreamTest, DisposesOfItsParent) {
	auto parent = streamOf("abc");
	// Leak checkers see a double free or a leak if ownership goes wrong.
	auto *window = new SeekableSubReadStream(parent.release(), 1, 3, SeekableSubReadStream::YES);
	EXPECT_EQ("bc", readAll(*window));
	// Frees the parent too; release() above gave up the test's own claim, which would otherwise
	// delete it twice.
	delete window;
}

} // namespace
