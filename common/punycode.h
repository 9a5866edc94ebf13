#ifndef COMMON_PUNYCODE_H
#define COMMON_PUNYCODE_H

// Punycode (RFC 3492) and the "xn--" form that tables use for file names
// with characters outside ASCII. Names are UTF-8.

#include "common/str.h"

namespace Common {

// The bare Punycode of a UTF-8 text; false on malformed UTF-8 (truncated or
// overlong sequences, surrogates, code points beyond U+10FFFF) or overflow.
// Basic code points keep their case; the digits are lower case.
TARVEX_API bool punycode_encode(const String &src, String &dst);
// The UTF-8 text of a bare Punycode string (digits in either case); false
// when it is malformed, overflows, or decodes to a surrogate or a code point
// beyond U+10FFFF.
TARVEX_API bool punycode_decode(const String &src, String &dst);

// "xn--" and the Punycode of a name with non-ASCII characters; a pure ASCII
// name is returned unchanged.
TARVEX_API String punycode_encodefilename(const String &src);
// The UTF-8 name of an "xn--" form (the prefix in any case); any other name
// is returned unchanged, as is a malformed form and one that
// punycode_encodefilename would never produce (a result that is pure ASCII,
// or that holds a "/" or a NUL), so decoding can never add a path level.
TARVEX_API String punycode_decodefilename(const String &src);
TARVEX_API bool punycode_hasprefix(const String &src);
// True when the name holds a character that needs the "xn--" form: a byte
// outside ASCII. (ASCII control characters would pass through Punycode
// unchanged, so they do not count.)
TARVEX_API bool punycode_needEncode(const String &src);
TARVEX_API bool punycode_needEncode(const char *src);

} // namespace Common

#endif
