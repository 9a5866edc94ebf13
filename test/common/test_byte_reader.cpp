/*
 * Checks reads of little- and big-endian fields that must never go past the end of their bytes.
 * One table of fields and offsets runs through three parameterized tests: a span read at an
 * offset, a stream read at an offset, and a span read from its cursor. Reads at an offset report
 * failure by their result and leave the output alone, while cursor reads give 0 and set a mark
 * that stays set. The separate tests after them cover seeking, copying, sub-spans, empty input and
 * a stream that delivers less than it claims.
 */
#include "common/byte-reader.h"

#include "common/memstream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using Common::ByteSpanReader;
using Common::StreamByteReader;

namespace {

// Six different bytes, so a wrong offset or byte order changes the value read. The last has its
// high bit set, which would show a sign extension in the wider fields.
const uint8_t kBytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x86};
// Two below the wrap: adding a width of 2 gives 0 and adding 4 gives 2. A check written as offset
// + width <= size would let both through.
const uint64_t kHuge = UINT64_MAX - 1;

enum class Field { kU8, kLE16, kLE32, kBE16, kBE32 };

struct FieldCase {
	const char *name;
	Field field;
	uint64_t offset;
	bool fits;
	uint32_t value;
};

// Offsets sit on both sides of the end at 6. A 32-bit field at 2 takes bytes 2 to 5 and fits; at 3
// it would need byte 6 and does not. Rows that do not fit carry the value 0, which the cursor test
// expects from such a read.
const FieldCase kFieldCases[] = {
	{"u8_first", Field::kU8, 0, true, 0x01},
	{"u8_last", Field::kU8, 5, true, 0x86},
	{"u8_at_end", Field::kU8, 6, false, 0},
	{"le16", Field::kLE16, 1, true, 0x0302},
	{"be16", Field::kBE16, 1, true, 0x0203},
	{"le16_ending_at_end", Field::kLE16, 4, true, 0x8605},
	{"be16_one_byte_past", Field::kBE16, 5, false, 0},
	{"le32", Field::kLE32, 0, true, 0x04030201},
	{"be32_high_bit", Field::kBE32, 2, true, 0x03040586},
	{"le32_ending_at_end", Field::kLE32, 2, true, 0x86050403},
	{"le32_one_byte_past", Field::kLE32, 3, false, 0},
	{"be32_past_end", Field::kBE32, 7, false, 0},
	// offset + width wraps around to a small number
	{"le16_huge_offset", Field::kLE16, kHuge, false, 0},
	{"be32_huge_offset", Field::kBE32, UINT64_MAX, false, 0},
};

// The untouched flag has meaning for failed reads alone: it compares the output with its marker.
struct Outcome {
	bool fits;
	uint32_t value;
	bool untouched;
};

// Reads one field into an output holding a marker, to see whether a failed
// read left it alone.
template<class Reader>
Outcome readField(Reader &reader, Field field, uint64_t offset) {
	// The type of the marker sets the width of the output, so each read gets a variable of exactly
	// its own type. The value is widened to 32 bits only for the comparison.
	const auto run = [](auto marker, auto read) {
		auto value = marker;
		const bool fits = read(value);
		return Outcome{fits, static_cast<uint32_t>(value), value == marker};
	};
	switch (field) {
	case Field::kU8: return run(uint8_t(0xA5), [&](uint8_t &v) { return reader.u8At(offset, v); });
	case Field::kLE16: return run(uint16_t(0xA5A5), [&](uint16_t &v) { return reader.le16At(offset, v); });
	case Field::kBE16: return run(uint16_t(0xA5A5), [&](uint16_t &v) { return reader.be16At(offset, v); });
	case Field::kLE32: return run(uint32_t(0xA5A5A5A5), [&](uint32_t &v) { return reader.le32At(offset, v); });
	case Field::kBE32: return run(uint32_t(0xA5A5A5A5), [&](uint32_t &v) { return reader.be32At(offset, v); });
	}
	return {};
}

// After a failed read the output still holds the marker and not the 0 of the table, so the value
// is compared only when the field fits.
void expectOutcome(const Outcome &got, const FieldCase &c) {
	EXPECT_EQ(got.fits, c.fits);
	if (c.fits)
		EXPECT_EQ(got.value, c.value);
	else
		EXPECT_TRUE(got.untouched);
}

