#include "common/file-digests.h"

#include "common/dependency-recorder.h"
#include "common/fs-cache.h"
#include "common/fs-observer.h"
#include "common/md5.h"
#include "common/posix-read-stream.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace Common {

namespace {

// Files kept open at once for further digests: enough for the few files a
// directory's rows name, bounded for directories with thousands.
const size_t kMaxOpenFiles = 8;
const uint32_t kReadChunk = 64 * 1024;
// Leading bytes a cache holds at most unless told otherwise: a directory's
// story files and headers many times over, bounded for directories with
// thousands of files.
const size_t kMaxHeldBytes = 8 * 1024 * 1024;

String hexDigest(const MD5Context &context) {
	uint8_t digest[16];
	context.digestSoFar(digest);
	char text[33];
	for (int i = 0; i < 16; ++i)
		std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
	return String(text);
}

// Null when the node is no regular file, or (warned of) when it cannot be
// opened. A member of an archive is opened through its node, which warns of
// its own failures.
SeekableReadStream *openForDigest(const FSNode &node) {
	if (FSObserver *observer = fsObserver())
		observer->digestOpened(node.getPath().toString());
	if (!node.isRegularFile())
		return nullptr;
	if (node.isInArchive())
		return node.createReadStream();
	String failure;
	SeekableReadStream *stream =
		PosixReadStream::open(node.getPath().toString(), PosixReadStream::kSeenRegular | PosixReadStream::kUnbuffered, &failure);
	if (!stream && !failure.empty())
		warnUnreadableFile(node.getPath(), failure);
	return stream;
}

// A stream over a file on disk warns of its own read errors; one over an
// archive's member is warned of here.
void warnReadFailure(const FSNode &node, const SeekableReadStream &stream) {
	if (!dynamic_cast<const PosixReadStream *>(&stream))
		warnUnreadableFile(node.getPath(), stream.readFailure());
}

// Reads the next bytes of the stream for the digest code; false on a read
// error, a short count at the end of the file.
bool readChunk(SeekableReadStream &stream, const String &path, uint8_t *buffer, uint32_t wanted, uint32_t &got) {
	const int64_t offset = stream.pos();
	got = stream.read(buffer, wanted);
	if (FSObserver *observer = fsObserver(); observer && got)
		observer->digestRead(path, offset, got);
	return !stream.err();
}

// The bytes a digest of `length` covers in a file of `size` bytes.
uint64_t coveredBytes(uint32_t length, int64_t size) {
	const uint64_t whole = size > 0 ? static_cast<uint64_t>(size) : 0;
	return length == 0 || length > whole ? whole : length;
}

// How many leading bytes of a file of `size` bytes an ask for `length` gets.
uint64_t leadingCount(uint32_t length, int64_t size) {
	const uint64_t whole = size > 0 ? static_cast<uint64_t>(size) : 0;
	return std::min<uint64_t>(std::min(length, kMaxLeadingBytes), whole);
}

// Reads the first bytes of a file afresh: readLeadingBytes without a cache,
// and a cache's answer once it no longer holds the bytes.
bool readPrefix(const FSNode &node, uint32_t length, std::vector<uint8_t> &bytes, int64_t &size) {
	std::unique_ptr<SeekableReadStream> stream(openForDigest(node));
	if (!stream)
		return false;
	const int64_t fileSize = stream->size();
	std::vector<uint8_t> prefix(leadingCount(length, fileSize));
	const String path = node.getPath().toString();
	uint32_t done = 0;
	while (done < prefix.size()) {
		uint32_t got = 0;
		if (!readChunk(*stream, path, prefix.data() + done, static_cast<uint32_t>(prefix.size()) - done, got)) {
			warnReadFailure(node, *stream);
			return false;
		}
		if (!got)
			break;
		done += got;
	}
	prefix.resize(done);
	bytes.swap(prefix);
	size = fileSize;
	return true;
}

} // namespace

bool readLeadingBytes(const FSNode &node, uint32_t length, std::vector<uint8_t> &bytes, int64_t &size) {
	if (FSCache *cache = installedFSCache())
		return cache->digests().leadingBytes(node, length, bytes, size);
	return readPrefix(node, length, bytes, size);
}

bool computeFileDigest(const FSNode &node, uint32_t length, int64_t &size, String &md5) {
	if (FSCache *cache = installedFSCache())
		return cache->digests().digest(node, length, size, md5);
	std::unique_ptr<SeekableReadStream> stream(openForDigest(node));
	if (!stream)
		return false;
	const String digest = computeStreamMD5AsString(*stream, length);
	if (digest.empty() || stream->err()) {
		warnReadFailure(node, *stream);
		return false;
	}
	size = stream->size();
	md5 = digest;
	return true;
}

