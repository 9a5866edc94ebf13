#ifndef TOOLS_TARVEX_DETECT_PRINTABLE_H
#define TOOLS_TARVEX_DETECT_PRINTABLE_H

// Names and texts made safe to print. Old file names are often not valid
// UTF-8 and a name may hold any byte but '/' and NUL: in text every control
// character and every invalid byte is escaped, so that no name can forge a
// line or move the cursor, and JSON, which replaces invalid bytes, can carry
// a name's exact bytes beside it in hexadecimal.

#include <string>
#include <string_view>

namespace TarvexDetect {

// Whether every sequence is valid UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool isValidUtf8(std::string_view text);
// Every byte as two lower-case hexadecimal digits.
std::string hexBytes(const std::string &bytes);
// The text with backslashes, control characters (\n, \t, \r, \xHH, C1
// controls included) and bytes that are not valid UTF-8 (\xHH) escaped.
std::string printable(const std::string &text);

} // namespace TarvexDetect

#endif
