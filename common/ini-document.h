#ifndef COMMON_INI_DOCUMENT_H
#define COMMON_INI_DOCUMENT_H

// A settings file kept as its lines, for editing it in place. Where INIFile
// reads a file into sections and writes them anew, a document keeps every
// line as it was (comments, blank lines, spacing, line endings, a byte-order
// mark) and its edits touch only the lines of the keys they change:
// - setKey rewrites the value of the key's line, keeping the text before the
//   value; a key the section lacks gets a "key=value" line after the
//   section's last key;
// - removeKey drops the key's lines;
// - addSection appends "[name]" at the end, after a blank line.
// So saving an unedited document gives back the very text that was loaded.
//
// A document is exactly as valid as an INIFile: loading reads the text with
// INIFile first, and a malformed text is refused with INIFile's line number
// and reason (the document is then empty). The reading rules are INIFile's:
// names compare ignoring case, a section named twice is one section (new
// keys go to its last part), and a key named twice has its last value (an
// edit changes the last line, a removal drops them all).
//
// Finding a section or key is a hash look-up and an edit changes one line,
// so loading, saving and every edit cost time linear in the size of the file
// at most. Saving to a file is atomic (common/whole-file.h).

#include "common/array.h"
#include "common/func.h"
#include "common/hashmap.h"
#include "common/ini-key-index.h"
#include "common/str.h"

namespace Common {

class TARVEX_API INIDocument {
public:
	// Replaces the contents; false (contents emptied) when INIFile refuses the text.
	bool loadFromString(const String &text);
	// Reads a regular file of the file system.
	bool loadFromFile(const String &path);
	String toString() const;
	bool saveToFile(const String &path, String &reason) const;

	bool hasSection(const String &section) const;
	// Distinct names, in the order they first appear.
	Array<String> getSectionNames() const;
	// The section's keys, in the order they first appear.
	Array<String> getKeys(const String &section) const;
	// True, with the value, when the key is present in the section.
	bool getKey(const String &key, const String &section, String &value) const;
	// Adds the section when missing. False (nothing changed) when the name
	// could not be read back; line breaks in values become spaces, as INIFile writes them.
	bool setKey(const String &key, const String &section, const String &value);
	// True when a value given to setKey reads back exactly as given: it
	// holds no line break and does not begin or end with white space.
	static bool holdsExactly(const String &value);
	void removeKey(const String &key, const String &section);
	// False when the name could not be read back; true when it is present.
	bool addSection(const String &section);
	void clear();

	// Why the last load failed: INIFile's line (1-based, 0 when not tied to
	// a line) and reason.
	int errorLine() const { return _errorLine; }
	const String &errorText() const { return _errorText; }

private:
	static constexpr uint32_t kNone = 0xFFFFFFFFu;

	// One line of the file; lines form a list through `next` so that an
	// insertion never moves the lines after it.
	struct Line {
		String text;   // without its line ending
		String ending; // "\n", "\r\n", "\r" or "" for a last line without one
		uint32_t next = kNone;
		bool removed = false;
		bool isKey = false;
		// Key lines: the value as INIFile reads it.
		String value;
	};
	struct Section {
		String name;
		// The line after which a new key goes: the last key of the section's
		// last part, or its header.
		uint32_t insertAfter;
		Array<String> keys;
	};

	void splitLines(const String &text);
	void indexLines();
	uint32_t sectionIndex(const String &name) const;
	uint32_t appendSection(const String &name, uint32_t header);
	uint32_t insertLineAfter(uint32_t position, const String &text);

	Array<Line> _lines;
	uint32_t _first = kNone;
	uint32_t _last = kNone;
	// The ending given to new lines: that of the file's first line.
	String _newline = "\n";
	Array<Section> _sections;
	HashMap<String, uint32_t, IgnoreCase_Hash, IgnoreCase_EqualTo> _sectionIndex;
	// Every line of a key, in file order; the last one holds its value.
	INIKeyIndex<Array<uint32_t>> _keyLines;
	int _errorLine = 0;
	String _errorText;
};

} // namespace Common

#endif
