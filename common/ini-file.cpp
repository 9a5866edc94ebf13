/*
 * Keeps INI text as an ordered array of sections, each with an ordered array of keys, beside two
 * hash maps that give positions in those arrays. Loading cuts the input into lines and feeds them
 * to a parser, which stores them through the same addSection and setKey that callers use. Saving
 * walks the arrays and refuses names that would not survive a reload. A change to the arrays must
 * update the maps too, since look-ups use the stored positions unchecked.
 */
#include "common/ini-file.h"

#include "common/stream.h"
#include "common/whole-file.h"

namespace Common {

namespace {

// Settings and project files are small; anything bigger is not one of them.
const int64_t kMaxFileSize = 64 * 1024 * 1024;

String trimmed(const String &text) {
	String result(text);
	result.trim();
	return result;
}

// HashMap::clear hands free pages back with a walk whose cost grows with the
// square of the entries; a fresh map drops the entries in linear time and
// keeps the pages for the next load.
template<class Map>
void replaceWithEmpty(Map &map) {
	map = Map();
}

bool hasLineBreak(const String &text) {
	return text.contains('\n') || text.contains('\r');
}

} // namespace

// Turns lines into sections, one line at a time, remembering where it failed.
class INIFile::LineParser {
public:
	explicit LineParser(INIFile &ini) : _ini(ini) {}

	bool feed(const String &rawLine) {
		++_lineNumber;
		String line(rawLine);
		if (_lineNumber == 1 && line.hasPrefix("\xEF\xBB\xBF"))
			line.erase(0, 3);
		line.trim();
		if (line.empty() || line.firstChar() == '#' || line.firstChar() == ';')
			return true;
		if (line.firstChar() == '[')
			return startSection(line);
		return addKey(line);
	}

	int lineNumber() const { return _lineNumber; }

private:
	bool startSection(const String &line) {
		if (line.lastChar() != ']')
			return failHere("section header without closing ']'");
		// "[ Video ]" has 9 characters, so the 7 after the bracket are taken and trimmed to
		// "Video". A lone "[" has already failed the lastChar test, so the size is at least 2
		// here.
		const String name = trimmed(line.substr(1, line.size() - 2));
		if (name.empty() || name.contains('[') || name.contains(']'))
			return failHere("malformed section header");
		_ini.addSection(name);
		_current = name;
		return true;
	}

	bool addKey(const String &line) {
		// Section names are never empty, so an empty _current means no header has been read yet.
		if (_current.empty())
			return failHere("key outside of any section");
		// The first '=' splits the line: "a = b=c" gives key "a" and value "b=c".
		const size_t equals = line.find('=');
		const String key = trimmed(line.substr(0, equals));
		const String value = equals == String::npos ? String() : trimmed(line.substr(equals + 1));
		if (key.empty())
			return failHere("key without a name");
		_ini.setKey(key, _current, value);
		return true;
	}

	bool failHere(const char *reason) {
		_ini.fail(_lineNumber, String::format("line %d: %s", _lineNumber, reason));
		return false;
	}

