/*
 * Finds a game's files by name and hands out streams over their contents, either straight from the
 * directory or by following the sector chains of a DOS 3.3 disk. For a disk, Files_AppleDOS::open
 * walks the catalogue once and stores each live file's type and complete sector list. Later reads
 * use that list alone and gather the file's data into memory. Blocks keep just a name and an
 * offset, so a missing file shows up only when the block's stream is made.
 */
#include "engines/adl/files.h"

#include "common/file.h"
#include "common/memstream.h"
#include "common/substream.h"
#include "common/textconsole.h"

#include <vector>

namespace Adl {

namespace {

// Positions within a catalogue or list sector. The seven entries fill the catalogue sector
// exactly: 11 + 7 * 35 = 256.
enum : uint32_t {
	kSectorSize = 256,
	kCatalogueEntriesOffset = 11,
	kCatalogueEntries = 7,
	kFileNameLength = 30,
	kSectorListPairsOffset = 12
};

enum : uint8_t {
	kFileTypeText = 0,
	kFileTypeProgram = 2,
	kFileTypeBinary = 4,
	kEntryDeleted = 0xFF
};

Common::SeekableReadStream *copyToStream(const std::vector<uint8_t> &bytes) {
	Common::MemoryReadStream view(bytes.data(), bytes.size());
	return view.readStream(bytes.size());
}

// Takes ownership of the stream: the wrapper deletes it along with itself. Position 0 of the
// result is byte `offset` of the stream.
Common::SeekableReadStream *fromOffset(Common::SeekableReadStream *stream, uint32_t offset) {
	return new Common::SeekableSubReadStream(stream, offset, stream->size(), Common::SeekableSubReadStream::YES);
}

// Thirty characters with bit 7 cleared, trailing spaces removed.
Common::String readFileName(Common::ReadStream &stream) {
	Common::String name;
	for (uint32_t i = 0; i < kFileNameLength; ++i)
		name += static_cast<char>(stream.readByte() & 0x7F);
	while (!name.empty() && name.lastChar() == ' ')
		name.deleteLastChar();
	return name;
}

} // namespace

const DataBlockPtr Files_Plain::getDataBlock(const Common::String &filename, uint32_t offset) const {
	return DataBlockPtr(new Files::DataBlock(this, filename, offset));
}

Common::SeekableReadStream *Files_Plain::createReadStream(const Common::String &filename, uint32_t offset) const {
	std::unique_ptr<Common::File> file(new Common::File());
	if (!file->open(Common::Path(filename, '/')))
		error("Failed to open '%s'", filename.c_str());
	// Without an offset the file serves as it is, and no wrapper is needed.
	if (offset == 0)
		return file.release();
	return fromOffset(file.release(), offset);
}

bool Files_Plain::exists(const Common::String &filename) const {
	return Common::File::exists(Common::Path(filename, '/'));
}

bool Files_AppleDOS::open(const Common::String &filename) {
	_dosImage.reset(new DiskImage());
	if (!_dosImage->open(filename))
		return false;
	readVTOC();
	return true;
}

const DataBlockPtr Files_AppleDOS::getDataBlock(const Common::String &filename, uint32_t offset) const {
	return DataBlockPtr(new Files::DataBlock(this, filename, offset));
}

// Gives one whole sector. Track and sector come from the disk's own data, and createReadStream
// ends in an error if they lie outside the image.
Common::SeekableReadStream *Files_AppleDOS::readSector(TrackSector sector) const {
	return _dosImage->createReadStream(sector.track, sector.sector);
}

// No chain on the disk can be longer than the disk's own sectors.
uint32_t Files_AppleDOS::diskSectorCount() const {
	return _dosImage->getTracks() * _dosImage->getSectorsPerTrack();
}

// Fills _catalogue, following the chain of catalogue sectors. The offsets used here and in the
// sector lists assume 256-byte sectors, so images with other sizes are turned away first.
void Files_AppleDOS::readVTOC() {
	if (_dosImage->getBytesPerSector() != kSectorSize)
		error("VTOC not found");

	std::unique_ptr<Common::SeekableReadStream> vtoc(readSector({0x11, 0}));
	vtoc->readByte();
	TrackSector next;
	next.track = vtoc->readByte();
	if (!next.track) {
		vtoc.reset(readSector({0x10, 0}));
		vtoc->readByte();
		next.track = vtoc->readByte();
		if (!next.track)
			error("VTOC not found");
	}
	// Read from whichever of the two sectors named a track, since vtoc may have been replaced
	// above.
	next.sector = vtoc->readByte();

	// A chain that comes back on itself has by then given every entry it
	// holds, so leaving it there changes nothing.
	for (uint32_t visited = 0; next.track != 0 && visited < diskSectorCount(); ++visited) {
		std::unique_ptr<Common::SeekableReadStream> catalogue(readSector(next));
		catalogue->readByte();
		next.track = catalogue->readByte();
		next.sector = catalogue->readByte();
		catalogue->seek(kCatalogueEntriesOffset);

		for (uint32_t i = 0; i < kCatalogueEntries; ++i) {
			TrackSector listStart;
			listStart.track = catalogue->readByte();
			listStart.sector = catalogue->readByte();
			TOCEntry entry;
			entry.fileType = catalogue->readByte();
			const Common::String name = readFileName(*catalogue);
			// Skipped to bring the stream to the next entry: 2 + 1 + 30 + 2 = 35 bytes.
			catalogue->readUint16LE();

			// Tested only after the whole entry has been read, so that skipping it leaves the
			// stream at the next one. Files of an unsupported type are still listed, and are
			// refused when read.
			if (listStart.track == 0 || listStart.track == kEntryDeleted)
				continue;
			readSectorList(listStart, entry.sectorList);
			// If a name occurs twice, the later entry replaces the earlier one.
			_catalogue.setVal(name, entry);
		}
	}
}

// Appends the file's data sectors in order. One list sector holds up to (256 - 12) / 2 = 122
// pairs.
void Files_AppleDOS::readSectorList(TrackSector start, Common::Array<TrackSector> &list) {
	TrackSector next = start;
	for (uint32_t visited = 0; next.track != 0; ++visited) {
		// Unlike a looping catalogue, a looping list would append the same data sectors again on
		// each turn, so it is an error.
		if (visited == diskSectorCount())
			error("Error reading sector list");
		std::unique_ptr<Common::SeekableReadStream> listSector(readSector(next));
		listSector->readByte();
		next.track = listSector->readByte();
		next.sector = listSector->readByte();
		listSector->seek(kSectorListPairsOffset);

		while (listSector->pos() < listSector->size()) {
			TrackSector data;
			data.track = listSector->readByte();
			data.sector = listSector->readByte();
			if (listSector->err())
				error("Error reading sector list");
			// Ends only this list sector's pairs; the link read above still decides whether
			// another list sector follows.
			if (data.track == 0)
				break;
			list.push_back(data);
		}
	}
}

// The offset counts within the extracted contents, after any load address and length have been
// removed.
Common::SeekableReadStream *Files_AppleDOS::createReadStream(const Common::String &filename, uint32_t offset) const {
	if (!_catalogue.contains(filename))
		error("Failed to locate '%s'", filename.c_str());

	const TOCEntry &entry = _catalogue.getVal(filename);
	switch (entry.fileType) {
	case kFileTypeText:
		return fromOffset(createReadStreamText(entry), offset);
	case kFileTypeProgram:
	case kFileTypeBinary:
		return fromOffset(createReadStreamBinary(entry), offset);
	default:
		error("Unsupported file type %i", entry.fileType);
	}
}

Common::SeekableReadStream *Files_AppleDOS::createReadStreamText(const TOCEntry &entry) const {
	std::vector<uint8_t> text;
	for (const TrackSector &sector : entry.sectorList) {
		std::unique_ptr<Common::SeekableReadStream> data(readSector(sector));
		while (data->pos() < data->size()) {
			const uint8_t c = data->readByte();
			if (data->err())
				error("Error reading text file");
			// Leaves this sector only; the text goes on with the next sector in the list.
			if (c == 0)
				break;
			text.push_back(c);
		}
	}
	return copyToStream(text);
}

// The header sits in the first data sector, ahead of the contents. A binary of length 600 takes
// 252 bytes from its first sector, 256 from the second and 92 from the third.
Common::SeekableReadStream *Files_AppleDOS::createReadStreamBinary(const TOCEntry &entry) const {
	if (entry.sectorList.empty())
		error("Not enough sectors for binary file size");

	uint32_t index = 0;
	std::unique_ptr<Common::SeekableReadStream> data(readSector(entry.sectorList[index]));
	if (entry.fileType == kFileTypeBinary)
		data->readUint16LE();
	const uint16_t length = data->readUint16LE();
	if (data->err())
		error("Error reading binary file");

	std::vector<uint8_t> contents(length);
	uint32_t filled = 0;
	while (filled < length) {
		// Checked before each read, so the next sector is fetched only while bytes are still
		// wanted, and sectors listed beyond the length are ignored.
		if (data->pos() >= data->size()) {
			if (++index >= entry.sectorList.size())
				error("Not enough sectors for binary file size");
			data.reset(readSector(entry.sectorList[index]));
		}
		const uint32_t left = static_cast<uint32_t>(data->size() - data->pos());
		const uint32_t wanted = length - filled < left ? length - filled : left;
		if (data->read(contents.data() + filled, wanted) < wanted || data->err())
			error("Error reading binary file");
		filled += wanted;
	}
	return copyToStream(contents);
}

} // namespace Adl
