#ifndef COMMON_PATH_H
#define COMMON_PATH_H

// A relative or absolute path with '/' as separator.

#include "common/array.h"
#include "common/str.h"

namespace Common {

class TARVEX_API Path {
public:
	static const char kNativeSeparator = '/';

	Path() = default;
	Path(const char *str, char separator = '/');
	Path(const String &str, char separator = '/');

	// The text with the given separator ('/' by default).
	String toString(char separator = '/') const;
	bool empty() const { return _str.empty(); }
	// The last component ("b" of "a/b"), ignoring a trailing separator.
	String baseName() const;
	// Everything before the last component ("a" of "a/b"), empty for a bare name.
	Path getParent() const;
	// This path, a separator, then the other.
	Path join(const String &component) const;
	Path appendComponent(const String &component) const { return join(component); }
	bool equalsIgnoreCase(const Path &other) const { return _str.equalsIgnoreCase(other._str); }
	bool operator==(const Path &other) const { return _str == other._str; }
	bool operator!=(const Path &other) const { return _str != other._str; }

	// Wildcard match of the whole path; '*' does not cross a separator.
	bool matchPattern(const Path &pattern) const { return _str.matchString(pattern._str, true, true); }

	// Name with its "xn--" form decoded (a name that is not such a form is returned as it is).
	Path punycodeDecode() const;
	// Each non-ASCII component in its "xn--" form.
	Path punycodeEncode() const;

private:
	String _str;
};

// Appends the candidates matching the pattern (ignoring case, '*' not
// crossing a separator) to the list; returns how many were added.
TARVEX_API int appendMatchingPaths(Array<Path> &list, const Array<Path> &candidates, const Path &pattern);

} // namespace Common

#endif