	INIFile &_ini;
	String _current;
	int _lineNumber = 0;
};

// Const because saving, itself const, reports here as well; loads and saves first call it with 0
// and no text to wipe the previous error.
void INIFile::fail(int line, const String &reason) const {
	_errorLine = line;
	_errorText = reason;
}

bool INIFile::loadFromStream(SeekableReadStream &stream) {
	clear();
	fail(0, String());
	LineParser parser(*this);
	while (!stream.eos() && !stream.err()) {
		const int64_t before = stream.pos();
		const String line = stream.readLine();
		if (!parser.feed(line)) {
			// clear leaves the error fields alone, so the reason the parser recorded survives.
			clear();
			return false;
		}
		// A stream that neither moves nor reports its end would loop forever.
		if (stream.pos() == before)
			break;
	}
	if (stream.err()) {
		clear();
		fail(0, "read error");
		return false;
	}
	return true;
}

bool INIFile::loadFromString(const String &text) {
	clear();
	fail(0, String());
	LineParser parser(*this);
	size_t start = 0;
	const size_t length = text.size();
	while (start < length) {
		size_t end = start;
		while (end < length && text[end] != '\n' && text[end] != '\r')
			++end;
		if (!parser.feed(text.substr(start, end - start))) {
			clear();
			return false;
		}
		// CR LF must count as one line end, or the LF would be fed as an extra blank line and
		// errorLine would run ahead. In "a\r\nb", end moves from 1 to 2 and the next line starts
		// at 3.
		if (end < length && text[end] == '\r' && end + 1 < length && text[end + 1] == '\n')
			++end;
		start = end + 1;
	}
	return true;
}

bool INIFile::loadFromFile(const String &path) {
	String contents;
	String reason;
	if (!readRegularFile(path, kMaxFileSize, contents, reason)) {
		clear();
		fail(0, reason);
		return false;
	}
	return loadFromString(contents);
}

bool INIFile::isValidSectionName(const String &name) {
	return !name.empty() && trimmed(name) == name && !hasLineBreak(name) &&
	       !name.contains('[') && !name.contains(']');
}

bool INIFile::isValidKeyName(const String &name) {
	if (name.empty() || trimmed(name) != name || hasLineBreak(name) || name.contains('='))
		return false;
	// As the first character these would turn the line into a header or a comment on reload;
	// further in, as in "a#b", they do no harm.
	const char first = name.firstChar();
	return first != '[' && first != '#' && first != ';';
}

// On failure, text still holds whatever was written before the rejected name.
bool INIFile::saveToString(String &text) const {
	text.clear();
	fail(0, String());
	for (const Section &section : _sections) {
		if (!isValidSectionName(section.name)) {
			fail(0, "section name \"" + section.name + "\" cannot be written");
			return false;
		}
		text += "[" + section.name + "]\n";
		for (const KeyValue &kv : section.keys) {
			if (!isValidKeyName(kv.key)) {
				fail(0, "key \"" + kv.key + "\" of section \"" + section.name + "\" cannot be written");
				return false;
			}
			// Changes a copy, so the value in memory keeps its line breaks; "a\r\nb" is written
			// with two spaces.
			String value(kv.value);
			for (size_t i = 0; i < value.size(); ++i)
				if (value[i] == '\n' || value[i] == '\r')
					value.setChar(' ', i);
			text += kv.key + "=" + value + "\n";
		}
		text += "\n";
	}
	return true;
}

bool INIFile::saveToStream(WriteStream &stream) const {
	String text;
	// The whole text is built first, so a name that cannot be written fails before the stream is
	// touched.
	if (!saveToString(text))
		return false;
	const uint32_t size = static_cast<uint32_t>(text.size());
	if (stream.write(text.c_str(), size) != size || stream.err() || !stream.flush()) {
		fail(0, "write error");
		return false;
	}
	return true;
}

uint32_t INIFile::sectionPosition(const String &name) const {
	return _sectionPositions.getValOrDefault(name, kNotFound);
}

uint32_t INIFile::keyPosition(uint32_t section, const String &key) const {
	return _keyPositions.getValOrDefault(INISectionKey{section, key}, kNotFound);
}

void INIFile::indexKeysFrom(uint32_t section, uint32_t first) {
	const Array<KeyValue> &keys = _sections[section].keys;
	for (uint32_t i = first; i < keys.size(); ++i)
		_keyPositions.setVal(INISectionKey{section, keys[i].key}, i);
}

// Starts from empty maps because key entries carry their section's position, and overwriting alone
// would leave stale entries behind.
void INIFile::rebuildIndex() {
	replaceWithEmpty(_sectionPositions);
	replaceWithEmpty(_keyPositions);
	for (uint32_t i = 0; i < _sections.size(); ++i) {
		_sectionPositions.setVal(_sections[i].name, i);
		indexKeysFrom(i, 0);
	}
}

void INIFile::clear() {
	_sections.clear();
	replaceWithEmpty(_sectionPositions);
	replaceWithEmpty(_keyPositions);
}

bool INIFile::hasSection(const String &section) const {
	return sectionPosition(section) != kNotFound;
}

bool INIFile::hasKey(const String &key, const String &section) const {
	String ignored;
	return getKey(key, section, ignored);
}

// Leaves value untouched when the key or section is missing.
bool INIFile::getKey(const String &key, const String &section, String &value) const {
	const uint32_t s = sectionPosition(section);
	const uint32_t k = s == kNotFound ? kNotFound : keyPosition(s, key);
	if (k == kNotFound)
		return false;
	value = _sections[s].keys[k].value;
	return true;
}

void INIFile::addSection(const String &section) {
	if (hasSection(section))
		return;
	Section fresh;
	fresh.name = section;
	_sections.push_back(fresh);
	_sectionPositions.setVal(section, _sections.size() - 1);
}

void INIFile::setKey(const String &key, const String &section, const String &value) {
	// Must come before the reference to the keys is taken, since adding a section can move the
	// array's elements. Names are not checked here; a bad one makes a later save fail.
	addSection(section);
	const uint32_t s = sectionPosition(section);
	Array<KeyValue> &keys = _sections[s].keys;
	const uint32_t k = keyPosition(s, key);
	if (k != kNotFound) {
		// Only the value changes: setting "Width" over "width" keeps the old spelling and place.
		keys[k].value = value;
		return;
	}
	KeyValue fresh;
	fresh.key = key;
	fresh.value = value;
	keys.push_back(fresh);
	_keyPositions.setVal(INISectionKey{s, key}, keys.size() - 1);
}

void INIFile::removeKey(const String &key, const String &section) {
	const uint32_t s = sectionPosition(section);
	const uint32_t k = s == kNotFound ? kNotFound : keyPosition(s, key);
	if (k == kNotFound)
		return;
	_keyPositions.erase(INISectionKey{s, key});
	_sections[s].keys.remove_at(k);
	// With keys a, b, c, removing b moves c from 2 to 1, and indexing from 1 overwrites c's old
	// position. The removed key's own entry needs the erase above, as this step only sets entries.
	indexKeysFrom(s, k);
}

void INIFile::removeSection(const String &section) {
	const uint32_t s = sectionPosition(section);
	if (s == kNotFound)
		return;
	// Every later section moves down one place, keys and all.
	_sections.remove_at(s);
	rebuildIndex();
}

} // namespace Common