// The cursor counterpart of readField. A returned 0 may be data or a failure, so callers have to
// look at outOfRange() as well.
uint32_t readNext(ByteSpanReader &reader, Field field) {
	switch (field) {
	case Field::kU8: return reader.readU8();
	case Field::kLE16: return reader.readLE16();
	case Field::kBE16: return reader.readBE16();
	case Field::kLE32: return reader.readLE32();
	case Field::kBE32: return reader.readBE32();
	}
	return 0;
}

class ByteReaderFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ByteReaderFields, SpanReadsAtOffsetOrLeavesTheOutputAlone) {
	const FieldCase &c = GetParam();
	const ByteSpanReader reader(kBytes);
	expectOutcome(readField(reader, c.field, c.offset), c);
}

TEST_P(ByteReaderFields, StreamReadsTheSameFields) {
	const FieldCase &c = GetParam();
	Common::MemoryReadStream stream(kBytes, sizeof(kBytes));
	StreamByteReader reader(stream);
	expectOutcome(readField(reader, c.field, c.offset), c);
}

// From the cursor, a field that does not fit gives 0, leaves the position
// where it was and marks the reader.
TEST_P(ByteReaderFields, CursorReadsOrMarksOutOfRange) {
	const FieldCase &c = GetParam();
	ByteSpanReader reader(kBytes);
	// Positions from 0 to 6 can be reached, the end included; u8_at_end therefore passes this test
	// and fails in the read below. Offsets 7 and the huge ones are already refused by seek, which
	// leaves the position at 0.
	if (c.offset > reader.size()) {
		EXPECT_FALSE(reader.seek(c.offset));
		EXPECT_TRUE(reader.outOfRange());
		EXPECT_EQ(reader.pos(), 0u);
		return;
	}
	ASSERT_TRUE(reader.seek(c.offset));
	EXPECT_EQ(readNext(reader, c.field), c.fits ? c.value : 0u);
	EXPECT_EQ(reader.outOfRange(), !c.fits);
	// A read that fits moves by its width, so le16 at 4 ends at 6; be16 at 5 does not fit and
	// stays at 5.
	const uint64_t width = c.field == Field::kU8 ? 1 : (c.field == Field::kLE16 || c.field == Field::kBE16) ? 2 : 4;
	EXPECT_EQ(reader.pos(), c.offset + (c.fits ? width : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteReaderFields, ::testing::ValuesIn(kFieldCases),
                         [](const ::testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

// The first read takes bytes 0 to 3. The second needs four more where two are left, so it gives 0
// and stays at 4, from where the 16-bit read still gets 05 86.
TEST(ByteSpanReader, OutOfRangeStaysSetAfterLaterReadsSucceed) {
	ByteSpanReader reader(kBytes);
	EXPECT_EQ(reader.readLE32(), 0x04030201u);
	EXPECT_EQ(reader.readLE32(), 0u);
	EXPECT_TRUE(reader.outOfRange());
	EXPECT_EQ(reader.readLE16(), 0x8605u);
	EXPECT_EQ(reader.remaining(), 0u);
	EXPECT_TRUE(reader.outOfRange());
}

TEST(ByteSpanReader, SeekAndSkipStopAtTheEnd) {
	ByteSpanReader reader(kBytes);
	EXPECT_TRUE(reader.seek(sizeof(kBytes)));
	EXPECT_FALSE(reader.outOfRange());
	EXPECT_TRUE(reader.seek(2));
	// From position 2 this sum would wrap to 1, inside the data; the skip has to be refused and
	// the position kept.
	EXPECT_FALSE(reader.skip(UINT64_MAX));
	EXPECT_EQ(reader.pos(), 2u);
	EXPECT_TRUE(reader.outOfRange());
	EXPECT_TRUE(reader.skip(4));
	EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ByteSpanReader, BytesAreCopiedOnlyWhenAllFit) {
	ByteSpanReader reader(kBytes);
	uint8_t out[4] = {0, 0, 0, 0};
	// Bytes 3 to 6 are asked for and byte 6 does not exist, so not even the three that do are
	// copied.
	EXPECT_FALSE(reader.bytesAt(3, out, 4));
	EXPECT_EQ(out[0], 0);
	EXPECT_TRUE(reader.bytesAt(2, out, 4));
	EXPECT_EQ(std::memcmp(out, kBytes + 2, 4), 0);
	// Zero bytes at the very end is a valid request, unlike one byte there.
	EXPECT_TRUE(reader.bytesAt(sizeof(kBytes), out, 0));
	EXPECT_FALSE(reader.bytesAt(kHuge, out, 4));

	ASSERT_TRUE(reader.seek(4));
	EXPECT_FALSE(reader.readBytes(out, 3));
	EXPECT_EQ(reader.pos(), 4u);
	EXPECT_TRUE(reader.readBytes(out, 2));
	EXPECT_EQ(out[1], 0x86);
}

// A sub-span ends where it was cut, although the bytes go on behind it.
TEST(ByteSpanReader, SubSpanIsBoundedByItsOwnLength) {
	const ByteSpanReader whole(kBytes);
	ByteSpanReader part;
	// The part holds 02 03 04. Reading 16 bits at 1 gives 0x0403, while at 2 it would need the 05
	// that lies behind the cut.
	ASSERT_TRUE(whole.subSpan(1, 3, part));
	EXPECT_EQ(part.size(), 3u);
	uint16_t word = 0;
	EXPECT_TRUE(part.le16At(1, word));
	EXPECT_EQ(word, 0x0403);
	EXPECT_FALSE(part.le16At(2, word));
	EXPECT_EQ(part.readBE16(), 0x0203);
	EXPECT_EQ(part.readBE16(), 0u);
	EXPECT_TRUE(part.outOfRange());

	EXPECT_TRUE(whole.subSpan(sizeof(kBytes), 0, part));
	EXPECT_EQ(part.size(), 0u);
	EXPECT_FALSE(whole.subSpan(4, 3, part));
	// The sum 2 + UINT64_MAX wraps to 1, and kHuge + 4 in the next check wraps to 2; both must
	// fail all the same.
	EXPECT_FALSE(whole.subSpan(2, UINT64_MAX, part));
	EXPECT_FALSE(whole.subSpan(kHuge, 4, part));
}

TEST(ByteSpanReader, ReadSpanMovesPastTheRecordOrGivesAnEmptyOne) {
	ByteSpanReader reader(kBytes);
	ByteSpanReader first = reader.readSpan(4);
	EXPECT_EQ(first.readLE32(), 0x04030201u);
	EXPECT_EQ(reader.pos(), 4u);
	// Two bytes are left for a record of four. The parent is marked and stays at 4, and the caller
	// gets a span of size 0 whose reads give 0.
	ByteSpanReader second = reader.readSpan(4);
	EXPECT_EQ(second.size(), 0u);
	EXPECT_EQ(second.readU8(), 0u);
	EXPECT_TRUE(reader.outOfRange());
	EXPECT_EQ(reader.pos(), 4u);
}

// A null pointer counts as no bytes even when a length comes with it, so 16 turns into a size of 0
// and nothing is dereferenced.
TEST(ByteSpanReader, NoBytesReadsNothing) {
	uint8_t byte = 7;
	EXPECT_FALSE(ByteSpanReader().u8At(0, byte));
	EXPECT_FALSE(ByteSpanReader(nullptr, 16).u8At(0, byte));
	EXPECT_EQ(ByteSpanReader(nullptr, 16).size(), 0u);
	EXPECT_EQ(byte, 7);
}

// Claims more bytes than it can deliver, as a file cut short while open does.
class ShortStream : public Common::MemoryReadStream {
public:
	ShortStream(const uint8_t *data, uint32_t size, uint32_t claimed) : Common::MemoryReadStream(data, size), _claimed(claimed) {}
	int64_t size() const override { return _claimed; }

private:
	uint32_t _claimed;
};

// Offsets 4 and 40 lie within the claimed 64 bytes, so a check against the size lets them pass and
// the short read has to be noticed itself. The output keeps the value of the last successful read.
TEST(StreamByteReader, AShortDeliveryIsAFailedRead) {
	ShortStream stream(kBytes, sizeof(kBytes), 64);
	StreamByteReader reader(stream);
	EXPECT_EQ(reader.size(), 64u);
	uint32_t value = 0;
	EXPECT_TRUE(reader.le32At(2, value));
	EXPECT_FALSE(reader.le32At(4, value));
	EXPECT_FALSE(reader.be32At(40, value));
	EXPECT_EQ(value, 0x86050403u);
}

} // namespace
