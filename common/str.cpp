/*
 * Implements the out-of-line part of the string class and the free text helpers beside it. Both
 * matchString forms end in one wildcard matcher, and String::hash delegates to hashit. The
 * case-insensitive calls fold ASCII letters only, so results do not depend on the locale. Whatever
 * goes through c_str() stops at the first NUL, while hasPrefix and hasSuffix compare by stored
 * length.
 */
#include "common/str.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Common {

namespace {

int lowerOf(char c) { return static_cast<unsigned char>(asciiLower(c)); }

bool charsMatch(char a, char b, bool ignoreCase) {
	return ignoreCase ? lowerOf(a) == lowerOf(b) : a == b;
}

// Iterative wildcard match with one back-tracking point per '*': linear in
// practice and free of recursion on hostile patterns.
bool wildcardMatch(const char *str, const char *pat, bool ignoreCase, bool pathMode) {
	// The latest '*' is remembered as the pattern after it and the text position where its run
	// currently ends. For "aab" against "*ab", the first 'a' matches, then 'a' fails against 'b';
	// the star takes one character, and "ab" matches from there.
	const char *starPat = nullptr;
	const char *starStr = nullptr;
	while (*str) {
		if (*pat == '*') {
			starPat = ++pat;
			starStr = str;
			continue;
		}
		// A '*' in the pattern was handled above, so it is never compared as a literal. In path
		// mode '?' refuses a '/', which only a literal '/' can match.
		if (*pat && (*pat == '?' ? !(pathMode && *str == '/') : charsMatch(*pat, *str, ignoreCase))) {
			++pat;
			++str;
			continue;
		}
		// Also reached when the pattern is used up but text remains. The star grows by one
		// character, unless path mode would make it swallow a '/'.
		if (starPat && !(pathMode && *starStr == '/')) {
			pat = starPat;
			str = ++starStr;
			continue;
		}
		return false;
	}
	// Stars left over match an empty run, so "abc" fits "abc**".
	while (*pat == '*')
		++pat;
	return *pat == '\0';
}

} // namespace

int String::compareToIgnoreCase(const String &o) const {
	return tarvex_stricmp(c_str(), o.c_str());
}

bool String::hasPrefix(const String &prefix) const {
	return prefix.size() <= _s.size() && _s.compare(0, prefix.size(), prefix._s) == 0;
}

bool String::hasPrefixIgnoreCase(const String &prefix) const {
	return prefix.size() <= _s.size() && tarvex_strnicmp(c_str(), prefix.c_str(), prefix.size()) == 0;
}

bool String::hasSuffix(const String &suffix) const {
	// The size test must come first: it keeps the unsigned subtraction from wrapping when the
	// suffix is longer.
	return suffix.size() <= _s.size() && _s.compare(_s.size() - suffix.size(), suffix.size(), suffix._s) == 0;
}

bool String::matchString(const String &pattern, bool ignoreCase, bool pathMode) const {
	return wildcardMatch(c_str(), pattern.c_str(), ignoreCase, pathMode);
}

void String::toLowercase() {
	for (char &c : _s)
		c = static_cast<char>(lowerOf(c));
}

void String::toUppercase() {
	for (char &c : _s)
		c = asciiUpper(c);
}

void String::trim() {
	size_t first = 0;
	while (first < _s.size() && isSpace(_s[first]))
		++first;
	size_t last = _s.size();
	// Stopping at first keeps an all-blank string from being scanned past its start; the result is
	// then empty.
	while (last > first && isSpace(_s[last - 1]))
		--last;
	_s = _s.substr(first, last - first);
}

uint32_t String::hash() const {
	return hashit(c_str());
}

String String::vformat(const char *fmt, va_list args) {
	va_list copy;
	// Measuring consumes a va_list, so the first pass works on a copy and leaves args intact for
	// the second.
	va_copy(copy, args);
	int len = std::vsnprintf(nullptr, 0, fmt, copy);
	va_end(copy);
	// Covers both an empty result and a formatting error, which vsnprintf reports as a negative
	// length.
	if (len <= 0)
		return String();
	std::vector<char> buf(static_cast<size_t>(len) + 1);
	std::vsnprintf(buf.data(), buf.size(), fmt, args);
	return String(buf.data(), static_cast<size_t>(len));
}

