#include "common/path.h"

#include "common/punycode.h"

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

String Path::baseName() const {
	size_t len = trimmedLength(_str);
	if (len == 1 && _str[0] == '/')
		return String();
	String trimmed = _str.substr(0, len);
	size_t slash = trimmed.findLastOf('/');
	return slash == String::npos ? trimmed : trimmed.substr(slash + 1);
}

Path Path::getParent() const {
	size_t len = trimmedLength(_str);
	String trimmed = _str.substr(0, len);
	size_t slash = trimmed.findLastOf('/');
	if (slash == String::npos)
		return Path();
	if (slash == 0)
		return Path("/");
	return Path(trimmed.substr(0, slash));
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
