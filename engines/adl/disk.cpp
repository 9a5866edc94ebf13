/*
 * Turns a disk image file into one stream of plain sectors and cuts pieces of data out of it by
 * track, sector and offset. DiskImage::open chooses the geometry, then keeps the file itself or
 * replaces it with a decoded copy, so later reads need not know the format. Both block classes
 * hold only a position and go back to DiskImage::createReadStream when a stream is asked for. The
 * image must therefore be open before its blocks are read.
 */
#include "engines/adl/disk.h"

#include "engines/adl/nibble.h"
#include "engines/adl/woz.h"

#include "common/array.h"
#include "common/byte-reader.h"
#include "common/file.h"
#include "common/memstream.h"
#include "common/textconsole.h"

#include <vector>

namespace Adl {

namespace {

struct Geometry {
	uint32_t tracks;
	uint32_t sectors;
	uint32_t sectorSize;
	uint32_t firstSector;
};

// The images that hold plain sectors, by ending.
struct SectorImageKind {
	// Compared with the lowercased file name, so it must be in lower case.
	const char *ending;
	Geometry geometry;
};

const SectorImageKind kSectorImageKinds[] = {
	{".dsk", {35, 16, 256, 0}},
	{".d13", {35, 13, 256, 0}},
	{".xfd", {40, 18, 128, 0}},
	{".img", {40, 8, 512, 1}}
};

const Geometry *sectorImageGeometry(const Common::String &lcName) {
	for (const SectorImageKind &kind : kSectorImageKinds) {
		if (lcName.hasSuffix(kind.ending))
			return &kind.geometry;
	}
	return nullptr;
}

// The view borrows the vector's memory, and readStream copies from it, so the result may outlive
// the vector.
Common::SeekableReadStream *copyToStream(const std::vector<uint8_t> &bytes) {
	Common::MemoryReadStream view(bytes.data(), bytes.size());
	return view.readStream(bytes.size());
}

} // namespace

bool DiskImage::open(const Common::String &filename) {
	debug(1, "Opening '%s'", filename.c_str());
	std::unique_ptr<Common::File> file(new Common::File());
	if (!file->open(Common::Path(filename, '/'))) {
		warning("Failed to open '%s'", filename.c_str());
		return false;
	}

	const Common::String lcName = filename.lowercased();
	if (const Geometry *geometry = sectorImageGeometry(lcName)) {
		_trackCount = geometry->tracks;
		_sectorCount = geometry->sectors;
		_sectorSize = geometry->sectorSize;
		_firstSectorNumber = geometry->firstSector;
		_imageStream = std::move(file);
	} else if (lcName.hasSuffix(".nib")) {
		_trackCount = kNibbleTrackCount;
		_sectorSize = kDiskSectorSize;
		_sectorCount = isSixteenSectorTrack(*file, kNibbleTrackSize) ? 16 : 13;
		// The sector-count test has consumed the first track, and readNibbleImage reads tracks
		// from wherever the file stands.
		file->seek(0);
		_imageStream.reset(readNibbleImage(*file, filename, _sectorCount == 16, _trackCount));
	} else if (lcName.hasSuffix(".woz")) {
		_trackCount = kNibbleTrackCount;
		_sectorCount = 13;
		_sectorSize = kDiskSectorSize;
		openWoz(*file, filename);
	}

	if (!_imageStream)
		return false;

	// Positions are computed from the geometry alone, so the size must match exactly: a ".dsk"
	// needs 35 * 16 * 256 = 143360 bytes.
	const int64_t expectedSize = static_cast<int64_t>(_trackCount) * _sectorCount * _sectorSize;
	if (_imageStream->size() != expectedSize)
		error("Unrecognized disk image '%s' of size %d bytes (expected %d bytes)", filename.c_str(),
		      static_cast<int>(_imageStream->size()), static_cast<int>(expectedSize));
	return true;
}

// Loads track 0 first because its prologues decide the sector count that readWozImage must be
// given. Failure is shown only by leaving _imageStream unset, which open tests afterwards.
void DiskImage::openWoz(Common::SeekableReadStream &file, const Common::String &filename) {
	const int version = readWozVersion(file, filename);
	if (version == 0)
		return;
	std::unique_ptr<Common::SeekableReadStream> track0(readWozTrack(file, filename, 0, version == 2));
	if (!track0) {
		warning("WOZ: failed to load bitstream for track 0 in '%s'", filename.c_str());
		return;
	}
	_sectorCount = isSixteenSectorTrack(*track0, static_cast<uint32_t>(track0->size())) ? 16 : 13;
	_imageStream.reset(readWozImage(file, filename, _sectorCount == 16, _trackCount));
}

// The sector limit is copied into the block here, so a later setSectorLimit does not affect blocks
// already made.
const DataBlockPtr DiskImage::getDataBlock(uint32_t track, uint32_t sector, uint32_t offset, uint32_t size) const {
	return DataBlockPtr(new DiskImage::DataBlock(this, track, sector, offset, size, _readSectorLimit));
}

// Gathers the bytes one track at a time. With 16 sectors of 256 bytes, track 3, sector 14, offset
// 16 and size 3 ask for 4 * 256 - 16 = 1008 bytes: 496 from the end of track 3, then 512 from the
// start of track 4.
Common::SeekableReadStream *DiskImage::createReadStream(uint32_t track, uint32_t sector, uint32_t offset,
                                                        uint32_t size, uint32_t sectorLimit) const {
	const uint32_t limit = sectorLimit ? sectorLimit : _sectorCount;
	if (sector < _firstSectorNumber || sector - _firstSectorNumber >= limit)
		error("Sector %u is out of bounds for %u-sector %u-based reading", sector, limit, _firstSectorNumber);
	sector -= _firstSectorNumber;

	// Signed, so that an offset at or past the requested length skips the loop and gives an empty
	// stream.
	int64_t remaining = (static_cast<int64_t>(size) + 1) * _sectorSize - offset;
	std::vector<uint8_t> data;
	int64_t currentTrack = track;
	while (remaining > 0) {
		// What this track still holds from the current sector and offset.
		const int64_t room = static_cast<int64_t>(limit - sector) * _sectorSize - offset;
		const int64_t chunk = remaining < room ? remaining : room;
		// Uses the full sector count, not the limit, so sectors beyond the limit are stepped over.
		const int64_t position = (currentTrack * _sectorCount + sector) * _sectorSize + offset;
		// Checked before anything is allocated: such a read can only fall short.
		if (!_imageStream || chunk <= 0 || position + chunk > _imageStream->size() || !_imageStream->seek(position))
			error("Error reading disk image at track %d; sector %d", static_cast<int>(currentTrack), sector);

		const uint32_t filled = data.size();
		data.resize(filled + static_cast<uint32_t>(chunk));
		if (_imageStream->read(data.data() + filled, static_cast<uint32_t>(chunk)) < chunk)
			error("Error reading disk image at track %d; sector %d", static_cast<int>(currentTrack), sector);

		remaining -= chunk;
		++currentTrack;
		sector = 0;
		offset = 0;
	}
	return copyToStream(data);
}

Common::SeekableReadStream *DiskImage::DataBlock::createReadStream() const {
	return _disk->createReadStream(_track, _sector, _offset, _size, _sectorLimit);
}

// The stream must have been made from _offset in the block's first sector; only then does _offset
// plus the stream position tell where sector boundaries fall.
void DataBlock_PC::read(Common::SeekableReadStream &stream, uint8_t *dataPtr, uint32_t size) const {
	const uint32_t sectorSize = _disk->getBytesPerSector();
	while (size > 0) {
		uint32_t left = sectorSize - static_cast<uint32_t>((_offset + stream.pos()) % sectorSize);
		if (left == sectorSize) {
			stream.readByte();
			--left;
		}
		const uint32_t chunk = left < size ? left : size;
		if (stream.read(dataPtr, chunk) < chunk)
			error("Failed to read data block");
		dataPtr += chunk;
		size -= chunk;
	}
}

// Reads twice: a short stream to learn the length, then one with just enough sectors for the data.
// The length itself straddles two sectors when _offset is the last byte of a sector, hence the
// extra sector then.
Common::SeekableReadStream *DataBlock_PC::createReadStream() const {
	const uint32_t sectorSize = _disk->getBytesPerSector();
	if (sectorSize < 2)
		error("Failed to read data block");

	uint8_t lengthBytes[2];
	{
		std::unique_ptr<Common::SeekableReadStream> head(
			_disk->createReadStream(_track, _sector, _offset, _offset == sectorSize - 1 ? 1 : 0));
		read(*head, lengthBytes, 2);
	}
	uint16_t lengthField = 0;
	Common::ByteSpanReader(lengthBytes).le16At(0, lengthField);
	const uint32_t length = lengthField;

	// Usable bytes in the first sector, the length field included. With 512-byte sectors, offset 0
	// and length 1021, 1023 bytes are needed: 511 here, and 511 / 511 + 1 = 2 further sectors for
	// the other 512.
	const uint32_t firstPayload = _offset == 0 ? sectorSize - 1 : sectorSize - _offset;
	uint32_t furtherSectors = 0;
	if (length + 1 >= firstPayload)
		furtherSectors = (length - firstPayload + 1) / (sectorSize - 1) + 1;

	std::unique_ptr<Common::SeekableReadStream> body(_disk->createReadStream(_track, _sector, _offset, furtherSectors));
	// Read again only to move the new stream past the length field.
	read(*body, lengthBytes, 2);
	std::vector<uint8_t> data(length);
	read(*body, data.data(), length);
	return copyToStream(data);
}

} // namespace Adl
