#ifndef ENGINES_ADL_FILES_H
#define ENGINES_ADL_FILES_H

// Readers of a game's named files: from the game directory (Files_Plain) or
// from the catalogue of an Apple DOS 3.3 disk image (Files_AppleDOS).
//
// DOS 3.3 layout read: the volume table of contents at track 17, sector 0
// (track 16 when that names no catalogue); a chain of catalogue sectors
// holding seven 35-byte file entries each; per file a chain of track/sector
// list sectors naming its data sectors. Text files (type 0) end each sector
// at its first 0 byte; programs (type 2) and binaries (type 4, after a load
// address) start with their 16-bit length. Any other type, a locked file
// among them, is refused. Names are compared exactly.
//
// A file that is missing, of a refused type or unreadable, and a catalogue
// that cannot be read, are errors (the host's `error` unwinds to the host
// boundary). Chains are followed for at most as many sectors as the disk
// holds, so a looping chain cannot hold a reader up.

#include "engines/adl/disk.h"

#include "common/array.h"
#include "common/hashmap.h"
#include "common/str.h"

#include <memory>

namespace Adl {

class Files {
public:
	// A file of a reader, from a byte offset on.
	class DataBlock : public Adl::DataBlock {
	public:
		DataBlock(const Files *files, const Common::String &filename, uint32_t offset)
			: _filename(filename), _offset(offset), _files(files) {}

		Common::SeekableReadStream *createReadStream() const override {
			return _files->createReadStream(_filename, _offset);
		}

	private:
		const Common::String _filename;
		uint32_t _offset;
		const Files *_files;
	};

	virtual ~Files() = default;

	virtual const DataBlockPtr getDataBlock(const Common::String &filename, uint32_t offset = 0) const = 0;
	// The file from `offset` to its end; the caller owns the stream.
	virtual Common::SeekableReadStream *createReadStream(const Common::String &filename, uint32_t offset = 0) const = 0;
	virtual bool exists(const Common::String &filename) const = 0;
};

// Files of the game directory; names are paths with '/' separators.
class Files_Plain : public Files {
public:
	const DataBlockPtr getDataBlock(const Common::String &filename, uint32_t offset = 0) const override;
	Common::SeekableReadStream *createReadStream(const Common::String &filename, uint32_t offset = 0) const override;
	bool exists(const Common::String &filename) const override;
};

class Files_AppleDOS : public Files {
public:
	Files_AppleDOS() = default;
	Files_AppleDOS(const Files_AppleDOS &) = delete;
	Files_AppleDOS &operator=(const Files_AppleDOS &) = delete;

	// Opens the image and reads its catalogue; false when the image does
	// not open. A catalogue that cannot be read is an error.
	bool open(const Common::String &filename);

	const DataBlockPtr getDataBlock(const Common::String &filename, uint32_t offset = 0) const override;
	Common::SeekableReadStream *createReadStream(const Common::String &filename, uint32_t offset = 0) const override;
	bool exists(const Common::String &filename) const override { return _catalogue.contains(filename); }

	struct TrackSector {
		uint8_t track = 0;
		uint8_t sector = 0;
	};

	struct TOCEntry {
		uint8_t fileType = 0;
		Common::Array<TrackSector> sectorList;
	};

private:
	void readVTOC();
	void readSectorList(TrackSector start, Common::Array<TrackSector> &list);
	Common::SeekableReadStream *createReadStreamText(const TOCEntry &entry) const;
	Common::SeekableReadStream *createReadStreamBinary(const TOCEntry &entry) const;
	Common::SeekableReadStream *readSector(TrackSector sector) const;
	uint32_t diskSectorCount() const;

	std::unique_ptr<DiskImage> _dosImage;
	Common::HashMap<Common::String, TOCEntry> _catalogue;
};

} // namespace Adl

#endif
