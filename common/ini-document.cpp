/*
 * Edits settings text in place by keeping its lines in an array and linking them in file order.
 * Loading validates the text with INIFile, splits it into lines, then indexes sections and keys by
 * line position; look-ups and edits go through those indexes, and toString walks the links to
 * rebuild the text. Lines are neither moved nor deleted in the array while a document is loaded:
 * insertions append and relink, removals set a flag. That is what keeps the positions held by the
 * sections, the key index and the links valid.
 */
#include "common/ini-document.h"

#include "common/ini-file.h"
#include "common/whole-file.h"

namespace Common {

namespace {

// As INIFile: settings files are small, anything bigger is not one.
const int64_t kMaxFileSize = 64 * 1024 * 1024;
const char kByteOrderMark[] = "\xEF\xBB\xBF";

String trimmed(const String &text) {
	String result(text);
	result.trim();
	return result;
}

// The format has no way to keep a line break inside a value.
String oneLine(const String &value) {
	String result(value);
	for (size_t i = 0; i < result.size(); ++i)
		if (result[i] == '\n' || result[i] == '\r')
			result.setChar(' ', i);
	return result;
}

bool isBlankOrComment(const String &line) {
	return line.empty() || line.firstChar() == '#' || line.firstChar() == ';';
}

} // namespace

// Leaves the error fields alone; the load functions set them themselves.
void INIDocument::clear() {
	_lines.clear();
	_first = kNone;
	_last = kNone;
	_newline = "\n";
	_sections.clear();
	_sectionIndex = decltype(_sectionIndex)();
	_keyLines = decltype(_keyLines)();
}

bool INIDocument::loadFromString(const String &text) {
	clear();
	_errorLine = 0;
	_errorText.clear();
	INIFile reader;
	if (!reader.loadFromString(text)) {
		_errorLine = reader.errorLine();
		_errorText = reader.errorText();
		return false;
	}
	// The order matters: indexLines works on the lines splitLines made, and relies on INIFile
	// having accepted the text.
	splitLines(text);
	indexLines();
	return true;
}

bool INIDocument::loadFromFile(const String &path) {
	String text;
	String reason;
	if (!readRegularFile(path, kMaxFileSize, text, reason)) {
		clear();
		_errorLine = 0;
		_errorText = reason;
		return false;
	}
	return loadFromString(text);
}

// Line ends as INIFile reads them: LF, CR LF or CR.
void INIDocument::splitLines(const String &text) {
	const size_t length = text.size();
	size_t start = 0;
	while (start < length) {
		size_t end = start;
		while (end < length && text[end] != '\n' && text[end] != '\r')
			++end;
		size_t next = end;
		if (next < length && text[next] == '\r' && next + 1 < length && text[next + 1] == '\n')
			next += 2;
		else if (next < length)
			++next;
		Line line;
		line.text = text.substr(start, end - start);
		line.ending = text.substr(end, next - end);
		if (_first == kNone && !line.ending.empty())
			_newline = line.ending;
		const uint32_t position = _lines.size();
		_lines.push_back(line);
		if (_last != kNone)
			_lines[_last].next = position;
		else
			_first = position;
		_last = position;
		start = next;
	}
}

// Takes array order as file order, which holds only until the first insertion, so it must run
// straight after splitLines.
void INIDocument::indexLines() {
	uint32_t current = kNone;
	for (uint32_t i = 0; i < _lines.size(); ++i) {
		// Works on a copy: the byte-order mark and outer white space are stripped for reading
		// only, and stay in the stored line for toString.
		String text(_lines[i].text);
		if (i == 0 && text.hasPrefix(kByteOrderMark))
			text.erase(0, 3);
		text.trim();
		if (isBlankOrComment(text))
			continue;
		if (text.firstChar() == '[') {
			// Drops the first and last characters, the brackets, so "[ game ]" gives "game".
			const String name = trimmed(text.substr(1, text.size() - 2));
			current = sectionIndex(name);
			if (current == kNone)
				current = appendSection(name, i);
			else
				_sections[current].insertAfter = i;
			continue;
		}
		// INIFile has refused a key outside any section, so `current` is set.
		const size_t equals = text.find('=');
		const String key = trimmed(text.substr(0, equals));
		Line &line = _lines[i];
		line.isKey = true;
		// Only the first '=' separates, so "a=b=c" has the value "b=c". A line without '=' is a
		// key as a whole, with an empty value.
		line.value = equals == String::npos ? String() : trimmed(text.substr(equals + 1));
		Array<uint32_t> &lines = _keyLines.getOrCreateVal(INISectionKey{current, key});
		if (lines.empty())
			_sections[current].keys.push_back(key);
		lines.push_back(i);
		_sections[current].insertAfter = i;
	}
}

uint32_t INIDocument::sectionIndex(const String &name) const {
	return _sectionIndex.getValOrDefault(name, kNone);
}

// Callers must have found the name absent first. The index returned stays valid until clear, as
// sections are not removed one by one.
uint32_t INIDocument::appendSection(const String &name, uint32_t header) {
	Section section;
	section.name = name;
	section.insertAfter = header;
	_sections.push_back(section);
	_sectionIndex.setVal(name, _sections.size() - 1);
	return _sections.size() - 1;
}

uint32_t INIDocument::insertLineAfter(uint32_t position, const String &text) {
	Line line;
	line.text = text;
	line.ending = _newline;
	const uint32_t made = _lines.size();
	if (position == kNone) {
		line.next = _first;
		_first = made;
	} else {
		line.next = _lines[position].next;
		// A last line without its line ending is last no more.
		if (_lines[position].ending.empty())
			_lines[position].ending = _newline;
		_lines[position].next = made;
	}
	_lines.push_back(line);
	// Also covers the empty document, where both are kNone and the new line becomes first and
	// last.
	if (position == _last)
		_last = made;
	return made;
}

String INIDocument::toString() const {
	std::string text;
	for (uint32_t i = _first; i != kNone; i = _lines[i].next) {
		if (_lines[i].removed)
			continue;
		text += _lines[i].text.std();
		text += _lines[i].ending.std();
	}
	return String(text);
}

bool INIDocument::saveToFile(const String &path, String &reason) const {
	return writeFileAtomically(path, toString(), reason);
}

bool INIDocument::hasSection(const String &section) const {
	return sectionIndex(section) != kNone;
}

Array<String> INIDocument::getSectionNames() const {
	Array<String> names;
	for (const Section &section : _sections)
		names.push_back(section.name);
	return names;
}

Array<String> INIDocument::getKeys(const String &section) const {
	const uint32_t s = sectionIndex(section);
	return s == kNone ? Array<String>() : _sections[s].keys;
}

bool INIDocument::getKey(const String &key, const String &section, String &value) const {
	const uint32_t s = sectionIndex(section);
	if (s == kNone)
		return false;
	auto it = _keyLines.find(INISectionKey{s, key});
	if (it == _keyLines.end())
		return false;
	// A list in the index is not left empty: setKey fills the one it creates and removeKey erases
	// the whole entry, so back() has an element.
	value = _lines[it->_value.back()].value;
	return true;
}

bool INIDocument::addSection(const String &section) {
	if (!INIFile::isValidSectionName(section))
		return false;
	if (hasSection(section))
		return true;
	// A section of its own, set apart from what comes before it.
	if (_last != kNone && (_lines[_last].removed || !trimmed(_lines[_last].text).empty()))
		insertLineAfter(_last, String());
	const uint32_t header = insertLineAfter(_last, "[" + section + "]");
	appendSection(section, header);
	return true;
}

bool INIDocument::setKey(const String &key, const String &section, const String &value) {
	// The key is checked before addSection runs, so an invalid key does not leave a new, empty
	// section behind.
	if (!INIFile::isValidKeyName(key) || !addSection(section))
		return false;
	const String written = oneLine(value);
	const uint32_t s = sectionIndex(section);
	Array<uint32_t> &lines = _keyLines.getOrCreateVal(INISectionKey{s, key});
	if (lines.empty()) {
		// insertAfter may name a removed line; that still works, because removed lines stay
		// linked. It then moves to the new line, so that keys added in turn keep their order.
		const uint32_t made = insertLineAfter(_sections[s].insertAfter, key + "=" + written);
		_lines[made].isKey = true;
		_lines[made].value = trimmed(written);
		_sections[s].insertAfter = made;
		_sections[s].keys.push_back(key);
		lines.push_back(made);
		return true;
	}
	// The text up to the value stays: the key's spelling and the spacing around '='.
	Line &line = _lines[lines.back()];
	// With "Volume = 10" and the value 20, equals is 7 and valueStart 9, so the prefix "Volume = "
	// is kept and the line becomes "Volume = 20". A bare "Volume" becomes "Volume=20".
	const size_t equals = line.text.find('=');
	String prefix;
	if (equals == String::npos) {
		prefix = line.text + "=";
	} else {
		size_t valueStart = equals + 1;
		while (valueStart < line.text.size() && (line.text[valueStart] == ' ' || line.text[valueStart] == '\t'))
			++valueStart;
		prefix = line.text.substr(0, valueStart);
	}
	line.text = prefix + written;
	line.value = trimmed(written);
	return true;
}

bool INIDocument::holdsExactly(const String &value) {
	return oneLine(value) == value && trimmed(value) == value;
}

void INIDocument::removeKey(const String &key, const String &section) {
	const uint32_t s = sectionIndex(section);
	if (s == kNone)
		return;
	auto it = _keyLines.find(INISectionKey{s, key});
	if (it == _keyLines.end())
		return;
	// Flags all the key's lines, since an earlier duplicate left in place would become its value
	// on the next load. This comes before the erase, which ends the life of the list being walked.
	for (uint32_t position : it->_value)
		_lines[position].removed = true;
	_keyLines.erase(INISectionKey{s, key});
	Array<String> &keys = _sections[s].keys;
	for (uint32_t i = 0; i < keys.size(); ++i) {
		if (keys[i].equalsIgnoreCase(key)) {
			keys.remove_at(i);
			// One match is enough: a key enters this list only when it had no lines yet.
			break;
		}
	}
}

} // namespace Common
