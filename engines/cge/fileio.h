#ifndef ENGINES_CGE_FILEIO_H
#define ENGINES_CGE_FILEIO_H

// The packed resource volume of the CGE games.
//
// A volume is two files, the catalogue "VOL.CAT" and the data file
// "VOL.DAT"; every byte of both is stored XORed with 0xA5. The catalogue is
// a B-tree of two levels over fixed-size pages (page n at n x page size,
// page 0 the root, integers little-endian). A page starts with its entry
// count and its lower page (0xFFFF marks a leaf; on an inner page it is the
// subtree of the names before the first key), followed by the page's full
// capacity of entries sorted by name:
//
//   leaf entry   13-byte NUL-padded name, data offset (4), data size (2 or 4)
//   inner entry  13-byte NUL-padded name, child page (2)
//
// Both engines of the family read their volumes with this code; a
// CatalogFormat gives the page size, the capacities and the width of the
// size field of each. CGE2 derives its reader from this one (cge2/fileio.h).
//
// What the reader promises on any bytes it is given: a lookup reads at most
// one page per level and never goes below the second level; a page number
// beyond the catalogue, or a page whose count exceeds its capacity, ends the
// lookup with no entry; names are always terminated within their 13 bytes;
// an entry's data is read only when it lies wholly within "VOL.DAT". A
// volume file that cannot be opened, or a read that delivers no byte, is
// the host's fatal error ("Unable to open data files", "Read %s - %d
// bytes"), which unwinds to the host boundary; the reader leaks nothing
// when it does.

#include "common/array.h"
#include "common/file.h"
#include "common/memstream.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace CGE {

// The engine's debug channels.
enum CGEDebugChannel : uint32_t {
	kCGEDebugBitmap = 1,
	kCGEDebugFile = 2,
	kCGEDebugEngine = 4
};

enum : uint16_t { kCatalogNoPage = 0xFFFF };
enum : int { kCatalogNameSize = 13, kCatalogLevels = 2 };

// The shape of one engine's catalogue.
struct CatalogFormat {
	uint16_t pageSize;
	uint16_t leafCapacity;
	uint16_t innerCapacity;
	uint8_t dataSizeBytes; // width of a leaf entry's size field: 2 or 4
	bool traced;           // lookups are traced on the "file" channel
};

enum : uint16_t { kCatalogPageSize = 1024 };

// CGE: 53 leaf entries of 19 bytes (13 bytes unused) or 68 inner entries.
inline constexpr CatalogFormat kCgeCatalogFormat = {kCatalogPageSize, 53, 68, 2, true};

struct CatalogLeafEntry {
	char _name[kCatalogNameSize + 1];
	uint32_t _dataOffset;
	uint32_t _dataSize;
};

struct CatalogInnerEntry {
	char _name[kCatalogNameSize + 1];
	uint16_t _childPage;
};

// One catalogue page. Only the first _entryCount entries are valid; the
// others hold what the page's remaining bytes say (zeros past the file).
class BtPage {
public:
	explicit BtPage(const CatalogFormat &format);

	// Reads the header and then the full capacity of leaf or inner entries.
	void readBTree(Common::ReadStream &stream);

	bool isLeaf() const { return _lowerPage == kCatalogNoPage; }
	uint16_t capacity() const { return isLeaf() ? _format.leafCapacity : _format.innerCapacity; }

	uint16_t _entryCount = 0;
	uint16_t _lowerPage = kCatalogNoPage;
	Common::Array<CatalogLeafEntry> _leaf;
	Common::Array<CatalogInnerEntry> _inner;

private:
	const CatalogFormat &_format;
};

class ResourceManager {
public:
	// Opens "VOL.DAT" and "VOL.CAT" through the search manager's entries.
	ResourceManager();
	virtual ~ResourceManager();
	ResourceManager(const ResourceManager &) = delete;
	ResourceManager &operator=(const ResourceManager &) = delete;

	bool seek(int64_t offset, int whence = SEEK_SET);
	// Reads from the volume file and unscrambles what was read.
	uint32_t read(uint8_t *buffer, uint32_t count);
	uint16_t catRead(uint8_t *buffer, uint16_t count);
	static void XCrypt(uint8_t *buffer, uint32_t count);

	// The page of that number, held in the level's buffer; null for a level
	// below the second or a page the catalogue does not hold.
	BtPage *getPage(int level, uint16_t pageNumber);
	// The leaf entry at which the lookup of `name` ends, not necessarily of
	// that name; null when the catalogue cannot be walked.
	const CatalogLeafEntry *find(const char *name);
	bool exist(const char *name);

	// Whether "VOL.DAT" holds `count` bytes from `offset`.
	bool holdsData(uint32_t offset, uint32_t count) const;
	const char *volumeName() const;
	const CatalogFormat &format() const { return _format; }
	// The position the last lookup took on a level: -1 for the lower page
	// (and for a level the tree does not have).
	int32_t entryIndex(int level) const { return level >= 0 && level < kCatalogLevels ? _buff[level]._entryIndex : -1; }

protected:
	explicit ResourceManager(const CatalogFormat &format);

	// The leaf position a lookup of `name` settles on, from the scan's choice.
	virtual int settleLeafPosition(const char *name, const BtPage &leaf, int position) const;

private:
	struct Level {
		std::unique_ptr<BtPage> _page;
		uint16_t _pageNumber = kCatalogNoPage;
		int32_t _entryIndex = -1;
	};

	static uint32_t readScrambled(Common::File &file, uint8_t *buffer, uint32_t count);

	const CatalogFormat &_format;
	Level _buff[kCatalogLevels];
	std::unique_ptr<Common::File> _catalogFile;
	std::unique_ptr<Common::File> _volumeFile;
};

// One catalogue entry's data, read whole into memory. The game engine owns
// the ResourceManager it is opened from.
class EncryptedStream {
public:
	EncryptedStream(ResourceManager &resources, const char *name);

	uint32_t read(uint8_t *buffer, uint32_t count) { return _memoryStream->read(buffer, count); }
	bool err() const { return _failed || _memoryStream->err(); }
	bool eos() const { return _memoryStream->eos(); }
	bool seek(int64_t offset) { return _memoryStream->seek(offset); }
	int64_t size() const { return _memoryStream->size(); }
	int64_t pos() const { return _memoryStream->pos(); }
	Common::String readLine() { return _memoryStream->readLine(true); }

protected:
	std::vector<uint8_t> _data;
	std::unique_ptr<Common::MemoryReadStream> _memoryStream;
	bool _failed = false;

private:
	void readEntry(ResourceManager &resources, const CatalogLeafEntry &entry, const char *name);
};

} // namespace CGE

#endif