int64_t digestedBytes(uint32_t length, int64_t size) {
	return length == 0 || size < length ? size : length;
}

// One file's pass: the digest state after the bytes read so far, and the
// digests taken on the way, by the number of bytes they cover.
struct FileDigestCache::Entry {
	String path;
	FSNode node;
	bool opened = false;
	bool unreadable = false;
	int64_t size = -1;
	std::unique_ptr<SeekableReadStream> stream;
	MD5Context context;
	// Bytes after which the pass cannot go on: a read error, or the file
	// ended early; digests beyond them are those of the bytes read (after an
	// error: none).
	bool stopped = false;
	bool readError = false;
	std::map<uint64_t, String> digests;
	// The first heldLength bytes of the file, as the pass read them, room for
	// min(size, kMaxLeadingBytes). `holding` turns false when the cache's
	// bound leaves no room for them.
	std::unique_ptr<uint8_t[]> held;
	uint32_t heldLength = 0;
	bool holding = true;

	// Whether the pass still reads into the held bytes.
	bool holdsOn() const { return holding && heldLength == context.length(); }
};

FileDigestCache::FileDigestCache() : FileDigestCache(kMaxHeldBytes) {}

FileDigestCache::FileDigestCache(size_t maxHeldBytes) : _maxHeldBytes(maxHeldBytes) {}
FileDigestCache::~FileDigestCache() = default;

void FileDigestCache::watchLengths(const std::vector<uint32_t> &lengths) {
	for (uint32_t length : lengths) {
		if (std::find(_watched.begin(), _watched.end(), length) == _watched.end())
			_watched.push_back(length);
	}
}

FileDigestCache::Entry &FileDigestCache::entryOf(const FSNode &node) {
	std::unique_ptr<Entry> &slot = _entries[node.getPath().toString().std()];
	if (!slot) {
		slot.reset(new Entry());
		slot->path = node.getPath().toString();
		slot->node = node;
	}
	return *slot;
}

// Opens the entry's file the first time it is needed. A file closed to make
// room for others is opened again (at the offset its pass reached) when a
// longer length is asked of it.
bool FileDigestCache::keepOpen(Entry &entry) {
	if (entry.stream)
		return true;
	if (entry.unreadable)
		return false;
	if (_open.size() >= kMaxOpenFiles) {
		_open.front()->stream.reset();
		_open.erase(_open.begin());
	}
	entry.stream.reset(openForDigest(entry.node));
	if (!entry.stream || (entry.opened && !entry.stream->seek(static_cast<int64_t>(entry.context.length())))) {
		entry.stream.reset();
		entry.unreadable = !entry.opened;
		return false;
	}
	if (!entry.opened)
		entry.size = entry.stream->size();
	entry.opened = true;
	_open.push_back(&entry);
	return true;
}

// Reads on from where the pass stands to `target` bytes, keeping the digest
// at each watched length on the way.
void FileDigestCache::readOn(Entry &entry, uint64_t target) {
	if (!_buffer)
		_buffer.reset(new uint8_t[kReadChunk]);
	std::vector<uint64_t> checkpoints;
	for (uint32_t length : _watched) {
		const uint64_t covered = coveredBytes(length, entry.size);
		if (covered > entry.context.length() && covered < target)
			checkpoints.push_back(covered);
	}
	checkpoints.push_back(target);
	std::sort(checkpoints.begin(), checkpoints.end());

	for (uint64_t checkpoint : checkpoints) {
		while (!entry.stopped && entry.context.length() < checkpoint) {
			const uint64_t left = checkpoint - entry.context.length();
			uint32_t wanted = left < kReadChunk ? static_cast<uint32_t>(left) : kReadChunk;
			uint8_t *target = chunkTarget(entry, wanted);
			uint32_t got = 0;
			if (!readChunk(*entry.stream, entry.path, target, wanted, got)) {
				entry.stopped = entry.readError = true;
				warnReadFailure(entry.node, *entry.stream);
				break;
			}
			entry.context.update(target, got);
			if (target != _buffer.get())
				entry.heldLength += got;
			if (got < wanted)
				entry.stopped = true;
		}
		entry.digests[checkpoint] = entry.readError ? String() : hexDigest(entry.context);
	}
	if (entry.stopped || entry.context.length() >= static_cast<uint64_t>(entry.size)) {
		entry.stream.reset();
		_open.erase(std::remove(_open.begin(), _open.end(), &entry), _open.end());
	}
}

