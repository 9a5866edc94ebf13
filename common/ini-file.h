#ifndef COMMON_INI_FILE_H
#define COMMON_INI_FILE_H

// INI files: "[section]" headers, "key=value" lines, comments starting with
// '#' or ';'. Section and key names compare ignoring case; order is kept.

#include "common/array.h"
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
	bool loadFromFile(const String &path);
	bool saveToStream(WriteStream &stream) const;

	bool hasSection(const String &section) const;
	bool hasKey(const String &key, const String &section) const;
	// True, with the value, when the key is present in the section.
	bool getKey(const String &key, const String &section, String &value) const;
	void setKey(const String &key, const String &section, const String &value);
	void removeKey(const String &key, const String &section);
	void removeSection(const String &section);
	void clear() { _sections.clear(); }

	const Array<Section> &getSections() const { return _sections; }

private:
	Section *findSection(const String &name);
	const Section *findSection(const String &name) const;

	Array<Section> _sections;
};

} // namespace Common

#endif
