#ifndef COMMON_MD5_H
#define COMMON_MD5_H

// MD5 digests of stream contents.

#include "common/str.h"

#include <cstdint>

namespace Common {

class ReadStream;

// Digest of the next `length` bytes of the stream (the rest of it when
// length is 0 or the stream is shorter). False when the stream reports a read
// error (err()), so a failing file never yields a digest; an empty stream
// without error has the digest of zero bytes.
TARVEX_API bool computeStreamMD5(ReadStream &stream, uint8_t digest[16], uint32_t length = 0);
// The same as 32 lower-case hexadecimal digits, "" on a read error.
TARVEX_API String computeStreamMD5AsString(ReadStream &stream, uint32_t length = 0);
// Digest of a block of memory.
TARVEX_API String computeMD5AsString(const void *data, size_t size);

} // namespace Common

#endif
