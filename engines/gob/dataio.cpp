/*
 * Finds a game's data by name and hands it back unpacked, from open STK archives first and from
 * the search manager otherwise. Opening an archive reads its entry table into a map and leaves the
 * member data in the file. Lookups go through findFile; the entry's compression then decides
 * whether the bytes are windowed, copied, or passed from readMember to unpack, which runs
 * unpackLZSS on each chunk. Members of one archive share its file object.
 */
#include "engines/gob/dataio.h"

#include "common/archive.h"
#include "common/byte-reader.h"
#include "common/file.h"
#include "common/memstream.h"
#include "common/path.h"
#include "common/substream.h"
#include "common/textconsole.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace Gob {

namespace {

const uint32_t kInitialArchiveSlots = 8;

// The engine's "FileIO" debug channel.
const uint32_t kDebugFileIO = 64;

const uint32_t kEntrySize = 22;
const uint32_t kEntryNameSize = 13;

// A match names its start in 12 bits, which reaches all 4096 places. Writing begins 18 bytes
// before the end, and 18 is also the longest match: a 4-bit count of up to 15 plus the minimum of
// 3.
const uint32_t kWindowSize = 4096;
const uint32_t kWindowStart = 4078;
const uint32_t kMinMatchLength = 3;
// One flag byte and eight two-byte matches of 18 bytes each: no LZSS
// stream yields more than 144 bytes for 17, so a claimed size beyond nine
// times the data is not a stream of this format.
const uint64_t kMaxExpansion = 9;

const uint16_t kLastChunk = 0xFFFF;
const uint32_t kChunkHeaderSize = 6;
// The chunk size counts from the chunk's unpacked size on.
const uint32_t kChunkSizeBias = 2;

struct NameFix {
	uint8_t stored;
	char meant;
};

const NameFix kNameFixes[] = {
	{0x85, 'E'}, {0x8A, 'K'}, {0x8E, 'O'}, {0x91, 'C'}, {0x92, 'T'}
};

// Chunked scripts are stored as ".0OT"; the games ask for ".TOT".
const char *const kChunkedScriptSuffix = ".0OT";

bool fitsExpansion(uint64_t unpacked, uint64_t packed) {
	return unpacked <= packed * kMaxExpansion;
}

DataIO::Buffer allocate(uint32_t size) {
	// malloc(0) may give null; one byte keeps an empty buffer distinct from none.
	return DataIO::Buffer(static_cast<uint8_t *>(std::malloc(size ? size : 1)));
}

// One chunk of a chunked member: where its LZSS stream lies and what it yields.
struct Chunk {
	uint32_t dataStart;
	uint32_t dataLength;
	uint32_t unpackedSize;
};

// The chain of a chunked member; false when a chunk size is below 4, the
// chain runs past the data, or a chunk claims more than its stream can hold.
bool walkChunks(const uint8_t *src, uint32_t srcLen, std::vector<Chunk> &chunks) {
	const Common::ByteSpanReader member(src, srcLen);
	uint32_t start = 0;
	// Every chunk takes at least six bytes, so the walk ends within the data.
	for (;;) {
		uint16_t chunkSize = 0, unpacked = 0;
		if (!member.contains(start, kChunkHeaderSize) || !member.le16At(start, chunkSize) || !member.le16At(start + 2, unpacked))
			return false;
		const uint32_t dataStart = start + kChunkHeaderSize;
		uint32_t dataEnd;
		if (chunkSize == kLastChunk) {
			dataEnd = srcLen;
		} else {
			// A size of 4 gives an empty stream: its end, start + 4 + 2, is just where the data
			// would begin. Anything smaller would put the end before the data and make the length
			// below wrap around.
			if (chunkSize < kChunkHeaderSize - kChunkSizeBias)
				return false;
			dataEnd = start + chunkSize + kChunkSizeBias;
			if (dataEnd > srcLen)
				return false;
		}
		const uint32_t dataLength = dataEnd - dataStart;
		if (!fitsExpansion(unpacked, dataLength))
			return false;
		chunks.push_back({dataStart, dataLength, unpacked});
		if (chunkSize == kLastChunk)
			return true;
		start = dataEnd;
	}
}

int32_t chunkedSize(const std::vector<Chunk> &chunks) {
	uint64_t total = 0;
	for (const Chunk &chunk : chunks)
		total += chunk.unpackedSize;
	return (total == 0 || total > INT32_MAX) ? -1 : static_cast<int32_t>(total);
}

// The unpacked size a packed member claims, when its stream could yield it.
int32_t packedSize(const uint8_t *src, uint32_t srcLen) {
	uint32_t size = 0;
	if (!Common::ByteSpanReader(src, srcLen).le32At(0, size))
		return -1;
	if (size == 0 || size > INT32_MAX || !fitsExpansion(size, srcLen - 4))
		return -1;
	return static_cast<int32_t>(size);
}

// A window over the archive file that keeps the file open for as long as
// the window lives.
class SharedSubStream : public Common::SeekableSubReadStream {
public:
	SharedSubStream(std::shared_ptr<Common::SeekableReadStream> parent, int64_t begin, int64_t end)
		: Common::SeekableSubReadStream(parent.get(), begin, end), _parent(std::move(parent)) {}

private:
	std::shared_ptr<Common::SeekableReadStream> _parent;
};

// Stops at the first NUL, or after 13 bytes when the name fills the field. The comparison uses the
// unsigned stored byte, because a plain char may be negative for values such as 0x85.
Common::String storedName(const uint8_t (&stored)[kEntryNameSize]) {
	Common::String name;
	for (uint32_t i = 0; i < kEntryNameSize && stored[i]; ++i) {
		char c = static_cast<char>(stored[i]);
		for (const NameFix &fix : kNameFixes)
			if (stored[i] == fix.stored)
				c = fix.meant;
		name += c;
	}
	return name;
}

// `entry` holds one whole table entry.
DataIO::File readEntry(Common::ByteSpanReader entry, const DataIO::Archive *archive) {
	uint8_t stored[kEntryNameSize];
	entry.readBytes(stored, kEntryNameSize);
	DataIO::File file;
	file.name = storedName(stored);
	file.size = entry.readLE32();
	file.offset = entry.readLE32();
	file.compression = entry.readU8() ? 1 : 0;
	file.archive = archive;
	// The suffix is tested on the repaired name and overrides the packed flag. "INTRO.0OT" has 9
	// characters, so index 6, the '0', becomes 'T' and the member is listed as "INTRO.TOT".
	if (file.name.hasSuffix(kChunkedScriptSuffix)) {
		file.name.setChar('T', file.name.size() - 3);
		file.compression = 2;
	}
	return file;
}

std::unique_ptr<Common::File> openPlainFile(const Common::String &name) {
	std::unique_ptr<Common::File> file(new Common::File());
	if (!file->open(Common::Path(name), SearchMan))
		return nullptr;
	return file;
}

} // namespace

