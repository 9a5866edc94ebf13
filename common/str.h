#ifndef COMMON_STR_H
#define COMMON_STR_H

// The host's string: an 8-bit, NUL-terminated value type (UTF-8 where not
// ASCII) with the comparisons and pattern matching detection code needs.

#include "common/api.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Common {

class TARVEX_API String {
public:
	static constexpr size_t npos = std::string::npos;

	String() = default;
	String(const char *str) : _s(str ? str : "") {}
	String(const char *str, size_t len) : _s(str ? std::string(str, len) : std::string()) {}
	String(const char *begin, const char *end) : _s(begin, end) {}
	explicit String(char c) : _s(1, c) {}
	String(const std::string &s) : _s(s) {}

	const char *c_str() const { return _s.c_str(); }
	size_t size() const { return _s.size(); }
	bool empty() const { return _s.empty(); }
	char operator[](size_t i) const { return _s[i]; }
	char firstChar() const { return _s.empty() ? '\0' : _s.front(); }
	char lastChar() const { return _s.empty() ? '\0' : _s.back(); }
	const std::string &std() const { return _s; }

	String &operator=(const char *str) { _s = str ? str : ""; return *this; }
	String &operator+=(const String &other) { _s += other._s; return *this; }
	String &operator+=(const char *str) { if (str) _s += str; return *this; }
	String &operator+=(char c) { _s += c; return *this; }

	bool operator==(const String &o) const { return _s == o._s; }
	bool operator==(const char *o) const { return _s == (o ? o : ""); }
	bool operator!=(const String &o) const { return _s != o._s; }
	bool operator!=(const char *o) const { return !(*this == o); }
	bool operator<(const String &o) const { return _s < o._s; }

	bool equals(const String &o) const { return _s == o._s; }
	bool equalsIgnoreCase(const String &o) const;
	bool equalsIgnoreCase(const char *o) const;
	int compareToIgnoreCase(const String &o) const;

	bool hasPrefix(const String &prefix) const;
	bool hasPrefixIgnoreCase(const String &prefix) const;
	bool hasSuffix(const String &suffix) const;
	bool hasSuffixIgnoreCase(const String &suffix) const;
	bool contains(const String &part) const { return _s.find(part._s) != std::string::npos; }
	bool contains(char c) const { return _s.find(c) != std::string::npos; }

	// Wildcard match: '*' any run of characters, '?' one character. With
	// pathMode a '*' does not cross a '/'.
	bool matchString(const String &pattern, bool ignoreCase = false, bool pathMode = false) const;

	void toLowercase();
	void toUppercase();
	String lowercased() const { String r(*this); r.toLowercase(); return r; }
	String uppercased() const { String r(*this); r.toUppercase(); return r; }

	void trim();
	void clear() { _s.clear(); }
	void deleteLastChar() { if (!_s.empty()) _s.pop_back(); }
	void deleteChar(size_t pos) { _s.erase(pos, 1); }
	void erase(size_t pos, size_t len = npos) { _s.erase(pos, len); }
	void insertChar(char c, size_t pos) { _s.insert(_s.begin() + pos, c); }
	void setChar(char c, size_t pos) { _s[pos] = c; }

	size_t find(char c, size_t pos = 0) const { return _s.find(c, pos); }
	size_t find(const char *s, size_t pos = 0) const { return _s.find(s, pos); }
	size_t findLastOf(char c) const { return _s.rfind(c); }
	String substr(size_t pos, size_t len = npos) const { return pos >= _s.size() ? String() : String(_s.substr(pos, len)); }

	uint32_t hash() const;

	static String format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
	static String vformat(const char *fmt, va_list args);

	std::string::const_iterator begin() const { return _s.begin(); }
	std::string::const_iterator end() const { return _s.end(); }

private:
	std::string _s;
};

TARVEX_API String operator+(const String &a, const String &b);
TARVEX_API String operator+(const String &a, const char *b);
TARVEX_API String operator+(const char *a, const String &b);
TARVEX_API String operator+(const String &a, char b);
inline bool operator==(const char *a, const String &b) { return b == a; }
inline bool operator!=(const char *a, const String &b) { return b != a; }

// Appends the UTF-8 form of a Unicode code point (at most U+10FFFF).
TARVEX_API void appendUTF8(String &out, uint32_t codePoint);

// Wildcard matching of plain C strings, as String::matchString.
TARVEX_API bool matchString(const char *str, const char *pattern, bool ignoreCase = false, bool pathMode = false);

// ASCII case folding. File names in detection tables are ASCII, and folding
// must not depend on the C library's locale: other bytes stay as they are.
inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
inline char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// Whether two strings are equal, ASCII letters compared ignoring case.
inline bool equalsIgnoringAsciiCase(const char *a, const char *b) {
	for (;; ++a, ++b) {
		if (asciiLower(*a) != asciiLower(*b))
			return false;
		if (!*a)
			return true;
	}
}

// 32-bit FNV-1a: cheap, and spreads short file names well over a masked table.
TARVEX_API uint32_t hashit(const char *str);
// The same of a string's characters folded to lower case, for ignore-case
// maps; inline, since maps of file names hash every name they meet.
inline uint32_t hashit_lower(const char *str) {
	uint32_t h = 2166136261u;
	for (; str && *str; ++str)
		h = (h ^ static_cast<unsigned char>(asciiLower(*str))) * 16777619u;
	return h;
}

inline bool String::equalsIgnoreCase(const char *o) const {
	return equalsIgnoringAsciiCase(c_str(), o ? o : "");
}
inline bool String::equalsIgnoreCase(const String &o) const {
	return equalsIgnoringAsciiCase(c_str(), o.c_str());
}
inline bool String::hasSuffixIgnoreCase(const String &suffix) const {
	return suffix.size() <= size() && equalsIgnoringAsciiCase(c_str() + size() - suffix.size(), suffix.c_str());
}

TARVEX_API bool isDigit(int c);
TARVEX_API bool isAlpha(int c);
TARVEX_API bool isSpace(int c);
// Copies at most size - 1 characters and always terminates; returns strlen(src).
TARVEX_API size_t strlcpy(char *dst, const char *src, size_t size);
// "true", "yes", "on", "1" and their opposites; false when the text is none of them.
TARVEX_API bool parseBool(const String &val, bool &valAsBool);
// A four-character code as text, most significant byte first.
TARVEX_API String tag2string(uint32_t tag);

} // namespace Common

// The C library lacks portable case-insensitive comparisons, so the host offers its own.
extern "C" {
TARVEX_API int tarvex_stricmp(const char *s1, const char *s2);
TARVEX_API int tarvex_strnicmp(const char *s1, const char *s2, size_t n);
TARVEX_API char *tarvex_strdup(const char *s);
}

#endif
