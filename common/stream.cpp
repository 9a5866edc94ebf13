/*
 * Builds typed values, strings and lines on top of the virtual read, write and seek calls of the
 * concrete streams. Integers pass through a small byte buffer and are assembled by shifts, so the
 * host's byte order does not matter. Text is read one byte at a time, which leaves the stream just
 * after the terminator or line end.
 */
#include "common/stream.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Common {

String Stream::readFailure() const {
	return std::strerror(readError() ? readError() : EIO);
}

namespace {

// Bytes of `size` bytes as an unsigned integer, first byte most significant.
uint64_t bigEndianValue(const uint8_t *bytes, int size) {
	uint64_t value = 0;
	for (int i = 0; i < size; ++i)
		value = (value << 8) | bytes[i];
	return value;
}

uint64_t littleEndianValue(const uint8_t *bytes, int size) {
	uint64_t value = 0;
	// Walks from the last byte down, so the first ends up least significant: 34 12 gives 0x1234.
	for (int i = size; i-- > 0;)
		value = (value << 8) | bytes[i];
	return value;
}

// Reads `size` bytes; the ones the stream cannot deliver stay 0.
void readBytes(ReadStream &stream, uint8_t *bytes, int size) {
	// Clearing first gives short reads a defined value: if only 0x12 arrives of two bytes,
	// big-endian yields 0x1200 and little-endian 0x0012.
	std::memset(bytes, 0, size);
	stream.read(bytes, static_cast<uint32_t>(size));
}

void writeBytes(WriteStream &stream, uint64_t value, int size, bool bigEndian) {
	// Bounds size to 8. For 0x1234 in two bytes, big-endian shifts by 8 then 0, little-endian by 0
	// then 8.
	uint8_t bytes[8];
	for (int i = 0; i < size; ++i) {
		int shift = bigEndian ? 8 * (size - 1 - i) : 8 * i;
		bytes[i] = static_cast<uint8_t>(value >> shift);
	}
	stream.write(bytes, static_cast<uint32_t>(size));
}

} // namespace

void WriteStream::writeUint16LE(uint16_t value) { writeBytes(*this, value, 2, false); }
void WriteStream::writeUint32LE(uint32_t value) { writeBytes(*this, value, 4, false); }
void WriteStream::writeUint16BE(uint16_t value) { writeBytes(*this, value, 2, true); }
void WriteStream::writeUint32BE(uint32_t value) { writeBytes(*this, value, 4, true); }

uint8_t ReadStream::readByte() {
	uint8_t b[1];
	readBytes(*this, b, 1);
	return b[0];
}

uint16_t ReadStream::readUint16LE() {
	uint8_t b[2];
	readBytes(*this, b, 2);
	return static_cast<uint16_t>(littleEndianValue(b, 2));
}

uint32_t ReadStream::readUint32LE() {
	uint8_t b[4];
	readBytes(*this, b, 4);
	return static_cast<uint32_t>(littleEndianValue(b, 4));
}

uint64_t ReadStream::readUint64LE() {
	uint8_t b[8];
	readBytes(*this, b, 8);
	return littleEndianValue(b, 8);
}

uint16_t ReadStream::readUint16BE() {
	uint8_t b[2];
	readBytes(*this, b, 2);
	return static_cast<uint16_t>(bigEndianValue(b, 2));
}

uint32_t ReadStream::readUint32BE() {
	uint8_t b[4];
	readBytes(*this, b, 4);
	return static_cast<uint32_t>(bigEndianValue(b, 4));
}

uint64_t ReadStream::readUint64BE() {
	uint8_t b[8];
	readBytes(*this, b, 8);
	return bigEndianValue(b, 8);
}

String ReadStream::readString(char terminator, uint32_t len) {
	std::string text;
	for (uint32_t count = 0; len == 0 || count < len; ++count) {
		char c;
		// The terminator is consumed but not stored. If len is reached first, a terminator that
		// follows stays unread.
		if (read(&c, 1) != 1 || c == terminator)
			break;
		text += c;
	}
	return String(text);
}

bool SeekableReadStream::computeSeekTarget(int64_t pos, int64_t size, int64_t offset, int whence, int64_t &target) {
	int64_t base;
	switch (whence) {
	case SEEK_SET: base = 0; break;
	case SEEK_CUR: base = pos; break;
	case SEEK_END: base = size; break;
	default: return false;
	}
	// With base known to lie in 0..size, neither -base nor size - base can overflow, whereas base
	// + offset could if it were computed first. At position 4 of 10, SEEK_CUR accepts -4 to 6;
	// landing exactly on the end is allowed.
	if (base < 0 || base > size || offset < -base || offset > size - base)
		return false;
	target = base + offset;
	return true;
}

// After a CR, a following LF belongs to the same line end; anything else is
// put back. Looking ahead at the very end must not raise the end flag: a
// line ended by CR reads like one ended by LF.
static void swallowLineFeed(SeekableReadStream &stream) {
	char next;
	if (stream.read(&next, 1) == 1) {
		if (next != '\n')
			stream.seek(-1, SEEK_CUR);
	} else if (!stream.err()) {
		// Relies on a successful seek clearing the end flag, even one that does not move.
		stream.seek(0, SEEK_CUR);
	}
}

String SeekableReadStream::readLine(bool handleCR) {
	std::string line;
	char c;
	while (read(&c, 1) == 1) {
		if (c == '\n')
			break;
		if (c == '\r' && handleCR) {
			swallowLineFeed(*this);
			break;
		}
		line += c;
	}
	return String(line);
}

char *SeekableReadStream::readLine(char *buf, size_t bufSize, bool handleCR) {
	// Below two bytes there is no room for a character and the terminator.
	if (!buf || bufSize < 2) {
		if (buf && bufSize)
			buf[0] = '\0';
		return nullptr;
	}
	size_t len = 0;
	char c;
	// The space test precedes the read, so a full buffer does not cost the stream a byte. With
	// bufSize 3, "ab\r\n" arrives as "ab" and then "\n".
	while (len + 1 < bufSize && read(&c, 1) == 1) {
		if (c == '\r' && handleCR) {
			swallowLineFeed(*this);
			c = '\n';
		}
		buf[len++] = c;
		if (c == '\n')
			break;
	}
	buf[len] = '\0';
	return len ? buf : nullptr;
}

} // namespace Common