DataIO::DataIO() : _archives(kInitialArchiveSlots) {}

DataIO::~DataIO() = default;

bool DataIO::openArchive(Common::String name, bool base) {
	// Slots emptied by closeArchive are reused first, so slot order need not be the order of
	// opening.
	size_t slot = 0;
	while (slot < _archives.size() && _archives[slot])
		++slot;
	if (slot == _archives.size()) {
		warning("DataIO::openArchive(): Need to increase archive count to %d", static_cast<int>(_archives.size() + 1));
		_archives.emplace_back();
	}

	if (!name.contains('.'))
		name += ".stk";

	std::unique_ptr<Archive> archive = readArchive(name);
	if (!archive)
		return false;
	archive->base = base;
	archive->openSequence = ++_openCount;
	_archives[slot] = std::move(archive);
	return true;
}

std::unique_ptr<DataIO::Archive> DataIO::readArchive(const Common::String &name) const {
	std::shared_ptr<Common::File> file(openPlainFile(name));
	if (!file)
		return nullptr;

	const int64_t archiveSize = file->size();
	const uint32_t count = file->readUint16LE();
	// Three members need 2 + 3 * 22 = 68 bytes. With a count of 0 the end is still 2, so a file
	// too short for the count itself is turned away too.
	const uint64_t tableEnd = 2 + static_cast<uint64_t>(count) * kEntrySize;
	if (archiveSize < 0 || tableEnd > static_cast<uint64_t>(archiveSize)) {
		debugC(1, kDebugFileIO, "DataIO::openArchive(): \"%s\" is too short for its %u members", name.c_str(), count);
		return nullptr;
	}
	std::vector<uint8_t> table(static_cast<size_t>(count) * kEntrySize);
	if (!table.empty() && file->read(table.data(), static_cast<uint32_t>(table.size())) != table.size())
		return nullptr;

	std::unique_ptr<Archive> archive(new Archive());
	archive->name = name;
	Common::ByteSpanReader entries(table);
	for (uint32_t i = 0; i < count; ++i) {
		// Every entry keeps a raw pointer to its archive. The Archive stays at one heap address
		// when its unique_ptr later moves into a slot, so the pointer holds until the archive is
		// closed.
		const File member = readEntry(entries.readSpan(kEntrySize), archive.get());
		archive->files.setVal(member.name, member);
	}
	archive->file = std::move(file);
	return archive;
}

