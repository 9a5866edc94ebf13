/*
 * Checks a stream that presents just the 2048 user bytes of each CD sector as one continuous run,
 * whatever surrounds them in the source. CountingSource plays the file underneath: it counts the
 * reads that reach it and can stop delivering at a chosen byte. Sector images and the user data
 * expected from them both come from CdImage, and readInChunks and readAt fetch what the stream
 * gives. The tests cover sector layouts, seeking, the number of source reads, truncated and
 * failing sources, and ownership of the source.
 */
#include "common/cd-sector-stream.h"
#include "common/memstream.h"

#include "common/cd_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Common::CdSectorStream;
using Common::SeekableReadStream;

// A source over the bytes that counts its reads and, past `failAt`, gives
// nothing more (a file that shrank or a failing disk).
class CountingSource : public SeekableReadStream {
public:
	// A negative failAt means the source never fails.
	explicit CountingSource(std::string bytes, int64_t failAt = -1) : _bytes(std::move(bytes)), _failAt(failAt) {}

	uint32_t read(void *dataPtr, uint32_t dataSize) override {
		++reads;
		const int64_t end = _failAt >= 0 ? std::min<int64_t>(_failAt, size()) : size();
		// The count is cut to what lies before the end or the failure point, and to 0 when the
		// position is already past it. With failAt at 4196, a read of 12288 bytes from 0 delivers
		// 4196 and sets the end mark.
		const int64_t count = std::max<int64_t>(0, std::min<int64_t>(dataSize, end - _pos));
		_bytes.copy(static_cast<char *>(dataPtr), size_t(count), size_t(_pos));
		_pos += count;
		_eos = count < dataSize;
		return uint32_t(count);
	}
	bool eos() const override { return _eos; }
	int64_t pos() const override { return _pos; }
	int64_t size() const override { return int64_t(_bytes.size()); }
	bool seek(int64_t offset, int whence) override {
		int64_t target;
		if (!computeSeekTarget(_pos, size(), offset, whence, target))
			return false;
		_pos = target;
		_eos = false;
		return true;
	}

	int reads = 0;

private:
	std::string _bytes;
	int64_t _failAt;
	int64_t _pos = 0;
	bool _eos = false;
};

// Stops at the first read that comes back short. When the length is a multiple of the chunk, one
// more read returning 0 is needed, so the stream has reached its end mark on return.
std::string readInChunks(SeekableReadStream &stream, uint32_t chunk) {
	std::string out, buffer(chunk, '\0');
	while (true) {
		const uint32_t got = stream.read(buffer.data(), chunk);
		out.append(buffer, 0, got);
		if (got < chunk)
			return out;
	}
}

std::string readAt(SeekableReadStream &stream, int64_t offset, uint32_t length) {
	std::string out(length, '\0');
	// The text takes the place of the data, so a refused seek shows up in the caller's comparison.
	if (!stream.seek(offset, SEEK_SET))
		return "seek failed";
	out.resize(stream.read(out.data(), length));
	return out;
}

struct Layout {
	const char *mode;
	uint32_t sectorSize;
	uint32_t userOffset;
};

// User data starts after 16 bytes of sync and header in raw MODE1, and after 8 more of subheader
// in raw MODE2. The 2336-byte form has the subheader but no sync and header, hence 8.
const Layout kLayouts[] = {
	{"MODE1/2048", 2048, 0},
	{"MODE1/2352", 2352, 16},
	{"MODE2/2336", 2336, 8},
	{"MODE2/2352", 2352, 24},
};

TEST(CdSectorStreamTest, ReadsEveryLayoutsUserDataInAnyChunkSize) {
	const int64_t count = 40;
	const std::string expected = CdImage::userBytes(0, count);
	for (const Layout &layout : kLayouts) {
		// One byte, less than a sector, exactly one, more than two, and more than the whole 81920
		// bytes.
		for (uint32_t chunk : {1u, 1000u, 2048u, 5000u, 100000u}) {
			SCOPED_TRACE(std::string(layout.mode) + " in chunks of " + std::to_string(chunk));
			CountingSource source(CdImage::sectors(layout.mode, 0, count));
			// The source stays the caller's unless CdSectorStream::YES is passed, so it is
			// declared first and outlives the stream.
			CdSectorStream stream(&source, 0, count, layout.sectorSize, layout.userOffset);
			EXPECT_EQ(count * 2048, stream.size());
			EXPECT_EQ(expected, readInChunks(stream, chunk));
			EXPECT_TRUE(stream.eos());
			EXPECT_FALSE(stream.err());
		}
	}
}

