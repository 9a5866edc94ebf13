#ifndef COMMON_FUNC_H
#define COMMON_FUNC_H

// Hash and equality functors for the host's hash map.

#include "common/str.h"

#include <cstdint>

namespace Common {

template<class T>
struct EqualTo {
	bool operator()(const T &a, const T &b) const { return a == b; }
};

template<class T>
struct Hash;

template<>
struct Hash<String> {
	uint32_t operator()(const String &s) const { return s.hash(); }
};

template<>
struct Hash<const char *> {
	uint32_t operator()(const char *s) const { return hashit(s); }
};

#define TARVEX_INTEGER_HASH(T) \
	template<> struct Hash<T> { uint32_t operator()(T v) const { return static_cast<uint32_t>(v); } }
TARVEX_INTEGER_HASH(char);
TARVEX_INTEGER_HASH(signed char);
TARVEX_INTEGER_HASH(unsigned char);
TARVEX_INTEGER_HASH(short);
TARVEX_INTEGER_HASH(unsigned short);
TARVEX_INTEGER_HASH(int);
TARVEX_INTEGER_HASH(unsigned int);
TARVEX_INTEGER_HASH(long);
TARVEX_INTEGER_HASH(unsigned long);
TARVEX_INTEGER_HASH(long long);
TARVEX_INTEGER_HASH(unsigned long long);
#undef TARVEX_INTEGER_HASH

// Both take plain C strings as well, so that a map of strings can be asked
// for a name from a table without a String made of it first.
struct IgnoreCase_Hash {
	typedef void is_transparent;
	uint32_t operator()(const String &s) const { return hashit_lower(s.c_str()); }
	uint32_t operator()(const char *s) const { return hashit_lower(s); }
};

struct IgnoreCase_EqualTo {
	typedef void is_transparent;
	bool operator()(const String &a, const String &b) const { return a.equalsIgnoreCase(b); }
	bool operator()(const String &a, const char *b) const { return a.equalsIgnoreCase(b); }
};

struct IgnoreCase_Less {
	bool operator()(const String &a, const String &b) const { return a.compareToIgnoreCase(b) < 0; }
};

} // namespace Common

#endif
