#ifndef COMMON_INI_FILE_H
#define COMMON_INI_FILE_H

// INI files: "[section]" headers, "key=value" lines, comments starting with
// '#' or ';'. Section and key names compare ignoring case; order is kept.
//
// Reading: whitespace around names and values is dropped, blank lines and
// comment lines are skipped, LF, CR LF and CR end lines, and a leading UTF-8
// byte-order mark is ignored. A line without '=' is a key with an empty
// value. A section named twice is one section; a key named twice keeps its
// first place and its last value. A key line before any section, or a
// section header that is not "[name]" with a non-empty name, makes the whole
// load fail: the contents are emptied and errorLine()/errorText() say why.
//
// Writing: every section as "[name]" followed by its "key=value" lines and
// a blank line. Comments are not kept. A name that could not be read back
// (empty, with a line break, '=' or brackets in the wrong place, or leading
// or trailing whitespace) makes saving fail; line breaks inside a value are
// written as spaces, since the format has no way to keep them.
//
// Sections and keys are found by hash, so loading, saving, look-ups and
// additions cost time linear in the size of the file; only removals shift
// what follows the removed entry.

#include "common/array.h"
#include "common/func.h"
#include "common/hashmap.h"
#include "common/ini-key-index.h"
#include "common/str.h"

namespace Common {

class SeekableReadStream;
class WriteStream;

class TARVEX_API INIFile {
public:
	struct KeyValue {
		String key;
		String value;
	};
	struct Section {
		String name;
		Array<KeyValue> keys;
	};

	// Replaces the contents; false (contents emptied) on a malformed line.
	bool loadFromStream(SeekableReadStream &stream);
	// Reads a file of the file system directly (regular files only).
	bool loadFromFile(const String &path);
	bool loadFromString(const String &text);
	bool saveToStream(WriteStream &stream) const;
	// The text saveToStream writes; false when a name cannot be written.
	bool saveToString(String &text) const;

	bool hasSection(const String &section) const;
	bool hasKey(const String &key, const String &section) const;
	// True, with the value, when the key is present in the section.
	bool getKey(const String &key, const String &section, String &value) const;
	void setKey(const String &key, const String &section, const String &value);
	void addSection(const String &section);
	void removeKey(const String &key, const String &section);
	void removeSection(const String &section);
	void clear();

	const Array<Section> &getSections() const { return _sections; }

	// Why the last load or save failed: the 1-based line of a malformed
	// line (0 when the failure is not tied to a line) and a short reason.
	int errorLine() const { return _errorLine; }
	const String &errorText() const { return _errorText; }

	// True when the text can be written as a section or key name and read back.
	static bool isValidSectionName(const String &name);
	static bool isValidKeyName(const String &name);

private:
	class LineParser;

	static constexpr uint32_t kNotFound = 0xFFFFFFFFu;

	// Positions in _sections, and in each section's keys.
	uint32_t sectionPosition(const String &name) const;
	uint32_t keyPosition(uint32_t section, const String &key) const;
	void indexKeysFrom(uint32_t section, uint32_t first);
	void rebuildIndex();
	void fail(int line, const String &reason) const;

	Array<Section> _sections;
	HashMap<String, uint32_t, IgnoreCase_Hash, IgnoreCase_EqualTo> _sectionPositions;
	INIKeyIndex<uint32_t> _keyPositions;
	mutable int _errorLine = 0;
	mutable String _errorText;
};

} // namespace Common

#endif
