#include "common/winexe_ne.h"

namespace Common {

namespace {

const uint32_t kHeaderSize = 0x40;
const uint32_t kResourceTableField = 0x24;
const uint32_t kResidentNamesField = 0x26;
const uint32_t kTypeRecordSize = 8;
const uint32_t kResourceRecordSize = 12;
const uint16_t kIntegerID = 0x8000;
// Offsets are 16-bit; beyond this shift they could not point into any file.
const uint16_t kMaxShift = 24;

} // namespace

NEResources *NEResources::load(SeekableReadStream *stream, uint32_t neOffset) {
	NEResources *ne = new NEResources(stream);
	uint8_t signature[2];
	uint16_t tableField = 0, namesField = 0;
	bool ok = ne->_reader.contains(neOffset, kHeaderSize) && ne->_reader.bytesAt(neOffset, signature, 2) &&
	          signature[0] == 'N' && signature[1] == 'E' &&
	          ne->_reader.le16At(uint64_t(neOffset) + kResourceTableField, tableField) &&
	          ne->_reader.le16At(uint64_t(neOffset) + kResidentNamesField, namesField);
	// A table offset equal to that of the next table means there is none.
	if (ok && tableField != 0 && tableField != namesField)
		ok = ne->readTable(uint64_t(neOffset) + tableField);
	if (!ok) {
		delete ne;
		return nullptr;
	}
	return ne;
}

bool NEResources::readTable(uint64_t tableOffset) {
	uint16_t shift = 0;
	if (!_reader.le16At(tableOffset, shift) || shift > kMaxShift)
		return false;
	// Every record takes bytes of the file, so this ends at the end of it.
	uint64_t at = tableOffset + 2;
	for (bool last = false; !last;)
		if (!readTypeRecord(tableOffset, at, shift, last))
			return false;
	return true;
}

bool NEResources::readTypeRecord(uint64_t tableOffset, uint64_t &at, uint32_t shift, bool &last) {
	uint16_t typeField = 0, count = 0;
	if (!_reader.le16At(at, typeField))
		return false;
	if (typeField == 0) {
		last = true;
		return true;
	}
	if (!_reader.le16At(at + 2, count) || !_reader.contains(at + kTypeRecordSize, uint64_t(count) * kResourceRecordSize))
		return false;
	Entry entry;
	if (!readID(tableOffset, typeField, entry.type))
		return false;
	at += kTypeRecordSize;
	for (uint16_t i = 0; i < count; ++i, at += kResourceRecordSize) {
		uint16_t offsetUnits = 0, lengthUnits = 0, idField = 0;
		if (!_reader.le16At(at, offsetUnits) || !_reader.le16At(at + 2, lengthUnits) ||
		    !_reader.le16At(at + 6, idField))
			return false;
		if (!readID(tableOffset, idField, entry.name) || !locate(offsetUnits, lengthUnits, shift, entry) || !add(entry))
			return false;
	}
	return true;
}

bool NEResources::readID(uint64_t tableOffset, uint16_t field, WinResourceID &id) {
	if (field & kIntegerID) {
		id = WinResourceID(uint32_t(field & ~kIntegerID));
		return true;
	}
	uint8_t length = 0;
	uint8_t text[256];
	if (!_reader.bytesAt(tableOffset + field, &length, 1) || !_reader.bytesAt(tableOffset + field + 1, text, length))
		return false;
	id = WinResourceID(windows1252ToUTF8(text, length));
	return true;
}

bool NEResources::locate(uint16_t offsetUnits, uint16_t lengthUnits, uint32_t shift, Entry &entry) const {
	const uint64_t offset = uint64_t(offsetUnits) << shift;
	uint64_t length = uint64_t(lengthUnits) << shift;
	const uint64_t fileSize = _reader.size();
	if (offset > fileSize)
		return false;
	// Lengths are rounded up to the alignment, which may reach past the end
	// of a file that is not padded; more than that is a broken table.
	if (length > fileSize - offset) {
		if (length - (fileSize - offset) >= (uint64_t(1) << shift))
			return false;
		length = fileSize - offset;
	}
	if (offset + length > 0xFFFFFFFFu)
		return false;
	entry.offset = static_cast<uint32_t>(offset);
	entry.size = static_cast<uint32_t>(length);
	return true;
}

} // namespace Common