String String::format(const char *fmt, ...) {
	va_list args;
	va_start(args, fmt);
	String result = vformat(fmt, args);
	va_end(args);
	return result;
}

String operator+(const String &a, const String &b) { String r(a); r += b; return r; }
String operator+(const String &a, const char *b) { String r(a); r += b; return r; }
String operator+(const char *a, const String &b) { String r(a); r += b; return r; }
String operator+(const String &a, char b) { String r(a); r += b; return r; }

void appendUTF8(String &out, uint32_t cp) {
	if (cp < 0x80) {
		out += static_cast<char>(cp);
	} else if (cp < 0x800) {
		out += static_cast<char>(0xC0 | (cp >> 6));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	} else if (cp < 0x10000) {
		// U+20AC gives E2 82 AC: the top 4 bits, then two groups of 6.
		out += static_cast<char>(0xE0 | (cp >> 12));
		out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	} else {
		out += static_cast<char>(0xF0 | (cp >> 18));
		out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
		out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (cp & 0x3F));
	}
}

bool matchString(const char *str, const char *pattern, bool ignoreCase, bool pathMode) {
	return wildcardMatch(str ? str : "", pattern ? pattern : "", ignoreCase, pathMode);
}

uint32_t hashit(const char *str) {
	// Start value and multiplier must stay equal to those in hashit_lower, so that a lower-case
	// name hashes the same through both. A null pointer hashes like an empty string.
	uint32_t h = 2166136261u;
	for (; str && *str; ++str)
		h = (h ^ static_cast<unsigned char>(*str)) * 16777619u;
	return h;
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isAlpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

size_t strlcpy(char *dst, const char *src, size_t size) {
	size_t len = std::strlen(src);
	if (size) {
		// With size 5, "abcdef" is cut to "abcd" and 6 is returned; a result of at least size
		// tells the caller of truncation. Size 0 is excluded above because size - 1 would wrap.
		size_t n = len < size - 1 ? len : size - 1;
		std::memcpy(dst, src, n);
		dst[n] = '\0';
	}
	return len;
}

bool parseBool(const String &val, bool &valAsBool) {
	static const char *const yes[] = {"true", "yes", "on", "1"};
	static const char *const no[] = {"false", "no", "off", "0"};
	for (const char *w : yes)
		if (val.equalsIgnoreCase(w)) { valAsBool = true; return true; }
	for (const char *w : no)
		if (val.equalsIgnoreCase(w)) { valAsBool = false; return true; }
	// valAsBool keeps its previous value here.
	return false;
}

String tag2string(uint32_t tag) {
	String s;
	for (int shift = 24; shift >= 0; shift -= 8) {
		char c = static_cast<char>((tag >> shift) & 0xFF);
		// Unprintable bytes become dots: 0x41424300 gives "ABC.".
		s += c >= 0x20 && c < 0x7f ? c : '.';
	}
	return s;
}

} // namespace Common

extern "C" {

int tarvex_stricmp(const char *s1, const char *s2) {
	for (;; ++s1, ++s2) {
		int a = static_cast<unsigned char>(Common::asciiLower(*s1));
		int b = static_cast<unsigned char>(Common::asciiLower(*s2));
		// Equal bytes that are zero mean both strings ended together, giving 0. Folding to lower
		// case places '_' (0x5F) before the letters.
		if (a != b || !a)
			return a - b;
	}
}

int tarvex_strnicmp(const char *s1, const char *s2, size_t n) {
	for (; n; --n, ++s1, ++s2) {
		int a = static_cast<unsigned char>(Common::asciiLower(*s1));
		int b = static_cast<unsigned char>(Common::asciiLower(*s2));
		if (a != b || !a)
			return a - b;
	}
	return 0;
}

// The copy comes from malloc, so it must be released with free; null means the allocation failed.
char *tarvex_strdup(const char *s) {
	size_t len = std::strlen(s) + 1;
	char *copy = static_cast<char *>(std::malloc(len));
	if (copy)
		std::memcpy(copy, s, len);
	return copy;
}

}
