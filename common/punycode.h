#ifndef COMMON_PUNYCODE_H
#define COMMON_PUNYCODE_H

// Punycode (RFC 3492) and the "xn--" form that tables use for file names
// with characters outside ASCII. Names are UTF-8.

#include "common/str.h"

namespace Common {

// The bare Punycode of a UTF-8 text; false on malformed UTF-8.
TARVEX_API bool punycode_encode(const String &src, String &dst);
// The UTF-8 text of a bare Punycode string; false when it is malformed.
TARVEX_API bool punycode_decode(const String &src, String &dst);

// "xn--" and the Punycode of a name with non-ASCII characters; a pure ASCII
// name is returned unchanged.
TARVEX_API String punycode_encodefilename(const String &src);
// The UTF-8 name of an "xn--" form; any other name is returned unchanged,
// as is a malformed form.
TARVEX_API String punycode_decodefilename(const String &src);
TARVEX_API bool punycode_hasprefix(const String &src);
// True when the name holds a character that needs the "xn--" form.
TARVEX_API bool punycode_needEncode(const String &src);

} // namespace Common

#endif