// Looks for the highest openSequence among the archives with this flag, since a reused slot's
// position says nothing about age. Destroying the archive also ends the File pointers that
// findFile took from it.
bool DataIO::closeArchive(bool base) {
	std::unique_ptr<Archive> *latest = nullptr;
	for (std::unique_ptr<Archive> &slot : _archives)
		if (slot && slot->base == base && (!latest || slot->openSequence > (*latest)->openSequence))
			latest = &slot;
	if (!latest)
		return false;
	latest->reset();
	return true;
}

// The last slot wins, which need not hold the newest archive: after slot 0 is closed and refilled,
// slot 1 still hides its members of the same name.
const DataIO::File *DataIO::findFile(const Common::String &name) const {
	for (size_t slot = _archives.size(); slot-- > 0;) {
		if (!_archives[slot])
			continue;
		const FileMap &files = _archives[slot]->files;
		const FileMap::const_iterator member = files.find(name);
		if (member != files.end())
			return &member->_value;
	}
	return nullptr;
}

bool DataIO::hasFile(const Common::String &name) const {
	return findFile(name) || SearchMan.hasFile(Common::Path(name));
}

DataIO::Buffer DataIO::readMember(const File &file) const {
	Common::SeekableReadStream *archive = file.archive->file.get();
	const int64_t archiveSize = archive->size();
	if (archiveSize < 0 || static_cast<uint64_t>(file.offset) + file.size > static_cast<uint64_t>(archiveSize))
		return nullptr;
	Buffer data = allocate(file.size);
	if (!data || !archive->seek(file.offset, SEEK_SET) || archive->read(data.get(), file.size) != file.size)
		return nullptr;
	return data;
}

int32_t DataIO::fileSize(const Common::String &name) const {
	if (const File *file = findFile(name)) {
		if (file->compression == 0)
			return file->size > INT32_MAX ? -1 : static_cast<int32_t>(file->size);
		const Buffer data = readMember(*file);
		return data ? unpackedSize(data.get(), file->size, file->compression) : -1;
	}
	const std::unique_ptr<Common::File> plain = openPlainFile(name);
	if (!plain || plain->size() > INT32_MAX)
		return -1;
	return static_cast<int32_t>(plain->size());
}

std::unique_ptr<Common::SeekableReadStream> DataIO::getFile(const Common::String &name) const {
	if (const File *file = findFile(name)) {
		if (file->compression != 0) {
			const Buffer packed = readMember(*file);
			// A compressed member lying outside its archive falls through to a plain file of the
			// same name, as an uncompressed one does below; one that was read but fails to unpack
			// ends the search with null.
			if (packed) {
				int32_t size = 0;
				Buffer data = unpack(packed.get(), file->size, file->compression, size);
				if (!data)
					return nullptr;
				return std::unique_ptr<Common::SeekableReadStream>(
					new Common::MemoryReadStream(data.release(), static_cast<uint32_t>(size), Common::MemoryReadStream::YES));
			}
		} else {
			const std::shared_ptr<Common::SeekableReadStream> &archive = file->archive->file;
			const int64_t end = static_cast<int64_t>(file->offset) + file->size;
			if (end <= archive->size())
				return std::unique_ptr<Common::SeekableReadStream>(new SharedSubStream(archive, file->offset, end));
		}
	}
	return openPlainFile(name);
}

DataIO::Buffer DataIO::getFile(const Common::String &name, int32_t &size) const {
	// Callers see 0 on every failure. An empty plain member also gives 0, but with a buffer that
	// is not null. Unlike the stream overload, a member found here but not readable is not looked
	// for among plain files.
	size = 0;
	if (const File *file = findFile(name)) {
		if (file->size > INT32_MAX)
			return nullptr;
		Buffer data = readMember(*file);
		if (!data)
			return nullptr;
		if (file->compression != 0)
			return unpack(data.get(), file->size, file->compression, size);
		size = static_cast<int32_t>(file->size);
		return data;
	}

	const std::unique_ptr<Common::File> plain = openPlainFile(name);
	if (!plain || plain->size() > INT32_MAX)
		return nullptr;
	const uint32_t plainSize = static_cast<uint32_t>(plain->size());
	Buffer data = allocate(plainSize);
	if (!data || plain->read(data.get(), plainSize) != plainSize)
		return nullptr;
	size = static_cast<int32_t>(plainSize);
	return data;
}

