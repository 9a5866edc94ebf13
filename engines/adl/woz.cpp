#include "engines/adl/woz.h"

#include "engines/adl/nibble.h"

#include "common/byte-reader.h"
#include "common/memstream.h"
#include "common/textconsole.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace Adl {

namespace {

enum : uint32_t {
	kTrackMapOffset = 88,
	kTrackEntriesOffset = 256,
	kTrackEntrySize = 8,
	kBlockSize = 512,
	kWoz1TrackRecordSize = 6656,
	kWoz1TrackTrailerOffset = 6646,
	kWoz1TrackTrailerSize = 4
};

// The disk bytes become the data of the stream returned, which frees them.
struct FreeDeleter {
	void operator()(uint8_t *p) const { std::free(p); }
};
typedef std::unique_ptr<uint8_t, FreeDeleter> StreamData;

// Where a track's bits lie in the file and how many of them count.
struct TrackExtent {
	int64_t offset = 0;
	uint32_t byteCount = 0;
	uint32_t bitCount = 0;
};

bool readTrackExtent(Common::SeekableReadStream &file, uint8_t mapEntry, bool woz2, TrackExtent &extent) {
	Common::StreamByteReader reader(file);
	uint8_t entry[kTrackEntrySize];
	if (woz2) {
		if (!reader.bytesAt(kTrackEntriesOffset + kTrackEntrySize * mapEntry, entry, kTrackEntrySize))
			return false;
		Common::ByteSpanReader fields(entry);
		extent.offset = static_cast<int64_t>(fields.readLE16()) * kBlockSize;
		extent.byteCount = static_cast<uint32_t>(fields.readLE16()) * kBlockSize;
		extent.bitCount = fields.readLE32();
	} else {
		extent.offset = kTrackEntriesOffset + static_cast<int64_t>(kWoz1TrackRecordSize) * mapEntry;
		if (!reader.bytesAt(extent.offset + kWoz1TrackTrailerOffset, entry, kWoz1TrackTrailerSize))
			return false;
		Common::ByteSpanReader fields(entry, kWoz1TrackTrailerSize);
		extent.byteCount = fields.readLE16();
		extent.bitCount = fields.readLE16();
	}
	return file.seek(extent.offset) && !file.eos() && !file.err() && extent.byteCount != 0;
}

// The bits of one track, most significant first, wrapping after bitCount.
// Past the stored bytes every bit is 0; a run of those leaves an empty
// register empty, so it is crossed in one step.
class BitRing {
public:
	BitRing(const uint8_t *bytes, uint32_t byteCount, uint32_t bitCount)
		: _bytes(bytes), _storedBits(static_cast<uint64_t>(byteCount) * 8), _bitCount(bitCount) {}

	uint8_t nextBit() {
		const uint8_t bit = pos < _storedBits ? (_bytes[pos >> 3] >> (7 - (pos & 7))) & 1 : 0;
		++pos;
		return bit;
	}
	// How many of the next `wanted` bits are zeros past the stored bytes,
	// before the wrap.
	uint64_t zeroRun(uint64_t wanted) const {
		if (pos < _storedBits || pos >= _bitCount)
			return 0;
		return wanted < _bitCount - pos ? wanted : _bitCount - pos;
	}
	// True when the position reached the bit count and went back to 0.
	bool wrapIfAtEnd() {
		if (pos < _bitCount)
			return false;
		pos = 0;
		return true;
	}

	uint64_t pos = 0;

private:
	const uint8_t *_bytes;
	uint64_t _storedBits;
	uint64_t _bitCount;
};

// Moves past the first disk byte completed after one full turn, so that the
// bytes framed while turning once put the reading in step.
bool findSyncPoint(BitRing &bits) {
	uint8_t reg = 0;
	bool wrapped = false;
	for (;;) {
		const uint64_t zeros = reg == 0 ? bits.zeroRun(~0ull) : 0;
		if (zeros) {
			bits.pos += zeros;
		} else {
			reg = static_cast<uint8_t>((reg << 1) | bits.nextBit());
			if (reg & 0x80) {
				if (wrapped)
					return true;
				reg = 0;
			}
		}
		if (bits.wrapIfAtEnd()) {
			if (wrapped)
				return false;
			wrapped = true;
		}
	}
}

// Reads one turn of the track as disk bytes into `out` (room for
// `capacity`); returns how many, and whether the register ended empty.
uint32_t readDiskBytes(BitRing &bits, uint32_t bitCount, uint8_t *out, uint32_t capacity, bool &inSync) {
	uint8_t reg = 0;
	uint32_t count = 0;
	uint64_t remaining = bitCount ? bitCount : 1;
	while (remaining) {
		bits.wrapIfAtEnd();
		const uint64_t zeros = reg == 0 ? bits.zeroRun(remaining) : 0;
		if (zeros) {
			bits.pos += zeros;
			remaining -= zeros;
		} else {
			reg = static_cast<uint8_t>((reg << 1) | bits.nextBit());
			--remaining;
			if (reg & 0x80) {
				// A disk byte takes eight bits starting with a stored 1, so
				// one turn never yields more bytes than are stored.
				if (count < capacity)
					out[count++] = reg;
				reg = 0;
			}
		}
	}
	inSync = reg == 0;
	return count;
}

} // namespace

