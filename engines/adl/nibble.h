#ifndef ENGINES_ADL_NIBBLE_H
#define ENGINES_ADL_NIBBLE_H

// Decoding of raw Apple II disk tracks (nibbles, the bytes as the drive reads
// them) into plain 256-byte sectors.
//
// A track holds address fields (D5 AA 96 for a 16-sector disk, D5 AA B5 for
// a 13-sector one, then volume, track, sector and checksum in 4-and-4 code)
// each followed by a data field (D5 AA and a third byte, then 342 disk bytes
// in 6-and-2 code or 410 in 5-and-3 code, then a checksum byte). Epilogues
// are not read. A track is scanned as a ring: the scan goes on for one full
// turn past the first good address field, so a field that straddles the end
// of the buffer is still read. Damaged fields are traced at debug level 2
// and leave their sector zero; the sectors that stayed bad are listed at
// debug level 1. No index ever leaves the track buffer.

#include "common/array.h"
#include "common/str.h"
#include "common/stream.h"

#include <cstdint>

namespace Adl {

enum : uint32_t {
	kNibbleTrackSize = 6656,
	kNibbleTrackCount = 35,
	kNibbleImageSize = kNibbleTrackSize * kNibbleTrackCount,
	kDiskSectorSize = 256
};

// Disk bytes 0x96 to 0xFF to their 6-bit values; 0x40 marks an invalid byte.
extern const uint8_t sixAndTwoTable[0x100 - 0x96];
// Disk bytes 0xAA to 0xFF to their 5-bit values; 0x40 marks an invalid byte.
extern const uint8_t fiveAndThreeTable[0x100 - 0xAA];
// The image sector of each physical sector of a 16-sector track.
extern const uint8_t dos33Interleave[16];

// Good-sector marks of a whole image, track after track.
typedef Common::Array<bool> SectorMarks;

// Whether the next `count` bytes hold more 16-sector than 13-sector address
// prologues; false on a short stream.
bool isSixteenSectorTrack(Common::ReadStream &stream, uint32_t count);

// Reads `count` disk bytes at `pos` of the ring `track` into `out` (the
// running XOR of their table values) and checks the checksum byte after
// them. On a D5 or an invalid byte `pos` is set back to it.
bool readNibbleSector(uint8_t *out, uint32_t count, const uint8_t *track, uint32_t trackLength, uint32_t &pos,
                      uint8_t minNibble, const uint8_t *table, uint32_t trackNo, uint32_t sectorNo);

// Decodes the next `trackLength` bytes of the stream into the image
// `output` of `tracks` tracks, marking the sectors it fills. False when the
// stream holds fewer bytes.
bool decodeNibbleTrack(Common::ReadStream &stream, uint32_t trackLength, bool sixteen, uint8_t *output,
                       uint32_t tracks, SectorMarks &goodSectors);

// The first `tracks` tracks of a ".nib" file of 232960 bytes as a sector
// image, or null (with a warning) for a file of another size or a short one.
Common::SeekableReadStream *readNibbleImage(Common::SeekableReadStream &file, const Common::String &name,
                                            bool sixteen, uint32_t tracks);

// Debug level 1: the (track, sector) of every sector left bad.
void reportBadSectors(const SectorMarks &goodSectors, uint32_t sectorsPerTrack);

} // namespace Adl

#endif