void DataIO::getArchiveInfo(Common::Array<ArchiveInfo> &info) const {
	for (const std::unique_ptr<Archive> &archive : _archives)
		if (archive)
			info.push_back({archive->name, archive->base, archive->files.size()});
}

bool DataIO::unpackLZSS(const uint8_t *src, uint32_t srcLen, uint8_t *dest, uint32_t destLen) {
	uint8_t window[kWindowSize];
	// Matches may point at places not written yet, so the whole window needs fixed content: 4078
	// spaces, then 18 zero bytes.
	std::memset(window, ' ', kWindowStart);
	std::memset(window + kWindowStart, 0, kWindowSize - kWindowStart);
	uint32_t windowPos = kWindowStart;
	uint32_t in = 0;
	uint32_t out = 0;

	const auto emit = [&](uint8_t value) {
		dest[out++] = value;
		window[windowPos] = value;
		windowPos = (windowPos + 1) % kWindowSize;
	};

	while (out < destLen) {
		if (in >= srcLen)
			return false;
		uint8_t flags = src[in++];
		// One flag byte steers eight items, lowest bit first: 1 for a literal byte, 0 for a
		// two-byte match. The loop also ends once the output is full, leaving the other flags and
		// input unused.
		for (int bit = 0; bit < 8 && out < destLen; ++bit, flags >>= 1) {
			if (flags & 1) {
				if (in >= srcLen)
					return false;
				emit(src[in++]);
				continue;
			}
			if (srcLen - in < 2)
				return false;
			const uint8_t low = src[in++];
			const uint8_t high = src[in++];
			// The upper half of the second byte extends the start and the lower half gives the
			// length: EE F0 means start 238 + 256 * 15 = 4078 and length 3.
			const uint32_t matchStart = low + 256u * (high >> 4);
			const uint32_t matchLength = (high & 0x0F) + kMinMatchLength;
			// Copied byte by byte because a match may reach into its own output. If the first
			// literal is 'A' at 4078, EE F0 then reads 4078 to 4080 while filling 4079 to 4081,
			// and adds "AAA".
			for (uint32_t i = 0; i < matchLength && out < destLen; ++i)
				emit(window[(matchStart + i) % kWindowSize]);
		}
	}
	return true;
}

int32_t DataIO::unpackedSize(const uint8_t *src, uint32_t srcLen, uint8_t compression) {
	if (compression == 1)
		return packedSize(src, srcLen);
	if (compression != 2)
		return -1;
	std::vector<Chunk> chunks;
	return walkChunks(src, srcLen, chunks) ? chunkedSize(chunks) : -1;
}

DataIO::Buffer DataIO::unpack(const uint8_t *src, uint32_t srcLen, uint8_t compression, int32_t &size) {
	size = 0;
	std::vector<Chunk> chunks;
	int32_t total = -1;
	if (compression == 1) {
		total = packedSize(src, srcLen);
		// A packed member is handled as one chunk after its 4-byte size, so both forms share the
		// loop below.
		if (total > 0)
			chunks.push_back({4, srcLen - 4, static_cast<uint32_t>(total)});
	} else if (compression == 2 && walkChunks(src, srcLen, chunks)) {
		total = chunkedSize(chunks);
	}
	// Also reached by an unknown compression or a broken chain, for which total is still -1, even
	// if walkChunks had already stored some chunks.
	if (total <= 0)
		return nullptr;

	Buffer data = allocate(static_cast<uint32_t>(total));
	if (!data)
		return nullptr;
	uint32_t out = 0;
	for (const Chunk &chunk : chunks) {
		// Every chunk decodes with a fresh window and fills the next part of the buffer; if one
		// fails, what was decoded is dropped.
		if (!unpackLZSS(src + chunk.dataStart, chunk.dataLength, data.get() + out, chunk.unpackedSize))
			return nullptr;
		out += chunk.unpackedSize;
	}
	size = total;
	return data;
}

} // namespace Gob
