/*
 * Looks names up in the scrambled catalogue and reads the data they stand for from the volume
 * file. EncryptedStream calls find(), which walks from the root page to a leaf through getPage(),
 * then seeks and reads the entry's bytes into memory. Each level keeps one page buffer, so a page
 * or entry pointer holds good only until a later lookup loads another page on that level.
 */
#include "engines/cge/fileio.h"

#include "common/archive.h"
#include "common/textconsole.h"

#include <cstring>
#include <vector>

namespace CGE {

namespace {

const uint8_t kScrambleKey = 0xA5;
const char *const kVolumeName = "VOL.DAT";
const char *const kCatalogName = "VOL.CAT";

// The buffer is one byte longer than the field and is cleared first, so a full 13-character name
// and a short read both end in a NUL.
void readName(Common::ReadStream &stream, char (&name)[kCatalogNameSize + 1]) {
	std::memset(name, 0, sizeof(name));
	stream.read(name, kCatalogNameSize);
}

// The first key of an inner page that sorts after `name`, or the count.
int firstKeyAfter(const BtPage &page, const char *name) {
	for (int i = 0; i < page._entryCount; ++i) {
		if (tarvex_strnicmp(page._inner[i]._name, name, kCatalogNameSize) > 0)
			return i;
	}
	return page._entryCount;
}

// The first entry not sorting before `name`; the last one stands for
// every name past the page's keys.
int leafPosition(const BtPage &page, const char *name) {
	if (page._entryCount <= 1)
		return 0;
	// With keys A, C and E, looking up B gives 1, and both D and F give 2.
	const int last = page._entryCount - 1;
	for (int i = 0; i < last; ++i) {
		if (tarvex_stricmp(page._leaf[i]._name, name) >= 0)
			return i;
	}
	return last;
}

// A sprite description: a name of more than four characters ending in ".SPR".
bool isSpriteName(const char *name) {
	const size_t length = std::strlen(name);
	return length > 4 && tarvex_stricmp(name + length - 4, ".SPR") == 0;
}

} // namespace

BtPage::BtPage(const CatalogFormat &format)
	: _leaf(format.leafCapacity), _inner(format.innerCapacity), _format(format) {
}

void BtPage::readBTree(Common::ReadStream &stream) {
	// The count is stored unchecked; find() compares it with capacity() before indexing by it. The
	// lower page must be read before isLeaf() is asked, since it decides which entry layout
	// follows.
	_entryCount = stream.readUint16LE();
	_lowerPage = stream.readUint16LE();
	if (isLeaf()) {
		for (CatalogLeafEntry &entry : _leaf) {
			readName(stream, entry._name);
			entry._dataOffset = stream.readUint32LE();
			entry._dataSize = _format.dataSizeBytes == 2 ? stream.readUint16LE() : stream.readUint32LE();
		}
	} else {
		for (CatalogInnerEntry &entry : _inner) {
			readName(stream, entry._name);
			entry._childPage = stream.readUint16LE();
		}
	}
}

ResourceManager::ResourceManager() : ResourceManager(kCgeCatalogFormat) {
}

ResourceManager::ResourceManager(const CatalogFormat &format)
	: _format(format), _catalogFile(std::make_unique<Common::File>()), _volumeFile(std::make_unique<Common::File>()) {
	if (_format.traced)
		debugC(1, kCGEDebugFile, "ResourceManager::ResourceManager()");
	// Through the search manager only: a volume must never come from the
	// current directory when the game's directory lacks it.
	_volumeFile->open(Common::Path(kVolumeName), SearchMan);
	_catalogFile->open(Common::Path(kCatalogName), SearchMan);
	if (!_volumeFile->isOpen() || !_catalogFile->isOpen())
		error("Unable to open data files");
	for (Level &level : _buff)
		level._page = std::make_unique<BtPage>(_format);
}

ResourceManager::~ResourceManager() {
	if (_format.traced)
		debugC(1, kCGEDebugFile, "ResourceManager::~ResourceManager()");
	_volumeFile.reset();
	_catalogFile.reset();
}

bool ResourceManager::seek(int64_t offset, int whence) {
	return _volumeFile->seek(offset, whence);
}

uint32_t ResourceManager::read(uint8_t *buffer, uint32_t count) {
	return readScrambled(*_volumeFile, buffer, count);
}

uint16_t ResourceManager::catRead(uint8_t *buffer, uint16_t count) {
	return static_cast<uint16_t>(readScrambled(*_catalogFile, buffer, count));
}

// XOR undoes itself, so one routine serves both directions: 'C' is 0x43, stored as 0xE6, and 0xE6
// XOR 0xA5 is 0x43 again.
void ResourceManager::XCrypt(uint8_t *buffer, uint32_t count) {
	for (uint32_t i = 0; i < count; ++i)
		buffer[i] ^= kScrambleKey;
}

// A partial read is accepted and just the delivered bytes are unscrambled; a read that delivers
// none is fatal. A closed file yields 0 without an error.
uint32_t ResourceManager::readScrambled(Common::File &file, uint8_t *buffer, uint32_t count) {
	if (!file.isOpen())
		return 0;
	const uint32_t bytesRead = file.read(buffer, count);
	if (!bytesRead)
		error("Read %s - %d bytes", file.getName(), static_cast<int>(count));
	XCrypt(buffer, bytesRead);
	return bytesRead;
}

BtPage *ResourceManager::getPage(int level, uint16_t pageNumber) {
	if (_format.traced)
		debugC(1, kCGEDebugFile, "ResourceManager::getPage(%d, %d)", level, pageNumber);
	if (level < 0 || level >= kCatalogLevels)
		return nullptr;
	Level &buffer = _buff[level];
	// The empty buffer's marker is no page number, so it never counts as cached.
	if (pageNumber != kCatalogNoPage && buffer._pageNumber == pageNumber)
		return buffer._page.get();

	// With 1024-byte pages, page 2 starts at byte 2048. A page starting at or past the end counts
	// as missing.
	const int64_t offset = int64_t(pageNumber) * _format.pageSize;
	if (offset >= _catalogFile->size()) {
		buffer._pageNumber = kCatalogNoPage;
		return nullptr;
	}
	_catalogFile->seek(offset);
	std::vector<uint8_t> bytes(_format.pageSize);
	const uint16_t bytesRead = catRead(bytes.data(), _format.pageSize);
	Common::MemoryReadStream stream(bytes.data(), bytesRead);
	buffer._page->readBTree(stream);
	// Recorded only after the page is filled: a fatal read error above leaves the old page with
	// its own number.
	buffer._pageNumber = pageNumber;
	buffer._entryIndex = -1;
	return buffer._page.get();
}

const CatalogLeafEntry *ResourceManager::find(const char *name) {
	if (_format.traced)
		debugC(1, kCGEDebugFile, "ResourceManager::find(%s)", name);
	if (_catalogFile->eos())
		return nullptr;

	uint16_t pageNumber = 0;
	for (int level = 0; level < kCatalogLevels; ++level) {
		BtPage *page = getPage(level, pageNumber);
		if (!page || page->_entryCount > page->capacity())
			return nullptr;
		if (page->isLeaf()) {
			const int position = settleLeafPosition(name, *page, leafPosition(*page, name));
			_buff[level]._entryIndex = position;
			return &page->_leaf[position];
		}
		// With keys D and M, A gives key 0 and the lower page, F gives 1 and D's child, and Z
		// gives 2 and M's child. D itself also leads to D's child, as the search wants a key
		// sorting after it.
		const int key = firstKeyAfter(*page, name);
		pageNumber = key == 0 ? page->_lowerPage : page->_inner[key - 1]._childPage;
		_buff[level]._entryIndex = key - 1;
		if (_catalogFile->eos())
			return nullptr;
	}
	// An inner page on the second level: the tree has no third.
	return nullptr;
}

bool ResourceManager::exist(const char *name) {
	if (_format.traced)
		debugC(1, kCGEDebugFile, "ResourceManager::exist(%s)", name);
	// find() may end on a neighbouring entry, so the name has to be compared.
	const CatalogLeafEntry *entry = find(name);
	return entry && tarvex_stricmp(entry->_name, name) == 0;
}

// Keeps the scan's choice. A derived class can settle elsewhere, but its result is used as an
// index into the leaf's entries.
int ResourceManager::settleLeafPosition(const char *, const BtPage &, int position) const {
	return position;
}

bool ResourceManager::holdsData(uint32_t offset, uint32_t count) const {
	const int64_t size = _volumeFile->size();
	// The first test keeps the subtraction from going negative. In a 100-byte volume, offset 90
	// with count 10 fits and count 11 does not.
	return int64_t(offset) <= size && int64_t(count) <= size - int64_t(offset);
}

const char *ResourceManager::volumeName() const {
	return kVolumeName;
}

EncryptedStream::EncryptedStream(ResourceManager &resources, const char *name) {
	if (resources.format().traced)
		debugC(3, kCGEDebugFile, "EncryptedStream::EncryptedStream(%s)", name);
	const CatalogLeafEntry *found = resources.find(name);
	// A near miss sets _failed, yet its entry is still loaded below; err() is how a caller learns
	// the data belongs to another name.
	if (!found || tarvex_stricmp(found->_name, name) != 0)
		_failed = true;
	if (found)
		readEntry(resources, *found, name);
	_memoryStream = std::make_unique<Common::MemoryReadStream>(_data.data(), _data.size());
}

void EncryptedStream::readEntry(ResourceManager &resources, const CatalogLeafEntry &entry, const char *name) {
	const bool sprite = isSpriteName(name);
	// Two spare bytes hold the closing line feeds; the check below also keeps size plus padding
	// from wrapping past 32 bits.
	const uint32_t padding = sprite ? 2 : 0;
	// The size comes from the catalogue: nothing is allocated for data the
	// volume does not hold.
	if (!resources.holdsData(entry._dataOffset, entry._dataSize) || entry._dataSize > UINT32_MAX - padding)
		error("Read %s - %d bytes", resources.volumeName(), static_cast<int>(entry._dataSize));

	const uint32_t dataSize = entry._dataSize;
	_data.resize(dataSize + padding);
	// The position is set for each entry, as other reads through the same ResourceManager move it.
	resources.seek(entry._dataOffset);
	const uint32_t bytesRead = resources.read(_data.data(), dataSize);
	if (sprite) {
		// A sprite description ends in the DOS end-of-file mark, or not;
		// either way it ends in line feeds.
		if (bytesRead && _data[bytesRead - 1] == 0x1A)
			_data[bytesRead - 1] = 0x0A;
		// For 10 bytes ending in 0x1A, byte 9 has become 0x0A, and bytes 10 and 11 are now set to
		// it too, making 12 in all.
		_data[dataSize] = 0x0A;
		_data[dataSize + 1] = 0x0A;
	}
}

} // namespace CGE
