#include "common/path.h"

#include "common/punycode.h"

#include <cstring>

namespace Common {

namespace {

String replaceSeparator(const String &str, char from, char to) {
	if (from == to)
		return str;
	std::string text = str.std();
	for (char &c : text)
		if (c == from)
			c = to;
	return String(text);
}

// Length of the text without its trailing separators, keeping a lone root "/".
size_t trimmedLength(const String &str) {
	size_t len = str.size();
	while (len > 1 && str[len - 1] == '/')
		--len;
	return len;
}

// The position of the last separator among the first `len` characters, or
// npos. memrchr: every listed node's name is cut out this way, many times.
size_t lastSeparatorBefore(const String &str, size_t len) {
	const void *found = len == 0 ? nullptr : ::memrchr(str.c_str(), '/', len);
	return found ? static_cast<size_t>(static_cast<const char *>(found) - str.c_str()) : String::npos;
}

// Applies `convert` to every component, keeping the separators as they are.
template<class Convert>
String mapComponents(const String &str, Convert convert) {
	String result;
	size_t start = 0;
	while (start <= str.size()) {
		size_t slash = str.find('/', start);
		size_t end = slash == String::npos ? str.size() : slash;
		String component = str.substr(start, end - start);
		result += component.empty() ? component : convert(component);
		if (slash == String::npos)
			break;
		result += '/';
		start = slash + 1;
	}
	return result;
}

} // namespace

Path::Path(const char *str, char separator) : _str(replaceSeparator(String(str), separator, '/')) {}

Path::Path(const String &str, char separator) : _str(replaceSeparator(str, separator, '/')) {}

String Path::toString(char separator) const {
	return replaceSeparator(_str, '/', separator);
}

// Both cut their part straight out of the text: detection asks every
// listed node for its name many times over, and a trimmed copy of the
// whole path for each question would cost more than the answer.
String Path::baseName() const {
	const size_t len = trimmedLength(_str);
	if (len == 1 && _str[0] == '/')
		return String();
	const size_t slash = lastSeparatorBefore(_str, len);
	const size_t start = slash == String::npos ? 0 : slash + 1;
	return String(_str.c_str() + start, len - start);
}

Path Path::getParent() const {
	const size_t slash = lastSeparatorBefore(_str, trimmedLength(_str));
	if (slash == String::npos)
		return Path();
	if (slash == 0)
		return Path("/");
	return Path(String(_str.c_str(), slash));
}

Path Path::join(const String &component) const {
	size_t skip = 0;
	while (skip < component.size() && component[skip] == '/')
		++skip;
	String tail = component.substr(skip);
	if (tail.empty())
		return *this;
	if (_str.empty())
		return Path(tail);
	Path result(*this);
	if (_str.lastChar() != '/')
		result._str += '/';
	result._str += tail;
	return result;
}

Path Path::punycodeDecode() const {
	Path result;
	result._str = mapComponents(_str, [](const String &c) { return punycode_decodefilename(c); });
	return result;
}

Path Path::punycodeEncode() const {
	Path result;
	result._str = mapComponents(_str, [](const String &c) { return punycode_encodefilename(c); });
	return result;
}

int appendMatchingPaths(Array<Path> &list, const Array<Path> &candidates, const Path &pattern) {
	int added = 0;
	for (const Path &candidate : candidates)
		if (candidate.matchPattern(pattern)) {
			list.push_back(candidate);
			++added;
		}
	return added;
}

} // namespace Common
