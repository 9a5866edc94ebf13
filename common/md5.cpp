#include "common/md5.h"

#include "common/stream.h"

#include <array>
#include <cmath>
#include <cstring>

// MD5 as RFC 1321 describes it: the message is padded with one 1 bit, zero
// bits up to 56 bytes modulo 64, and its length in bits as a little-endian
// 64-bit number; each 64-byte block goes through four rounds of sixteen
// steps over the state words A, B, C and D.

namespace Common {

namespace {

// The sine-derived step constants: the integer part of 2^32 * |sin(i + 1)|.
std::array<uint32_t, 64> buildStepConstants() {
	std::array<uint32_t, 64> table;
	for (int i = 0; i < 64; ++i)
		table[i] = static_cast<uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
	return table;
}

const uint32_t *stepConstants() {
	static const std::array<uint32_t, 64> table = buildStepConstants();
	return table.data();
}

const uint8_t kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

uint32_t rotateLeft(uint32_t x, int n) {
	return (x << n) | (x >> (32 - n));
}

// The round's mixing function and the message word its step takes.
uint32_t roundFunction(int step, uint32_t b, uint32_t c, uint32_t d, int &word) {
	switch (step / 16) {
	case 0: word = step; return (b & c) | (~b & d);
	case 1: word = (5 * step + 1) % 16; return (b & d) | (c & ~d);
	case 2: word = (3 * step + 5) % 16; return b ^ c ^ d;
	default: word = (7 * step) % 16; return c ^ (b | ~d);
	}
}

class Md5 {
public:
	void update(const uint8_t *data, size_t len) {
		_bitLength += static_cast<uint64_t>(len) * 8;
		while (len) {
			size_t take = len < 64 - _fill ? len : 64 - _fill;
			std::memcpy(_block + _fill, data, take);
			_fill += take;
			data += take;
			len -= take;
			if (_fill == 64) {
				transform();
				_fill = 0;
			}
		}
	}

	void finish(uint8_t digest[16]) {
		uint8_t lengthBytes[8];
		for (int i = 0; i < 8; ++i)
			lengthBytes[i] = static_cast<uint8_t>(_bitLength >> (8 * i));
		static const uint8_t kPadding[64] = {0x80};
		size_t padLength = _fill < 56 ? 56 - _fill : 120 - _fill;
		update(kPadding, padLength);
		update(lengthBytes, 8);
		for (int i = 0; i < 16; ++i)
			digest[i] = static_cast<uint8_t>(_state[i / 4] >> (8 * (i % 4)));
	}

private:
	void transform() {
		const uint32_t *k = stepConstants();
		uint32_t m[16];
		for (int i = 0; i < 16; ++i)
			m[i] = _block[4 * i] | (_block[4 * i + 1] << 8) | (_block[4 * i + 2] << 16) | (static_cast<uint32_t>(_block[4 * i + 3]) << 24);
		uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3];
		for (int step = 0; step < 64; ++step) {
			int word;
			uint32_t f = roundFunction(step, b, c, d, word);
			uint32_t rotated = rotateLeft(a + f + k[step] + m[word], kShifts[step / 16][step % 4]);
			a = d;
			d = c;
			c = b;
			b += rotated;
		}
		_state[0] += a;
		_state[1] += b;
		_state[2] += c;
		_state[3] += d;
	}

	uint32_t _state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
	uint64_t _bitLength = 0;
	uint8_t _block[64];
	size_t _fill = 0;
};

String toHex(const uint8_t digest[16]) {
	static const char kDigits[] = "0123456789abcdef";
	std::string hex;
	for (int i = 0; i < 16; ++i) {
		hex += kDigits[digest[i] >> 4];
		hex += kDigits[digest[i] & 15];
	}
	return String(hex);
}

const uint32_t kChunkSize = 8 * 1024;

} // namespace

// A stream that reports a read error gives no digest: the bytes it did
// deliver are not the file's contents, and an empty stream that fails must
// not pass for an empty file. An empty stream without error has the digest
// of zero bytes.
bool computeStreamMD5(ReadStream &stream, uint8_t digest[16], uint32_t length) {
	uint8_t buffer[kChunkSize];
	Md5 md5;
	uint32_t remaining = length;
	while (length == 0 || remaining > 0) {
		uint32_t wanted = (length == 0 || remaining > kChunkSize) ? kChunkSize : remaining;
		uint32_t got = stream.read(buffer, wanted);
		md5.update(buffer, got);
		remaining -= length ? got : 0;
		if (got < wanted)
			break;
	}
	if (stream.err())
		return false;
	md5.finish(digest);
	return true;
}

String computeStreamMD5AsString(ReadStream &stream, uint32_t length) {
	uint8_t digest[16];
	return computeStreamMD5(stream, digest, length) ? toHex(digest) : String();
}

String computeMD5AsString(const void *data, size_t size) {
	uint8_t digest[16];
	Md5 md5;
	md5.update(static_cast<const uint8_t *>(data), size);
	md5.finish(digest);
	return toHex(digest);
}

} // namespace Common
