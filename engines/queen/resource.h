#ifndef ENGINES_QUEEN_RESOURCE_H
#define ENGINES_QUEEN_RESOURCE_H

// The game's data files and their resource tables.
//
// A release ships one or more data files "queen.N" that hold every resource
// back to back. Where each resource lies comes from a resource table: a
// rebuilt data file (magic "QTBL", release code, compression byte) carries
// its own right after its header; the original releases, known by the size
// of "queen.1", find theirs in the side file "queen.tbl" (magic "QTBL",
// format version, then one table per release at an offset the release list
// gives). Tables hold a big-endian 16-bit count and entries of 21 bytes:
// name (12 bytes, zero-padded), data file number, offset, size (big-endian),
// sorted by name.
//
// detectVersion is what detection needs: it names the release of an open
// data file, or fails with a warning for a file of unknown size; a rebuilt
// file whose release code has an unknown language or platform letter is a
// broken file and ends the call with `error`. A Resource opens the data
// file through the search manager, loads its table (a count larger than the
// table's bytes is cut to them) and checks the release code in "QUEEN.JAS";
// a copy it cannot use ends construction with `error`. Afterwards it never
// reads outside a resource's entry: a resource whose entry is missing or
// lies outside its data file is reported with a warning and not loaded.

#include "common/array.h"
#include "common/file.h"
#include "common/str.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Queen {

enum GameFeatures : uint8_t {
	VersionDemo = 0x01,
	VersionTalkie = 0x02,
	VersionFloppy = 0x04,
	VersionInterview = 0x08,
	// The data file carries its own resource table.
	VersionRebuilt = 0x10
};

struct DetectedGameVersion {
	int32_t platform;
	int32_t language;
	uint8_t features;
	uint8_t compression;
	// Medium and platform letter, language letter, three characters of build.
	char versionString[6];
	uint8_t tableVersion;
	uint32_t tableOffset;
};

// A release as the size of its "queen.1" tells it, with the place of its
// table in "queen.tbl".
struct KnownDataFile {
	char versionString[6];
	uint8_t tableVersion;
	uint32_t tableOffset;
	uint32_t dataFileBytes;
};

struct ResourceTableEntry {
	char fileName[13];
	uint8_t dataFileNumber;
	uint32_t offset;
	uint32_t size;
};

// A constant resource table, sorted by name.
struct BuiltInResourceTable {
	const ResourceTableEntry *entries;
	uint32_t count;
};

class Resource {
public:
	static const uint32_t kTableMagic = 0x5154424C;
	static const uint32_t kNumGameVersions = 17;
	static const KnownDataFile _gameVersions[kNumGameVersions];
	static const BuiltInResourceTable _resourceTablePEM10;
	static const char *const _tableFilename;

	// The release of an open data file, read from its start.
	static bool detectVersion(DetectedGameVersion *ver, Common::SeekableReadStream *f);
	static const KnownDataFile *detectGameVersionFromSize(int64_t size);

	// Opens "queen.1c", else "queen.1", and loads the release's table; the
	// built-in table stands in for "queen.tbl" for release "PEM10".
	explicit Resource(const BuiltInResourceTable &tablePEM10 = _resourceTablePEM10);
	Resource(const Resource &) = delete;
	Resource &operator=(const Resource &) = delete;

	const DetectedGameVersion &getVersion() const { return _version; }
	uint32_t getEntryCount() const { return _entryCount; }

	// Case is ignored: table names are upper case.
	const ResourceTableEntry *resourceEntry(const char *filename) const;
	// The resource's bytes after the first skipBytes; null when it cannot be loaded.
	std::unique_ptr<uint8_t[]> loadFile(const char *filename, uint32_t skipBytes = 0, uint32_t *size = nullptr);
	// The resource's lines; false when it cannot be loaded.
	bool loadTextFile(const char *filename, Common::Array<Common::String> &stringList);
	// The data file positioned at the start of the sound; null when it is not there.
	Common::SeekableReadStream *findSound(const char *filename, uint32_t *size);

private:
	void seekResourceFile(int num, uint32_t offset);
	// Seeks to the entry's bytes; false, with a warning, when they lie outside its data file.
	bool seekToEntry(const ResourceTableEntry &entry, uint32_t skipBytes);
	void readTableFile(uint8_t version, uint32_t offset);
	void readTableEntries(Common::SeekableReadStream *file);
	void checkJASVersion();

	Common::File _dataFile;
	int _currentDataFile = 1;
	DetectedGameVersion _version;
	std::vector<ResourceTableEntry> _loadedTable;
	const ResourceTableEntry *_entryTable = nullptr;
	uint32_t _entryCount = 0;
	BuiltInResourceTable _tablePEM10;
};

} // namespace Queen

#endif