TEST(CdSectorStreamTest, SeeksAndReadsAcrossSectorBoundaries) {
	const std::string expected = CdImage::userBytes(3, 5);
	// Two sectors of something else before the track: the stream begins at the third.
	CountingSource source(std::string(2 * 2352, 'x') + CdImage::sectors("MODE1/2352", 0, 8));
	// The start is a byte offset in the source: 5 * 2352 = 11760, which skips two foreign sectors
	// and three of the track. Stream position 0 is thus the first user byte of sector 3.
	CdSectorStream stream(&source, 2 * 2352 + 3 * 2352, 5, 2352, 16);
	ASSERT_EQ(5 * 2048, stream.size());
	// Takes the last 8 bytes of one sector and the first 12 of the next; the following reads cross
	// a boundary by one byte each side and span four sectors.
	EXPECT_EQ(expected.substr(2040, 20), readAt(stream, 2040, 20));
	EXPECT_EQ(2060, stream.pos());
	EXPECT_EQ(expected.substr(2048 * 4 - 1, 2), readAt(stream, 2048 * 4 - 1, 2));
	EXPECT_EQ(expected.substr(100, 3 * 2048), readAt(stream, 100, 3 * 2048));
	EXPECT_EQ(expected.substr(0, 10), readAt(stream, 0, 10));

	ASSERT_TRUE(stream.seek(-10, SEEK_END));
	std::string tail(20, '\0');
	EXPECT_EQ(10u, stream.read(tail.data(), 20));
	EXPECT_EQ(expected.substr(expected.size() - 10), tail.substr(0, 10));
	EXPECT_TRUE(stream.eos());
	// From the end at 10240 this goes back to 8192, and a successful seek has to clear the end
	// mark.
	ASSERT_TRUE(stream.seek(-2048, SEEK_CUR));
	EXPECT_FALSE(stream.eos());
	EXPECT_EQ(4 * 2048, stream.pos());

	EXPECT_FALSE(stream.seek(stream.size() + 1, SEEK_SET));
	EXPECT_FALSE(stream.seek(-1, SEEK_SET));
	// Seeking to the end itself is allowed, one past it is not. Reading there gives 0 bytes and
	// the end mark, which is not an error.
	EXPECT_TRUE(stream.seek(0, SEEK_END));
	char byte;
	EXPECT_EQ(0u, stream.read(&byte, 1));
	EXPECT_TRUE(stream.eos());
	EXPECT_FALSE(stream.err());
}

TEST(CdSectorStreamTest, ReadsTheSourceOncePerRunOfSectors) {
	const int64_t count = 100;
	CountingSource source(CdImage::sectors("MODE1/2352", 0, count));
	CdSectorStream stream(&source, 0, count, 2352, 16);

	std::string all(count * 2048, '\0');
	EXPECT_EQ(all.size(), stream.read(all.data(), uint32_t(all.size())));
	EXPECT_EQ(CdImage::userBytes(0, count), all);
	// The number of buffer fills rounded up, since raw sectors pass through a buffer of
	// kBufferSectors.
	EXPECT_EQ(int((count + CdSectorStream::kBufferSectors - 1) / CdSectorStream::kBufferSectors), source.reads);

	// Small reads inside the sectors last fetched come from them.
	source.reads = 0;
	ASSERT_TRUE(stream.seek(2048 * 50, SEEK_SET));
	for (int i = 0; i < 2048; ++i)
		stream.readByte();
	EXPECT_EQ(1, source.reads);

	// Sectors of 2048 bytes have nothing to strip, so one large request is expected to reach the
	// source as a single read.
	CountingSource cooked(CdImage::sectors("MODE1/2048", 0, count));
	CdSectorStream cookedStream(&cooked, 0, count, 2048, 0);
	EXPECT_EQ(all.size(), cookedStream.read(all.data(), uint32_t(all.size())));
	EXPECT_EQ(1, cooked.reads);
}

TEST(CdSectorStreamTest, LeavesOutAPartialLastSector) {
	CountingSource source(CdImage::sectors("MODE2/2352", 0, 4) + std::string(2000, 'p'));
	// Ten sectors are asked for, but the source holds four and 2000 bytes of a fifth, too few for
	// 2352. The size shrinks to the whole sectors.
	CdSectorStream stream(&source, 0, 10, 2352, 24);
	EXPECT_EQ(4 * 2048, stream.size());
	EXPECT_EQ(CdImage::userBytes(0, 4), readInChunks(stream, 3000));
	EXPECT_FALSE(stream.err());

	CountingSource tooShort(std::string(100, 'p'));
	CdSectorStream empty(&tooShort, 0, 10, 2352, 16);
	EXPECT_EQ(0, empty.size());
	CdSectorStream beyond(&tooShort, 5000, 10, 2352, 16);
	EXPECT_EQ(0, beyond.size());
}

TEST(CdSectorStreamTest, ASourceThatFailsMidwayGivesTheSectorsBeforeAndAnError) {
	// One layout without framing and one raw, as the two fetch from the source differently.
	for (const Layout &layout : {kLayouts[0], kLayouts[1]}) {
		SCOPED_TRACE(layout.mode);
		// The source stops 100 bytes into the third sector, so sectors 0 and 1 are the ones that
		// arrive whole.
		CountingSource source(CdImage::sectors(layout.mode, 0, 6), 2 * layout.sectorSize + 100);
		CdSectorStream stream(&source, 0, 6, layout.sectorSize, layout.userOffset);
		const std::string got = readInChunks(stream, 6 * 2048);
		EXPECT_TRUE(stream.eos());
		EXPECT_TRUE(stream.err());
		EXPECT_EQ(CdImage::userBytes(0, 2), got.substr(0, 2 * 2048));
		// Clearing the error makes the stream usable again for sectors before the failure point.
		stream.clearErr();
		EXPECT_FALSE(stream.err());
		EXPECT_EQ(CdImage::userBytes(1, 1), readAt(stream, 2048, 2048));
	}
}

TEST(CdSectorStreamTest, DeletesAnOwnedSource) {
	bool deleted = false;
	struct Watched : CountingSource {
		explicit Watched(bool &flag) : CountingSource(CdImage::sectors("MODE1/2352", 0, 1)), _flag(flag) {}
		~Watched() override { _flag = true; }
		bool &_flag;
	};
	{
		// Ownership passes with YES, so the source is not deleted here; its destructor sets the
		// flag.
		CdSectorStream stream(new Watched(deleted), 0, 1, 2352, 16, CdSectorStream::YES);
		EXPECT_EQ(CdImage::userBytes(0, 1), readInChunks(stream, 4096));
	}
	EXPECT_TRUE(deleted);
}

} // namespace
