/*
 * Turns a project file of either form into one list of properties, and an interpreter-version text
 * into a number. parse() lets the last 16 bytes of the file choose between parseRecords() and
 * parseIni(); both append to _properties, which getProperty() searches by code, so callers need
 * not know the form. A failed parse can leave records in that list, so the result has to be
 * checked first.
 */
#include "engines/agi/wagparser.h"

#include "common/file.h"
#include "common/textconsole.h"

#include <algorithm>
#include <cstring>

namespace Agi {

namespace {

const int64_t kTrailerSize = 16;
// Both texts are padded with spaces to kTrailerSize, because all 16 bytes are compared.
const char *const kTrailerV10 = "WINAGI v1.0     ";
const char *const kTrailerBeta = "1.0 BETA        ";

const char *const kIniSection = "General";

// A project holds a few hundred short properties. A larger file is no project
// file, and reading it (line by line in the INI form) could take minutes.
const int64_t kMaxProjectFileSize = 1 << 20;

bool isDigit(char c) {
	return c >= '0' && c <= '9';
}

} // namespace

WagProperty &WagProperty::operator=(const WagProperty &other) {
	// deepCopy() drops the target's buffer before it looks at the source's, so copying a property
	// onto itself would lose its text.
	if (this != &other)
		deepCopy(other);
	return *this;
}

void WagProperty::setDefaults() {
	_readSucceeded = false;
	// 256 is outside the range of a stored code byte, so no record read from a file can have this
	// code.
	_code = kWagNoCode;
	_kind = kNoKind;
	_number = 0;
	_length = 0;
	_data.reset();
}

void WagProperty::deepCopy(const WagProperty &other) {
	_readSucceeded = other._readSucceeded;
	_code = other._code;
	_kind = other._kind;
	_number = other._number;
	_length = other._length;
	_data.reset();
	if (other._data) {
		// The sum is computed as int, so a length of 65535 gives 65536 bytes and does not wrap to
		// 0.
		_data.reset(new char[_length + 1]);
		std::memcpy(_data.get(), other._data.get(), _length + 1u);
	}
}

void WagProperty::clear() {
	deleteData();
	setDefaults();
}

void WagProperty::setPropDataSize(const Common::String &text) {
	// An INI value longer than a record could hold keeps its first 65535 bytes.
	_length = static_cast<uint16_t>(std::min<size_t>(text.size(), UINT16_MAX));
	_data.reset(new char[_length + 1]);
	std::memcpy(_data.get(), text.c_str(), _length);
	_data[_length] = '\0';
}

bool WagProperty::read(Common::SeekableReadStream &stream) {
	_data.reset();
	_code = stream.readByte();
	_kind = stream.readByte();
	_number = stream.readByte();
	_length = stream.readUint16LE();
	if (stream.eos() || stream.err()) {
		_readSucceeded = false;
		return false;
	}
	// Zeroed, so that a short read leaves a terminated text.
	_data.reset(new char[_length + 1]());
	const uint32_t got = stream.read(_data.get(), _length);
	// After a short read _length keeps the declared length; the buffer has that size too, so
	// deepCopy() stays within it.
	_readSucceeded = got == _length;
	return _readSucceeded;
}

bool WagFileParser::checkWagVersion(Common::SeekableReadStream &stream) {
	if (stream.size() < kTrailerSize) {
		debug(3, "WagFileParser::checkWagVersion: Stream is too small to contain a valid WAG file");
		return false;
	}

	// The position is put back afterwards because parseIni() reads from wherever the stream
	// stands.
	const int64_t start = stream.pos();
	stream.seek(stream.size() - kTrailerSize);
	char trailer[kTrailerSize + 1];
	const uint32_t got = stream.read(trailer, kTrailerSize);
	trailer[std::min<uint32_t>(got, kTrailerSize)] = '\0';
	stream.seek(start);

	if (got < kTrailerSize) {
		debug(3, "WagFileParser::checkWagVersion: Error reading WAG file version from stream");
		return false;
	}
	debug(3, "WagFileParser::checkWagVersion: Read WinAGI version string (\"%s\")", trailer);
	const Common::String version(trailer);
	return version.equalsIgnoreCase(kTrailerV10) || version.equalsIgnoreCase(kTrailerBeta);
}

bool WagFileParser::endOfProperties(const Common::SeekableReadStream &stream) {
	// In a 100-byte file the trailer starts at 84, so position 84 already counts as the end.
	return stream.pos() >= stream.size() - kTrailerSize;
}

void WagFileParser::addPropFromIni(const Common::INIFile &ini, const Common::String &section, const Common::String &key, int32_t code) {
	Common::String value;
	// A missing key adds nothing, so getProperty() returns null for it; a key with an empty value
	// gives a property of length 0.
	if (!ini.getKey(key, section, value))
		return;
	WagProperty property;
	property.setPropCode(code);
	property.setPropDataSize(value);
	_properties.push_back(property);
}

bool WagFileParser::parse(const Common::FSNode &node) {
	_lastParseSucceeded = false;
	const Common::String path = node.getPath().toString();
	Common::File file;
	if (!file.open(node)) {
		warning("Couldn't open WAG file (%s). WAG file ignored", path.c_str());
		return false;
	}
	if (file.size() > kMaxProjectFileSize) {
		warning("Invalid WAG file (%s) version or error reading it. WAG file ignored", path.c_str());
		return false;
	}

	if (checkWagVersion(file))
		parseRecords(file, path);
	else
		parseIni(file, path);
	return _lastParseSucceeded;
}

void WagFileParser::parseRecords(Common::SeekableReadStream &stream, const Common::String &path) {
	stream.seek(0);
	_properties.clear();

	// Every record read moves on by at least its five header bytes, so the
	// loop ends at the trailer or at the first record that cannot be read.
	WagProperty property;
	bool lastReadSucceeded = false;
	// The same object is refilled for each record; the list holds deep copies, so dropping the
	// buffer here leaves earlier entries intact.
	while ((lastReadSucceeded = property.read(stream))) {
		_properties.push_back(property);
		debug(4, "WagFileParser::parse: Read property with code %d, type %d, number %d, size %d, data \"%s\"",
		      property.getCode(), property.getKind(), property.getNumber(), property.getSize(), property.getData());
		if (endOfProperties(stream))
			break;
	}

	// The position alone proves nothing: a record whose length runs past the end of the file also
	// leaves the stream beyond the trailer's start, but its read failed.
	_lastParseSucceeded = endOfProperties(stream) && lastReadSucceeded;
	if (!_lastParseSucceeded)
		warning("Error parsing WAG file (%s). WAG file ignored", path.c_str());
}

void WagFileParser::parseIni(Common::SeekableReadStream &stream, const Common::String &path) {
	Common::INIFile ini;
	if (!ini.loadFromStream(stream)) {
		warning("Invalid WAG file (%s) version or error reading it. WAG file ignored", path.c_str());
		return;
	}
	// Success means only that the INI text loaded; a file with none of the keys below still
	// succeeds.
	_lastParseSucceeded = true;
	addPropFromIni(ini, kIniSection, "Interpreter", kWagInterpreterVersion);
	addPropFromIni(ini, kIniSection, "GameID", kWagGameId);
	addPropFromIni(ini, kIniSection, "Description", kWagDescription);
	addPropFromIni(ini, kIniSection, "GameVersion", kWagGameVersion);
	addPropFromIni(ini, kIniSection, "LastEdit", kWagLastEdit);
}

// The pointer refers to an element of the list, so it must not be kept across another parse.
const WagProperty *WagFileParser::getProperty(int32_t code) const {
	for (const WagProperty &property : _properties) {
		if (property.getCode() == code)
			return &property;
	}
	return nullptr;
}

bool WagFileParser::checkAgiVersionProperty(const WagProperty &property) {
	// Three bytes are the shortest valid text, such as "2.9". "10.2" is refused because its second
	// byte is no separator.
	if (property.getCode() != kWagInterpreterVersion || property.getSize() < 3 || !property.hasData())
		return false;
	const char *text = property.getData();
	if (!isDigit(text[0]) || (text[1] != '.' && text[1] != ','))
		return false;
	for (uint16_t i = 2; i < property.getSize(); ++i) {
		if (!isDigit(text[i]))
			return false;
	}
	return true;
}

uint16_t WagFileParser::convertToAgiVersionNumber(const WagProperty &property) {
	if (!checkAgiVersionProperty(property))
		return 0;
	const char *text = property.getData();
	const uint16_t length = property.getSize();
	uint16_t version = static_cast<uint16_t>((text[0] - '0') << 12);
	// Only the last three digits of the minor part count: 3.002149 is 0x3149.
	const uint16_t digits = std::min<uint16_t>(3, length - 2);
	// Digits fill the number from bits 8-11 downwards, so a short minor part is padded on the
	// right: "2.44" has two digits, giving 0x2000, then 0x2400, then 0x2440.
	for (uint16_t i = 0; i < digits; ++i)
		version |= static_cast<uint16_t>((text[length - digits + i] - '0') << (8 - 4 * i));
	debug(3, "WagFileParser: Converted AGI version from string %s to number 0x%x", text, version);
	return version;
}

} // namespace Agi
