/*
 * Reads the resources of a PE image into the inherited table. The headers give the section list
 * and the address of the resource tree, the sections turn that address into a file offset, and a
 * recursive walk adds an entry for each language of a resource. Sections must be read before an
 * address is mapped, and the tree's base and size set before the walk. A failure anywhere in the
 * walk rejects the whole file.
 */
#include "common/winexe_pe.h"

#include <vector>

namespace Common {

namespace {

const uint32_t kCoffHeaderSize = 20;
const uint16_t kMagicPE32 = 0x10B;
const uint16_t kMagicPE32Plus = 0x20B;
const uint32_t kResourceDirectoryIndex = 2;
const uint32_t kSectionHeaderSize = 40;
// The loader of the system itself refuses more sections than this.
const uint16_t kMaxSections = 96;
const uint32_t kDirectoryHeaderSize = 16;
const uint32_t kDirectoryEntrySize = 8;
const uint32_t kDataEntrySize = 16;
const uint32_t kHighBit = 0x80000000;

} // namespace

PEResources *PEResources::load(SeekableReadStream *stream, uint32_t peOffset) {
	PEResources *pe = new PEResources(stream);
	uint32_t resourceRVA = 0;
	bool ok = pe->readHeaders(peOffset, resourceRVA);
	if (ok && resourceRVA != 0) {
		uint64_t sectionEnd = 0;
		ok = pe->mapAddress(resourceRVA, kDirectoryHeaderSize, pe->_treeBase, &sectionEnd);
		if (ok) {
			// Offsets inside the tree are relative to its start; the tree
			// cannot reach past the section that holds it.
			const uint64_t span = sectionEnd - pe->_treeBase;
			// mapAddress found the 16 header bytes before sectionEnd, so the span is at least 16
			// and the subtraction cannot wrap.
			pe->_treeSize = span > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(span);
			Entry entry;
			ok = pe->readDirectory(0, 0, entry);
		}
	}
	if (!ok) {
		delete pe;
		return nullptr;
	}
	return pe;
}

bool PEResources::readHeaders(uint32_t peOffset, uint32_t &resourceRVA) {
	uint8_t signature[4];
	if (!_reader.bytesAt(peOffset, signature, 4) || signature[0] != 'P' || signature[1] != 'E' || signature[2] || signature[3])
		return false;
	const uint64_t coff = uint64_t(peOffset) + 4;
	uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
	if (!_reader.le16At(coff + 2, sectionCount) || !_reader.le16At(coff + 16, optionalSize))
		return false;
	const uint64_t optional = coff + kCoffHeaderSize;
	if (optionalSize < 2 || !_reader.le16At(optional, magic))
		return false;
	uint32_t countOffset;
	if (magic == kMagicPE32)
		countOffset = 92;
	else if (magic == kMagicPE32Plus)
		countOffset = 108;
	else
		return false;
	// The section table starts where the optional header's declared size ends, and it must be
	// readable even in an image without resources.
	if (!readSections(optional + optionalSize, sectionCount))
		return false;

	resourceRVA = 0;
	uint32_t directoryCount = 0;
	// For PE32 this is 92 + 4 + 16 = 112, so the optional header needs at least 120 bytes; for
	// PE32+ it is 128 and 136.
	const uint32_t resourceEntry = countOffset + 4 + kResourceDirectoryIndex * 8;
	// Images may leave out trailing data directories: then there is no tree.
	if (optionalSize < countOffset + 4 || !_reader.le32At(optional + countOffset, directoryCount))
		return true;
	if (directoryCount <= kResourceDirectoryIndex || optionalSize < resourceEntry + 8)
		return true;
	uint32_t resourceSize = 0;
	if (!_reader.le32At(optional + resourceEntry, resourceRVA) || !_reader.le32At(optional + resourceEntry + 4, resourceSize))
		return false;
	// Zero size counts as no tree, which load accepts. A nonzero size is not used further: the
	// section bounds the tree instead.
	if (resourceSize == 0)
		resourceRVA = 0;
	return true;
}

bool PEResources::readSections(uint64_t tableOffset, uint16_t count) {
	if (count > kMaxSections || !_reader.contains(tableOffset, uint64_t(count) * kSectionHeaderSize))
		return false;
	for (uint16_t i = 0; i < count; ++i) {
		const uint64_t at = tableOffset + uint64_t(i) * kSectionHeaderSize;
		Section s;
		if (!_reader.le32At(at + 8, s.virtualSize) || !_reader.le32At(at + 12, s.virtualAddress) ||
		    !_reader.le32At(at + 16, s.rawSize) || !_reader.le32At(at + 20, s.rawOffset))
			return false;
		_sections.push_back(s);
	}
	return true;
}

// Turns an image address into a file offset through the first section whose raw bytes hold the
// whole range. With a section at address 0x2000, raw offset 0x600 and raw size 0x200, rva 0x2010
// gives delta 0x10 and offset 0x610; sectionEnd is 0x800, or the file size if that is smaller.
bool PEResources::mapAddress(uint32_t rva, uint32_t length, uint64_t &offset, uint64_t *sectionEnd) const {
	for (const Section &s : _sections) {
		if (rva < s.virtualAddress)
			continue;
		const uint64_t delta = rva - s.virtualAddress;
		// Only the bytes present in the file can be read; the rest of the
		// section's memory image is zeros the loader makes up.
		if (delta >= s.rawSize || length > s.rawSize - delta)
			continue;
		offset = uint64_t(s.rawOffset) + delta;
		const uint64_t end = uint64_t(s.rawOffset) + s.rawSize;
		if (!_reader.contains(offset, length))
			return false;
		if (sectionEnd)
			*sectionEnd = end < _reader.size() ? end : _reader.size();
		return true;
	}
	return false;
}

// Level 0 lists types, level 1 names, level 2 languages; `entry` carries the
// type and name found on the way down.
bool PEResources::readDirectory(uint32_t dirOffset, int level, Entry &entry) {
	// A directory offset may be entered only once, which rejects loops and also two entries that
	// share a subdirectory; kMaxResources caps the total.
	if (_visitedDirectories.size() >= kMaxResources || !_visitedDirectories.insert(dirOffset).second)
		return false;

	uint16_t namedCount = 0, idCount = 0;
	if (!inTree(dirOffset, kDirectoryHeaderSize) ||
	    !_reader.le16At(_treeBase + dirOffset + 12, namedCount) ||
	    !_reader.le16At(_treeBase + dirOffset + 14, idCount))
		return false;
	const uint32_t count = uint32_t(namedCount) + idCount;
	const uint32_t first = dirOffset + kDirectoryHeaderSize;
	if (!inTree(first, count * kDirectoryEntrySize))
		return false;

	for (uint32_t i = 0; i < count; ++i) {
		const uint64_t at = _treeBase + first + i * kDirectoryEntrySize;
		uint32_t nameField = 0, target = 0;
		if (!_reader.le32At(at, nameField) || !_reader.le32At(at + 4, target))
			return false;
		WinResourceID id;
		if (!readEntryID(nameField, id))
			return false;
		(level == 0 ? entry.type : level == 1 ? entry.name : entry.lang) = id;
		// Directories point at directories down to the languages, whose
		// entries point at data; anything else is a broken tree.
		const bool isDirectory = (target & kHighBit) != 0;
		if (isDirectory != (level < 2))
			return false;
		// One entry is passed down by reference. Deeper levels leave the type and name above them
		// alone, so these still hold for the next sibling.
		const bool ok = isDirectory ? readDirectory(target & ~kHighBit, level + 1, entry) : readDataEntry(target, entry);
		if (!ok)
			return false;
	}
	return true;
}

bool PEResources::readEntryID(uint32_t nameField, WinResourceID &id) {
	if (!(nameField & kHighBit)) {
		id = WinResourceID(nameField);
		return true;
	}
	const uint32_t at = nameField & ~kHighBit;
	uint16_t length = 0;
	if (!inTree(at, 2) || !_reader.le16At(_treeBase + at, length) || !inTree(at + 2, uint32_t(length) * 2))
		return false;
	// The length counts UTF-16 units, so 5 means 10 bytes. The two spare bytes keep the buffer
	// from being empty when the length is 0.
	std::vector<uint8_t> units(uint32_t(length) * 2 + 2);
	if (length && !_reader.bytesAt(_treeBase + at + 2, units.data(), uint32_t(length) * 2))
		return false;
	id = WinResourceID(utf16LEToUTF8(units.data(), length));
	return true;
}

bool PEResources::readDataEntry(uint32_t entryOffset, Entry &entry) {
	uint32_t rva = 0, size = 0;
	if (!inTree(entryOffset, kDataEntrySize) ||
	    !_reader.le32At(_treeBase + entryOffset, rva) ||
	    !_reader.le32At(_treeBase + entryOffset + 4, size))
		return false;
	uint64_t offset = 0;
	// Unlike entryOffset, rva is relative to the image and not to the tree, so it must go through
	// the sections. The entry stores 32-bit offsets, hence the limit.
	if (!mapAddress(rva, size, offset) || offset > 0xFFFFFFFFu)
		return false;
	entry.offset = static_cast<uint32_t>(offset);
	entry.size = size;
	return add(entry);
}

} // namespace Common
