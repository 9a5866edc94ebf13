#ifndef ENGINES_ADL_WOZ_H
#define ENGINES_ADL_WOZ_H

// Bit-stream disk images (".woz", versions 1 and 2): the flux transitions of
// each track as stored bits, turned here into disk bytes (nibbles) and then
// into sectors by the nibble decoder.
//
// Layout read: the 4-character identifier "WOZ1" or "WOZ2" at 0; the track
// map at 88 (one byte per quarter track, 0xFF for none); version 2 keeps
// 8-byte track entries at 256 (starting 512-byte block, block count, bit
// count) and version 1 keeps 6656-byte track records from 256 (bits, then
// bytes used and bit count at 6646). The header checksum is not checked.
//
// Bits are taken most significant first and wrap after the track's bit
// count; bits past the stored bytes read as 0. Every count read from the
// file is checked against the file's size before anything is allocated,
// and every loop runs at most two turns of the track.

#include "common/str.h"
#include "common/stream.h"

#include <cstdint>

namespace Adl {

// 1 or 2, or 0 (with a warning) for an unreadable or foreign identifier.
int readWozVersion(Common::SeekableReadStream &file, const Common::String &name);

// The disk bytes of one whole track, or null (with a warning) when the
// track is missing, unreadable or empty. The caller owns the stream.
Common::SeekableReadStream *readWozTrack(Common::SeekableReadStream &file, const Common::String &name,
                                         uint32_t track, bool woz2);

// The first `tracks` tracks as a sector image; missing tracks stay zero.
// Null when the identifier is not recognised.
Common::SeekableReadStream *readWozImage(Common::SeekableReadStream &file, const Common::String &name,
                                         bool sixteen, uint32_t tracks);

} // namespace Adl

#endif
