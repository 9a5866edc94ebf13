#ifndef COMMON_WINEXE_NE_H
#define COMMON_WINEXE_NE_H

// Resources of NE executables (16-bit Windows).
//
// The NE header gives the offset of the resource table, relative to itself.
// The table starts with an alignment shift, then holds one record per type
// (type id, resource count, four reserved bytes) each followed by its
// resources' records (offset and length in units of 1 << shift, flags, id,
// two words the loader uses), and ends with a type id of 0. An id with bit
// 0x8000 set is a number (the low 15 bits); any other id is the offset,
// from the table's start, of a name stored as a length byte and characters.
//
// The reader accepts a file only when the table, every name and every
// resource lie inside the file; a resource whose rounded-up length runs past
// the end of the file by less than one alignment unit is cut at the end.

#include "common/winexe_table.h"

namespace Common {

class NEResources : public WinResourceTable {
public:
	// The resources of the NE image whose header is at `neOffset`, or null.
	static NEResources *load(SeekableReadStream *stream, uint32_t neOffset);

private:
	explicit NEResources(SeekableReadStream *stream) : WinResourceTable(stream, true), _reader(*stream) {}

	bool readTable(uint64_t tableOffset);
	bool readTypeRecord(uint64_t tableOffset, uint64_t &at, uint32_t shift, bool &last);
	bool readID(uint64_t tableOffset, uint16_t field, WinResourceID &id);
	bool locate(uint16_t offsetUnits, uint16_t lengthUnits, uint32_t shift, Entry &entry) const;

	StreamByteReader _reader;
};

} // namespace Common

#endif
