#include "common/md5.h"

#include "common/stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

// MD5 as RFC 1321 describes it: the message is padded with one 1 bit, zero
// bits up to 56 bytes modulo 64, and its length in bits as a little-endian
// 64-bit number; each 64-byte block goes through four rounds of sixteen
// steps over the state words a, b, c and d.
//
// The block function is written out step by step so that every shift and
// step constant is an immediate and the message words are loaded straight
// from the caller's buffer: whole blocks are never copied, only the tail of
// an update that does not fill a block is kept in the context.

namespace Common {

namespace {

inline uint32_t word(const uint8_t *block, int index) {
	uint32_t value;
	std::memcpy(&value, block + 4 * index, 4);
	if constexpr (std::endian::native == std::endian::big)
		value = __builtin_bswap32(value);
	return value;
}

// The round functions in the forms with the shortest dependency chains: F
// as a select through xor, G as the sum of its two disjoint halves so both
// can be added while b is still being computed.
template <int S>
inline void stepF(uint32_t &a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, uint32_t k) {
	a += x + k + (d ^ (b & (c ^ d)));
	a = std::rotl(a, S) + b;
}

template <int S>
inline void stepG(uint32_t &a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, uint32_t k) {
	a += x + k + (c & ~d);
	a += b & d;
	a = std::rotl(a, S) + b;
}

template <int S>
inline void stepH(uint32_t &a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, uint32_t k) {
	a += x + k + (b ^ c ^ d);
	a = std::rotl(a, S) + b;
}

template <int S>
inline void stepI(uint32_t &a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, uint32_t k) {
	a += x + k + (c ^ (b | ~d));
	a = std::rotl(a, S) + b;
}

void processBlocks(uint32_t state[4], const uint8_t *block, size_t count) {
	uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
	for (; count; --count, block += 64) {
		const uint32_t oldA = a, oldB = b, oldC = c, oldD = d;

		stepF<7>(a, b, c, d, word(block, 0), 0xd76aa478);
		stepF<12>(d, a, b, c, word(block, 1), 0xe8c7b756);
		stepF<17>(c, d, a, b, word(block, 2), 0x242070db);
		stepF<22>(b, c, d, a, word(block, 3), 0xc1bdceee);
		stepF<7>(a, b, c, d, word(block, 4), 0xf57c0faf);
		stepF<12>(d, a, b, c, word(block, 5), 0x4787c62a);
		stepF<17>(c, d, a, b, word(block, 6), 0xa8304613);
		stepF<22>(b, c, d, a, word(block, 7), 0xfd469501);
		stepF<7>(a, b, c, d, word(block, 8), 0x698098d8);
		stepF<12>(d, a, b, c, word(block, 9), 0x8b44f7af);
		stepF<17>(c, d, a, b, word(block, 10), 0xffff5bb1);
		stepF<22>(b, c, d, a, word(block, 11), 0x895cd7be);
		stepF<7>(a, b, c, d, word(block, 12), 0x6b901122);
		stepF<12>(d, a, b, c, word(block, 13), 0xfd987193);
		stepF<17>(c, d, a, b, word(block, 14), 0xa679438e);
		stepF<22>(b, c, d, a, word(block, 15), 0x49b40821);

		stepG<5>(a, b, c, d, word(block, 1), 0xf61e2562);
		stepG<9>(d, a, b, c, word(block, 6), 0xc040b340);
		stepG<14>(c, d, a, b, word(block, 11), 0x265e5a51);
		stepG<20>(b, c, d, a, word(block, 0), 0xe9b6c7aa);
		stepG<5>(a, b, c, d, word(block, 5), 0xd62f105d);
		stepG<9>(d, a, b, c, word(block, 10), 0x02441453);
		stepG<14>(c, d, a, b, word(block, 15), 0xd8a1e681);
		stepG<20>(b, c, d, a, word(block, 4), 0xe7d3fbc8);
		stepG<5>(a, b, c, d, word(block, 9), 0x21e1cde6);
		stepG<9>(d, a, b, c, word(block, 14), 0xc33707d6);
		stepG<14>(c, d, a, b, word(block, 3), 0xf4d50d87);
		stepG<20>(b, c, d, a, word(block, 8), 0x455a14ed);
		stepG<5>(a, b, c, d, word(block, 13), 0xa9e3e905);
		stepG<9>(d, a, b, c, word(block, 2), 0xfcefa3f8);
		stepG<14>(c, d, a, b, word(block, 7), 0x676f02d9);
		stepG<20>(b, c, d, a, word(block, 12), 0x8d2a4c8a);

		stepH<4>(a, b, c, d, word(block, 5), 0xfffa3942);
		stepH<11>(d, a, b, c, word(block, 8), 0x8771f681);
		stepH<16>(c, d, a, b, word(block, 11), 0x6d9d6122);
		stepH<23>(b, c, d, a, word(block, 14), 0xfde5380c);
		stepH<4>(a, b, c, d, word(block, 1), 0xa4beea44);
		stepH<11>(d, a, b, c, word(block, 4), 0x4bdecfa9);
		stepH<16>(c, d, a, b, word(block, 7), 0xf6bb4b60);
		stepH<23>(b, c, d, a, word(block, 10), 0xbebfbc70);
		stepH<4>(a, b, c, d, word(block, 13), 0x289b7ec6);
		stepH<11>(d, a, b, c, word(block, 0), 0xeaa127fa);
		stepH<16>(c, d, a, b, word(block, 3), 0xd4ef3085);
		stepH<23>(b, c, d, a, word(block, 6), 0x04881d05);
		stepH<4>(a, b, c, d, word(block, 9), 0xd9d4d039);
		stepH<11>(d, a, b, c, word(block, 12), 0xe6db99e5);
		stepH<16>(c, d, a, b, word(block, 15), 0x1fa27cf8);
		stepH<23>(b, c, d, a, word(block, 2), 0xc4ac5665);

		stepI<6>(a, b, c, d, word(block, 0), 0xf4292244);
		stepI<10>(d, a, b, c, word(block, 7), 0x432aff97);
		stepI<15>(c, d, a, b, word(block, 14), 0xab9423a7);
		stepI<21>(b, c, d, a, word(block, 5), 0xfc93a039);
		stepI<6>(a, b, c, d, word(block, 12), 0x655b59c3);
		stepI<10>(d, a, b, c, word(block, 3), 0x8f0ccc92);
		stepI<15>(c, d, a, b, word(block, 10), 0xffeff47d);
		stepI<21>(b, c, d, a, word(block, 1), 0x85845dd1);
		stepI<6>(a, b, c, d, word(block, 8), 0x6fa87e4f);
		stepI<10>(d, a, b, c, word(block, 15), 0xfe2ce6e0);
		stepI<15>(c, d, a, b, word(block, 6), 0xa3014314);
		stepI<21>(b, c, d, a, word(block, 13), 0x4e0811a1);
		stepI<6>(a, b, c, d, word(block, 4), 0xf7537e82);
		stepI<10>(d, a, b, c, word(block, 11), 0xbd3af235);
		stepI<15>(c, d, a, b, word(block, 2), 0x2ad7d2bb);
		stepI<21>(b, c, d, a, word(block, 9), 0xeb86d391);
		a += oldA;
		b += oldB;
		c += oldC;
		d += oldD;
	}
	state[0] = a;
	state[1] = b;
	state[2] = c;
	state[3] = d;
}

String toHex(const uint8_t digest[16]) {
	static const char kDigits[] = "0123456789abcdef";
	char hex[32];
	for (int i = 0; i < 16; ++i) {
		hex[2 * i] = kDigits[digest[i] >> 4];
		hex[2 * i + 1] = kDigits[digest[i] & 15];
	}
	return String(hex, 32);
}

// Large enough that file streams read straight into it instead of through
// their own buffer.
const uint32_t kChunkSize = 64 * 1024;

// The pass behind every stream digest. A prefix is done once its bytes are
// all in the context or the stream has ended without error; a read error
// leaves every prefix not yet done without a digest, exactly as hashing that
// prefix on its own would.
bool hashPrefixes(ReadStream &stream, const uint32_t *lengths, uint8_t (*digests)[16], bool *done, size_t count) {
	std::fill(done, done + count, false);
	uint64_t target = 0;
	for (size_t i = 0; i < count; ++i)
		target = lengths[i] == 0 ? UINT64_MAX : std::max<uint64_t>(target, lengths[i]);

	uint8_t buffer[kChunkSize];
	MD5Context md5;
	size_t remaining = count;
	bool ended = false;
	while (remaining) {
		if (!ended) {
			uint64_t boundary = target;
			for (size_t i = 0; i < count; ++i)
				if (!done[i] && lengths[i] != 0)
					boundary = std::min<uint64_t>(boundary, lengths[i]);
			uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(kChunkSize, boundary - md5.length()));
			uint32_t got = stream.read(buffer, wanted);
			if (stream.err())
				return false;
			md5.update(buffer, got);
			ended = got < wanted;
		}
		for (size_t i = 0; i < count; ++i) {
			const bool readWhole = ended || (lengths[i] != 0 && md5.length() == lengths[i]);
			if (done[i] || !readWhole)
				continue;
			md5.digestSoFar(digests[i]);
			done[i] = true;
			--remaining;
		}
	}
	return true;
}

} // namespace