int readWozVersion(Common::SeekableReadStream &file, const Common::String &name) {
	char id[5] = {0, 0, 0, 0, 0};
	if (!Common::StreamByteReader(file).bytesAt(0, id, 4)) {
		warning("WOZ: error reading '%s'", name.c_str());
		return 0;
	}
	if (std::memcmp(id, "WOZ1", 4) == 0)
		return 1;
	if (std::memcmp(id, "WOZ2", 4) == 0)
		return 2;
	warning("WOZ: unsupported ID '%s' found in '%s'", id, name.c_str());
	return 0;
}

Common::SeekableReadStream *readWozTrack(Common::SeekableReadStream &file, const Common::String &name,
                                         uint32_t track, bool woz2) {
	uint8_t mapEntry = 0;
	const bool mapRead = Common::StreamByteReader(file).u8At(kTrackMapOffset + 4 * uint64_t(track), mapEntry);
	if (mapRead && mapEntry == 0xFF) {
		warning("WOZ: track %u not found in '%s', skipping", track, name.c_str());
		return nullptr;
	}

	TrackExtent extent;
	if (!mapRead || !readTrackExtent(file, mapEntry, woz2, extent)) {
		warning("WOZ: failed to read track %u in '%s', aborting", track, name.c_str());
		return nullptr;
	}
	// A count beyond the file can only end in a short read.
	if (extent.offset + extent.byteCount > file.size()) {
		warning("WOZ: error reading track %u in '%s'", track, name.c_str());
		return nullptr;
	}

	std::vector<uint8_t> raw(extent.byteCount);
	StreamData nibbles(static_cast<uint8_t *>(std::malloc(extent.byteCount)));
	if (!nibbles) {
		warning("WOZ: failed to create buffers of size %u for track %u in '%s'", extent.byteCount, track, name.c_str());
		return nullptr;
	}
	if (file.read(raw.data(), extent.byteCount) < extent.byteCount) {
		warning("WOZ: error reading track %u in '%s'", track, name.c_str());
		return nullptr;
	}

	BitRing bits(raw.data(), extent.byteCount, extent.bitCount);
	if (!findSyncPoint(bits))
		warning("WOZ: failed to find sync point for track %u in '%s'", track, name.c_str());
	bool inSync = true;
	const uint32_t count = readDiskBytes(bits, extent.bitCount, nibbles.get(), extent.byteCount, inSync);
	if (!inSync)
		warning("WOZ: failed to sync track %u in '%s'", track, name.c_str());
	if (count == 0) {
		warning("WOZ: track %u in '%s' is empty", track, name.c_str());
		return nullptr;
	}
	return new Common::MemoryReadStream(nibbles.release(), count, Common::MemoryReadStream::YES);
}

Common::SeekableReadStream *readWozImage(Common::SeekableReadStream &file, const Common::String &name,
                                         bool sixteen, uint32_t tracks) {
	const int version = readWozVersion(file, name);
	if (version == 0)
		return nullptr;

	const uint32_t sectorsPerTrack = sixteen ? 16 : 13;
	std::vector<uint8_t> image(tracks * sectorsPerTrack * kDiskSectorSize, 0);
	SectorMarks goodSectors(tracks * sectorsPerTrack, false);

	for (uint32_t track = 0; track < tracks; ++track) {
		std::unique_ptr<Common::SeekableReadStream> bytes(readWozTrack(file, name, track, version == 2));
		if (!bytes)
			continue;
		const uint32_t length = static_cast<uint32_t>(bytes->size());
		if (!decodeNibbleTrack(*bytes, length, sixteen, image.data(), tracks, goodSectors))
			error("WOZ: error reading '%s'", name.c_str());
	}

	reportBadSectors(goodSectors, sectorsPerTrack);
	Common::MemoryReadStream decoded(image.data(), image.size());
	return decoded.readStream(image.size());
}

} // namespace Adl
