#ifndef COMMON_BYTE_READER_H
#define COMMON_BYTE_READER_H

// Bounded reading of the fixed-width fields of binary formats: bytes,
// 16- and 32-bit integers in either byte order, and runs of bytes.
//
// ByteSpanReader reads a span of bytes it does not own, in two ways:
//  - at absolute offsets (u8At, le16At, ..., bytesAt, subSpan): each call
//    returns false, and leaves its output as it was, when the field does not
//    lie wholly inside the span;
//  - from a cursor (readU8, readLE16, ..., seek, skip): a read or a move that
//    does not fit does nothing, gives 0 and marks the reader out of range for
//    good, so a run of fields can be read and checked once at the end.
// StreamByteReader offers the absolute reads over a seekable stream, bounded
// by the stream's size.
//
// What both promise: nothing is ever read outside the bytes they were given.
// Offsets and lengths are 64-bit and compared without overflow, so values
// taken from a file can be handed in as they are, however large.
//
// Scratch buffers, for every reader built on these: a record of fixed size
// is read into an array on the stack of exactly its size and decoded with a
// ByteSpanReader over it. A block whose length comes from the file is first
// checked against the bytes that must hold it (the stream, the span, or the
// reader's own cap), then read into a std::vector<uint8_t> owned by the
// caller, or by the object when the bytes outlive the call. No static
// buffers, and no malloc or new[] for scratch; bytes handed over to an
// object that keeps them (a MemoryReadStream that frees them, a member
// stream) are its data and are allocated as it requires.

#include "common/stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

namespace Common {

class ByteSpanReader {
public:
	ByteSpanReader() = default;
	ByteSpanReader(const uint8_t *data, size_t size) : _data(data), _size(data ? size : 0) {}
	// From a byte array, a Common::Array or a std::vector directly.
	ByteSpanReader(std::span<const uint8_t> bytes) : _data(bytes.data()), _size(bytes.size()) {}

	const uint8_t *data() const { return _data; }
	uint64_t size() const { return _size; }
	bool contains(uint64_t offset, uint64_t length) const {
		return offset <= _size && length <= _size - offset;
	}

	// ---- at absolute offsets

	bool bytesAt(uint64_t offset, void *out, uint64_t length) const {
		if (!contains(offset, length))
			return false;
		if (length)
			std::memcpy(out, _data + offset, static_cast<size_t>(length));
		return true;
	}
	bool u8At(uint64_t offset, uint8_t &value) const {
		if (offset >= _size)
			return false;
		value = _data[offset];
		return true;
	}
	bool le16At(uint64_t offset, uint16_t &value) const { return fieldAt<2, false>(offset, value); }
	bool le32At(uint64_t offset, uint32_t &value) const { return fieldAt<4, false>(offset, value); }
	bool be16At(uint64_t offset, uint16_t &value) const { return fieldAt<2, true>(offset, value); }
	bool be32At(uint64_t offset, uint32_t &value) const { return fieldAt<4, true>(offset, value); }
	// A reader of its own over `length` bytes at `offset`, its cursor at 0.
	bool subSpan(uint64_t offset, uint64_t length, ByteSpanReader &part) const {
		if (!contains(offset, length))
			return false;
		part = ByteSpanReader(_data + offset, static_cast<size_t>(length));
		return true;
	}

	// ---- from the cursor

	uint64_t pos() const { return _pos; }
	uint64_t remaining() const { return _size - _pos; }
	bool outOfRange() const { return _outOfRange; }

	// The end of the span is a valid position; beyond it is out of range.
	bool seek(uint64_t offset) {
		if (!admit(offset <= _size))
			return false;
		_pos = offset;
		return true;
	}
	bool skip(uint64_t count) {
		if (!admit(count <= remaining()))
			return false;
		_pos += count;
		return true;
	}
	bool readBytes(void *out, uint64_t length) { return advance(bytesAt(_pos, out, length), length); }
	uint8_t readU8() { return next<uint8_t>(1, &ByteSpanReader::u8At); }
	uint16_t readLE16() { return next<uint16_t>(2, &ByteSpanReader::le16At); }
	uint32_t readLE32() { return next<uint32_t>(4, &ByteSpanReader::le32At); }
	uint16_t readBE16() { return next<uint16_t>(2, &ByteSpanReader::be16At); }
	uint32_t readBE32() { return next<uint32_t>(4, &ByteSpanReader::be32At); }
	// The next `length` bytes as a reader of their own; an empty one when
	// they do not fit.
	ByteSpanReader readSpan(uint64_t length) {
		ByteSpanReader part;
		advance(subSpan(_pos, length, part), length);
		return part;
	}

private:
	template<int Width, bool BigEndian, class T>
	bool fieldAt(uint64_t offset, T &value) const {
		if (!contains(offset, Width))
			return false;
		const uint8_t *p = _data + offset;
		uint32_t v = 0;
		for (int i = 0; i < Width; ++i)
			v |= uint32_t(p[i]) << (8 * (BigEndian ? Width - 1 - i : i));
		value = static_cast<T>(v);
		return true;
	}

	template<class T>
	T next(uint64_t width, bool (ByteSpanReader::*at)(uint64_t, T &) const) {
		T value = 0;
		advance((this->*at)(_pos, value), width);
		return value;
	}

	bool advance(bool fits, uint64_t length) {
		if (admit(fits))
			_pos += length;
		return fits;
	}

	bool admit(bool fits) {
		if (!fits)
			_outOfRange = true;
		return fits;
	}

	const uint8_t *_data = nullptr;
	uint64_t _size = 0;
	uint64_t _pos = 0;
	bool _outOfRange = false;
};

// Fields at absolute offsets of a seekable stream; a range that does not lie
// wholly inside the stream, or that the stream fails to deliver, reads as
// false. Each read seeks, so the stream's position is left undefined.
class StreamByteReader {
public:
	explicit StreamByteReader(SeekableReadStream &stream) : _stream(stream) {
		const int64_t size = stream.size();
		_size = size > 0 ? static_cast<uint64_t>(size) : 0;
	}

	uint64_t size() const { return _size; }
	bool contains(uint64_t offset, uint64_t length) const {
		return offset <= _size && length <= _size - offset;
	}

	bool bytesAt(uint64_t offset, void *out, uint32_t length) {
		if (!contains(offset, length))
			return false;
		if (!_stream.seek(static_cast<int64_t>(offset), SEEK_SET))
			return false;
		return _stream.read(out, length) == length && !_stream.err();
	}
	bool u8At(uint64_t offset, uint8_t &value) { return bytesAt(offset, &value, 1); }
	bool le16At(uint64_t offset, uint16_t &value) { return fieldAt<2>(offset, value, &ByteSpanReader::le16At); }
	bool le32At(uint64_t offset, uint32_t &value) { return fieldAt<4>(offset, value, &ByteSpanReader::le32At); }
	bool be16At(uint64_t offset, uint16_t &value) { return fieldAt<2>(offset, value, &ByteSpanReader::be16At); }
	bool be32At(uint64_t offset, uint32_t &value) { return fieldAt<4>(offset, value, &ByteSpanReader::be32At); }

private:
	template<uint32_t Width, class T>
	bool fieldAt(uint64_t offset, T &value, bool (ByteSpanReader::*decode)(uint64_t, T &) const) {
		uint8_t bytes[Width];
		return bytesAt(offset, bytes, Width) && (ByteSpanReader(bytes, Width).*decode)(0, value);
	}

	SeekableReadStream &_stream;
	uint64_t _size;
};

} // namespace Common

#endif