void MD5Context::update(const void *data, size_t size) {
	if (size == 0)
		return;
	const uint8_t *bytes = static_cast<const uint8_t *>(data);
	size_t fill = _length % 64;
	_length += size;
	if (fill) {
		size_t take = std::min(size, 64 - fill);
		std::memcpy(_pending + fill, bytes, take);
		bytes += take;
		size -= take;
		if (fill + take < 64)
			return;
		processBlocks(_state, _pending, 1);
	}
	processBlocks(_state, bytes, size / 64);
	std::memcpy(_pending, bytes + size / 64 * 64, size % 64);
}

void MD5Context::digestSoFar(uint8_t digest[16]) const {
	uint32_t state[4] = {_state[0], _state[1], _state[2], _state[3]};
	size_t fill = _length % 64;
	uint8_t tail[128] = {};
	std::memcpy(tail, _pending, fill);
	tail[fill] = 0x80;
	size_t tailLength = fill < 56 ? 64 : 128;
	uint64_t bitLength = _length * 8;
	for (int i = 0; i < 8; ++i)
		tail[tailLength - 8 + i] = static_cast<uint8_t>(bitLength >> (8 * i));
	processBlocks(state, tail, tailLength / 64);
	for (int i = 0; i < 16; ++i)
		digest[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
}

bool computeStreamMD5(ReadStream &stream, uint8_t digest[16], uint32_t length) {
	uint8_t digests[1][16];
	bool done;
	if (!hashPrefixes(stream, &length, digests, &done, 1))
		return false;
	std::memcpy(digest, digests[0], 16);
	return true;
}

String computeStreamMD5AsString(ReadStream &stream, uint32_t length) {
	uint8_t digest[16];
	return computeStreamMD5(stream, digest, length) ? toHex(digest) : String();
}

String computeMD5AsString(const void *data, size_t size) {
	MD5Context md5;
	md5.update(data, size);
	uint8_t digest[16];
	md5.digestSoFar(digest);
	return toHex(digest);
}

bool computeStreamMD5Prefixes(ReadStream &stream, const uint32_t *lengths, String *digests, size_t count) {
	std::unique_ptr<uint8_t[][16]> raw(new uint8_t[count][16]);
	std::unique_ptr<bool[]> done(new bool[count]);
	bool complete = hashPrefixes(stream, lengths, raw.get(), done.get(), count);
	for (size_t i = 0; i < count; ++i)
		digests[i] = done[i] ? toHex(raw[i]) : String();
	return complete;
}

} // namespace Common