// Where the pass reads its next chunk: into the held bytes while they go
// on, `wanted` cut to the room left there, else into the shared buffer.
uint8_t *FileDigestCache::chunkTarget(Entry &entry, uint32_t &wanted) {
	const uint64_t room = leadingCount(kMaxLeadingBytes, entry.size);
	if (!entry.holdsOn() || entry.heldLength >= room)
		return _buffer.get();
	if (!entry.held) {
		if (_heldBytes + room > _maxHeldBytes) {
			entry.holding = false;
			return _buffer.get();
		}
		entry.held.reset(new uint8_t[room]);
		_heldBytes += room;
	}
	wanted = static_cast<uint32_t>(std::min<uint64_t>(wanted, room - entry.heldLength));
	return entry.held.get() + entry.heldLength;
}

// A length the pass has already read past without keeping its digest: its
// prefix is read again, on its own.
void FileDigestCache::rehash(Entry &entry, uint64_t target) {
	std::unique_ptr<SeekableReadStream> stream(openForDigest(entry.node));
	String digest;
	if (stream) {
		if (!_buffer)
			_buffer.reset(new uint8_t[kReadChunk]);
		MD5Context context;
		bool ok = true;
		while (ok && context.length() < target) {
			const uint64_t left = target - context.length();
			const uint32_t wanted = left < kReadChunk ? static_cast<uint32_t>(left) : kReadChunk;
			uint32_t got = 0;
			ok = readChunk(*stream, entry.path, _buffer.get(), wanted, got);
			context.update(_buffer.get(), got);
			if (got < wanted)
				break;
		}
		if (ok)
			digest = hexDigest(context);
		else
			warnReadFailure(entry.node, *stream);
	}
	entry.digests[target] = digest;
}

// A recorder that holds the digest from an earlier examination of an
// unchanged file answers it, and the file is not opened; a digest of a file
// on disk is told to the recorder either way.
bool FileDigestCache::digest(const FSNode &node, uint32_t length, int64_t &size, String &md5) {
	watchLengths({length});
	DependencyRecorder *recorder = node.isInArchive() ? nullptr : dependencyRecorder();
	if (recorder && recorder->knownDigest(node.getPath().toString(), length, size, md5))
		return true;
	if (!passDigest(node, length, size, md5))
		return false;
	if (recorder)
		recorder->digestComputed(node.getPath().toString(), length, size, md5);
	return true;
}

bool FileDigestCache::passDigest(const FSNode &node, uint32_t length, int64_t &size, String &md5) {
	Entry &entry = entryOf(node);
	if (!entry.opened && !keepOpen(entry))
		return false;
	const uint64_t covered = coveredBytes(length, entry.size);
	auto known = entry.digests.find(covered);
	if (known == entry.digests.end()) {
		if (entry.held && covered <= entry.heldLength) {
			MD5Context context;
			context.update(entry.held.get(), covered);
			entry.digests[covered] = hexDigest(context);
		} else if (covered < entry.context.length())
			rehash(entry, covered);
		else if (entry.stopped || keepOpen(entry))
			readOn(entry, covered);
		else
			entry.digests[covered] = String();
		known = entry.digests.find(covered);
	}
	if (known->second.empty())
		return false;
	size = entry.size;
	md5 = known->second;
	return true;
}

// From the file's pass while it holds the bytes; afresh once the cache's
// bound has left them out.
bool FileDigestCache::leadingBytes(const FSNode &node, uint32_t length, std::vector<uint8_t> &bytes, int64_t &size) {
	Entry &entry = entryOf(node);
	if (!entry.opened && !keepOpen(entry))
		return false;
	const uint64_t wanted = leadingCount(length, entry.size);
	if (entry.heldLength < wanted && entry.holdsOn() && !entry.stopped && keepOpen(entry))
		readOn(entry, wanted);
	if (entry.heldLength >= wanted || (entry.holdsOn() && entry.stopped && !entry.readError)) {
		const uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(wanted, entry.heldLength));
		bytes.assign(entry.held.get(), entry.held.get() + count);
		size = entry.size;
		return true;
	}
	// A read error, or a file that no longer opens, is not tried again.
	if (entry.holdsOn())
		return false;
	return readPrefix(entry.node, length, bytes, size);
}

} // namespace Common
