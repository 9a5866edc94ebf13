#ifndef COMMON_WINEXE_PE_H
#define COMMON_WINEXE_PE_H

// Resources of PE executables (32-bit PE32 and 64-bit PE32+).
//
// After the "PE\0\0" signature come the COFF header and the optional header,
// whose third data directory locates the resource tree by virtual address;
// the section table maps that address to a file offset. The tree has three
// levels (type, name, language) of directories whose entries carry numbers
// or UTF-16 names and point at subdirectories or, on the last level, at data
// entries giving each resource's address and size.
//
// The reader accepts a file only when every header, directory, name and
// resource it meets lies inside the file; a directory reached twice (a loop)
// or more than WinResourceTable::kMaxResources resources make it give null.

#include "common/winexe_table.h"

#include <set>

namespace Common {

class PEResources : public WinResourceTable {
public:
	// The resources of the PE image whose signature is at `peOffset`, or null.
	static PEResources *load(SeekableReadStream *stream, uint32_t peOffset);

private:
	struct Section {
		uint32_t virtualAddress;
		uint32_t virtualSize;
		uint32_t rawSize;
		uint32_t rawOffset;
	};

	explicit PEResources(SeekableReadStream *stream) : WinResourceTable(stream, false), _reader(*stream) {}

	bool readHeaders(uint32_t peOffset, uint32_t &resourceRVA);
	bool readSections(uint64_t tableOffset, uint16_t count);
	// The file offset of `length` bytes at a virtual address, when they lie
	// inside one section's data and inside the file.
	bool mapAddress(uint32_t rva, uint32_t length, uint64_t &offset, uint64_t *sectionEnd = nullptr) const;
	bool readDirectory(uint32_t dirOffset, int level, Entry &entry);
	bool readEntryID(uint32_t nameField, WinResourceID &id);
	bool readDataEntry(uint32_t entryOffset, Entry &entry);
	bool inTree(uint32_t offset, uint32_t length) const {
		return offset <= _treeSize && length <= _treeSize - offset;
	}

	StreamByteReader _reader;
	Array<Section> _sections;
	uint64_t _treeBase = 0;
	uint32_t _treeSize = 0;
	std::set<uint32_t> _visitedDirectories;
};

} // namespace Common

#endif
