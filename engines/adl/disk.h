#ifndef ENGINES_ADL_DISK_H
#define ENGINES_ADL_DISK_H

// Apple II and related floppy-disk images, seen as plain sectors.
//
// The file name's ending (case ignored) gives the geometry:
//   ".dsk"  35 tracks, 16 sectors of 256 bytes (DOS 3.3 order)
//   ".d13"  35 tracks, 13 sectors of 256 bytes
//   ".nib"  35 raw nibble tracks of 6656 bytes, decoded to 16 or 13 sectors
//   ".woz"  bit-stream tracks (versions 1 and 2), decoded to 16 or 13 sectors
//   ".xfd"  40 tracks, 18 sectors of 128 bytes (Atari 8-bit)
//   ".img"  40 tracks, 8 sectors of 512 bytes, sectors numbered from 1 (PC)
// A decoded image is held whole in memory; the others are read from the file.
//
// Data blocks name a piece of data on a disk or in a file without reading
// it; each makes a new stream on demand. A block refers to its image or file
// reader, which must outlive it.
//
// Malformed images end the call through the host's `error` (which unwinds to
// the host boundary): an image of the wrong size, a sector outside the
// geometry, a read past the end of the image. Nothing is read outside a
// buffer on the way.

#include "common/ptr.h"
#include "common/str.h"
#include "common/stream.h"

#include <cstdint>
#include <memory>

namespace Adl {

class DataBlock {
public:
	virtual ~DataBlock() = default;
	// A new stream over the block's data; the caller owns it.
	virtual Common::SeekableReadStream *createReadStream() const = 0;
};

typedef Common::SharedPtr<DataBlock> DataBlockPtr;

class DiskImage {
public:
	// Sectors of one track, counted from the first sector number, that a
	// read may cover before it goes on with the next track; 0 is all.
	class DataBlock : public Adl::DataBlock {
	public:
		DataBlock(const DiskImage *disk, uint32_t track, uint32_t sector, uint32_t offset, uint32_t size,
		          uint32_t sectorLimit)
			: _track(track), _sector(sector), _offset(offset), _size(size), _sectorLimit(sectorLimit), _disk(disk) {}

		Common::SeekableReadStream *createReadStream() const override;

	private:
		uint32_t _track, _sector, _offset, _size, _sectorLimit;
		const DiskImage *_disk;
	};

	DiskImage() = default;
	DiskImage(const DiskImage &) = delete;
	DiskImage &operator=(const DiskImage &) = delete;

	// Opens the image at a path ('/' separators). False when the file cannot
	// be opened, its ending is not one of the six, or its nibbles or bit
	// streams cannot be decoded; a sector image of the wrong size is an error.
	bool open(const Common::String &filename);

	// A block of `size` sectors beyond the first, from `offset` in it.
	const DataBlockPtr getDataBlock(uint32_t track, uint32_t sector, uint32_t offset = 0, uint32_t size = 0) const;

	// (size + 1) sectors' worth of bytes less `offset`, from `offset` in the
	// given sector: the rest of each track's sectors up to the limit, then
	// the next track from its first sector. Out-of-range sectors and short
	// reads are errors. The caller owns the stream.
	Common::SeekableReadStream *createReadStream(uint32_t track, uint32_t sector, uint32_t offset = 0,
	                                             uint32_t size = 0, uint32_t sectorLimit = 0) const;

	void setSectorLimit(uint32_t sectorLimit) { _readSectorLimit = sectorLimit; }
	uint32_t getTracks() const { return _trackCount; }
	uint32_t getSectorsPerTrack() const { return _sectorCount; }
	uint32_t getBytesPerSector() const { return _sectorSize; }
	uint32_t getFirstSector() const { return _firstSectorNumber; }

private:
	void openWoz(Common::SeekableReadStream &file, const Common::String &filename);

	std::unique_ptr<Common::SeekableReadStream> _imageStream;
	uint32_t _trackCount = 0;
	uint32_t _sectorCount = 0;
	uint32_t _sectorSize = 0;
	uint32_t _firstSectorNumber = 0;
	uint32_t _readSectorLimit = 0;
};

// Data stored with one leading byte in every sector that is not part of it
// (as PC releases keep their data): a 16-bit little-endian length, then that
// many bytes, the first byte of each sector skipped throughout.
class DataBlock_PC : public DataBlock {
public:
	DataBlock_PC(const DiskImage *disk, uint8_t track, uint8_t sector, uint16_t offset = 0)
		: _disk(disk), _track(track), _sector(sector), _offset(offset) {}

	Common::SeekableReadStream *createReadStream() const override;

private:
	void read(Common::SeekableReadStream &stream, uint8_t *dataPtr, uint32_t size) const;

	const DiskImage *_disk;
	uint8_t _track;
	uint8_t _sector;
	uint16_t _offset;
};

} // namespace Adl

#endif
