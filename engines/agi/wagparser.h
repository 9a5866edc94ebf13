#ifndef ENGINES_AGI_WAGPARSER_H
#define ENGINES_AGI_WAGPARSER_H

// WinAGI project files (".wag"), the editor's notes about a fan-made game
// kept beside its files. Two forms exist:
//
// - Record form (WinAGI 1.0): from offset 0 a sequence of property records
//   (code byte, type byte, number byte, 16-bit little-endian length, that
//   many data bytes), followed by a 16-byte version trailer at the very end
//   of the file, "WINAGI v1.0     " or "1.0 BETA        " (case ignored).
// - INI form: any other file, read as an INI file; only the keys
//   "Interpreter", "GameID", "Description", "GameVersion" and "LastEdit" of
//   section "General" are taken.
//
// The parser promises: a file is read only through the host's file layer
// (regular files only); a record's data is never read past the file's end
// (a record longer than what is left fails the parse); reading stops at the
// first record reaching the trailer, so a parse ends after at most one
// record per five bytes of the file; a file over 1 MiB is refused unread.
// Problems end in false with a warning
// naming the file.

#include "common/array.h"
#include "common/fs.h"
#include "common/ini-file.h"
#include "common/str.h"

#include <cstdint>
#include <memory>

namespace Common {
class SeekableReadStream;
}

namespace Agi {

// The property codes the detection reads; other codes are kept but unused.
enum WagPropertyCode : int32_t {
	kWagDescription = 129,
	kWagGameId = 131,
	kWagInterpreterVersion = 132,
	kWagLastEdit = 133,
	kWagGameVersion = 134,
	kWagNoCode = 256
};

// One property: its header fields as stored and its data as NUL-ended text.
class WagProperty {
public:
	// The type and number of a property that comes without them (INI form).
	static constexpr int32_t kNoKind = 256;

	WagProperty() { setDefaults(); }
	WagProperty(const WagProperty &other) { deepCopy(other); }
	WagProperty &operator=(const WagProperty &other);
	~WagProperty() = default;

	void setDefaults();
	void deepCopy(const WagProperty &other);
	void deleteData() { _data.reset(); }
	void clear();

	void setPropCode(int32_t code) { _code = code; }
	// The data becomes a copy of the text; the length its length in bytes.
	void setPropDataSize(const Common::String &text);

	// Reads one record at the stream's position. True when the header and
	// all `length` data bytes were read.
	bool read(Common::SeekableReadStream &stream);

	bool readSucceeded() const { return _readSucceeded; }
	int32_t getCode() const { return _code; }
	int32_t getKind() const { return _kind; }
	uint8_t getNumber() const { return _number; }
	uint16_t getSize() const { return _length; }
	bool hasData() const { return _data != nullptr; }
	// The data as text ("" when there is none); the text ends at the first
	// NUL, which may come before `length` bytes in a record-form file.
	const char *getData() const { return _data ? _data.get() : ""; }

private:
	bool _readSucceeded;
	int32_t _code;
	int32_t _kind;
	uint8_t _number;
	uint16_t _length;
	// `_length` bytes followed by a NUL.
	std::unique_ptr<char[]> _data;
};

typedef Common::Array<WagProperty> PropertyList;

class WagFileParser {
public:
	// Reads the project file at the node; the outcome is also kept in
	// lastParseSucceeded().
	bool parse(const Common::FSNode &node);

	// The first property with the code, or null.
	const WagProperty *getProperty(int32_t code) const;
	const PropertyList &getProperties() const { return _properties; }
	bool lastParseSucceeded() const { return _lastParseSucceeded; }

	// An interpreter-version property: code 132 and a text "D.DDD...", with
	// a point or a comma after the one major digit.
	static bool checkAgiVersionProperty(const WagProperty &property);
	// The engine's number for such a text: the major digit in bits 12-15,
	// the minor part's last three digits below (2.917 is 0x2917, 2.44 is
	// 0x2440); 0 for a property checkAgiVersionProperty refuses.
	static uint16_t convertToAgiVersionNumber(const WagProperty &property);

	// True when the stream ends in one of the record form's trailers.
	static bool checkWagVersion(Common::SeekableReadStream &stream);
	// True once the position reaches the trailer.
	static bool endOfProperties(const Common::SeekableReadStream &stream);
	void addPropFromIni(const Common::INIFile &ini, const Common::String &section, const Common::String &key, int32_t code);

private:
	void parseRecords(Common::SeekableReadStream &stream, const Common::String &path);
	void parseIni(Common::SeekableReadStream &stream, const Common::String &path);

	PropertyList _properties;
	bool _lastParseSucceeded = false;
};

} // namespace Agi

#endif
