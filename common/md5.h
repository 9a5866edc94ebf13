#ifndef COMMON_MD5_H
#define COMMON_MD5_H

// MD5 digests of stream contents.

#include "common/str.h"

#include <cstddef>
#include <cstdint>

namespace Common {

class ReadStream;

// An MD5 computation fed in pieces. digestSoFar() gives the digest of the
// bytes fed so far and leaves the context as it was, so one pass over a
// file can take the digest of a short prefix and read on for a longer one.
class TARVEX_API MD5Context {
public:
	void update(const void *data, size_t size);
	void digestSoFar(uint8_t digest[16]) const;
	// Bytes fed so far.
	uint64_t length() const { return _length; }

private:
	uint32_t _state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
	uint64_t _length = 0;
	// The bytes of the block not yet complete (_length % 64 of them).
	uint8_t _pending[64];
};

// Digest of the next `length` bytes of the stream (the rest of it when
// length is 0 or the stream is shorter). False when the stream reports a read
// error (err()), so a failing file never yields a digest; an empty stream
// without error has the digest of zero bytes.
TARVEX_API bool computeStreamMD5(ReadStream &stream, uint8_t digest[16], uint32_t length = 0);
// The same as 32 lower-case hexadecimal digits, "" on a read error.
TARVEX_API String computeStreamMD5AsString(ReadStream &stream, uint32_t length = 0);
// Digest of a block of memory.
TARVEX_API String computeMD5AsString(const void *data, size_t size);

// The digests of several prefixes of the stream from one read pass, each
// equal to what computeStreamMD5AsString(stream, lengths[i]) would give on
// a fresh copy of the stream. lengths[i] is a prefix length, 0 meaning the
// rest of the stream; lengths may come in any order and repeat. The pass
// reads no more bytes than the longest prefix needs. digests[i] receives
// the 32 lower-case hexadecimal digits of prefix i, or "" when the stream
// reported a read error before that prefix was read whole. True when every
// prefix has its digest.
TARVEX_API bool computeStreamMD5Prefixes(ReadStream &stream, const uint32_t *lengths, String *digests, size_t count);

} // namespace Common

#endif
