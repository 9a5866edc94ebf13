/*
 * Checks and escapes text byte by byte for output. One decoder measures the UTF-8 sequence at a
 * position; isValidUtf8 stops where it reports 0, while printable escapes that byte and goes on.
 */
#include "tools/tarvex-detect/printable.h"

#include <cstdint>
#include <cstdio>

namespace TarvexDetect {

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when it is not a valid one
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t utf8SequenceAt(std::string_view text, size_t at) {
	unsigned char lead = static_cast<unsigned char>(text[at]);
	if (lead < 0x80)
		return 1;
	size_t length;
	uint32_t codePoint;
	// C0 and C1 could only start overlong forms, and leads above F4 only code points past the
	// limit.
	if (lead >= 0xC2 && lead <= 0xDF) {
		length = 2;
		codePoint = lead & 0x1F;
	} else if (lead >= 0xE0 && lead <= 0xEF) {
		length = 3;
		codePoint = lead & 0x0F;
	} else if (lead >= 0xF0 && lead <= 0xF4) {
		length = 4;
		codePoint = lead & 0x07;
	} else {
		return 0;
	}
	// Subtracting keeps the sum from overflowing and guards the reads below.
	if (text.size() - at < length)
		return 0;
	for (size_t i = 1; i < length; ++i) {
		unsigned char next = static_cast<unsigned char>(text[at + i]);
		if ((next & 0xC0) != 0x80)
			return 0;
		codePoint = (codePoint << 6) | (next & 0x3F);
	}
	// Indexed by length: E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
	const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
	if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
		return 0;
	return length;
}

std::string escapedByte(unsigned char byte) {
	switch (byte) {
	case '\n':
		return "\\n";
	case '\t':
		return "\\t";
	case '\r':
		return "\\r";
	case '\\':
		return "\\\\";
	default:
		break;
	}
	char buffer[8];
	std::snprintf(buffer, sizeof(buffer), "\\x%02X", byte);
	return buffer;
}

// Call it only for a valid two-byte sequence, as it reads the next byte.
bool isC1Control(const std::string &text, size_t at) {
	return static_cast<unsigned char>(text[at]) == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
}

} // namespace

bool isValidUtf8(std::string_view text) {
	for (size_t at = 0; at < text.size();) {
		size_t length = utf8SequenceAt(text, at);
		if (length == 0)
			return false;
		at += length;
	}
	return true;
}

std::string hexBytes(const std::string &bytes) {
	static const char kDigits[] = "0123456789abcdef";
	std::string hex;
	for (char c : bytes) {
		// A plain char may be negative and would index outside the digits.
		unsigned char byte = static_cast<unsigned char>(c);
		hex += kDigits[byte >> 4];
		hex += kDigits[byte & 0x0F];
	}
	return hex;
}

std::string printable(const std::string &text) {
	std::string shown;
	for (size_t at = 0; at < text.size();) {
		size_t length = utf8SequenceAt(text, at);
		unsigned char byte = static_cast<unsigned char>(text[at]);
		bool control = length == 1 && (byte < 0x20 || byte == 0x7F || byte == '\\');
		if (length == 0 || control || (length == 2 && isC1Control(text, at))) {
			// An invalid byte is consumed alone, so "a", FF, "b" becomes a\xFFb and the loop
			// always advances.
			length = length == 0 ? 1 : length;
			for (size_t i = 0; i < length; ++i)
				shown += escapedByte(static_cast<unsigned char>(text[at + i]));
		} else {
			shown.append(text, at, length);
		}
		at += length;
	}
	return shown;
}

} // namespace TarvexDetect
