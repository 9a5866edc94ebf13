#include "common/archive-volume.h"

#include "common/archive-index.h"
#include "common/cue-sheet.h"
#include "common/dependency-recorder.h"
#include "common/fs-cache.h"
#include "common/fs-observer.h"
#include "common/io-calls.h"
#include "common/libarchive-reader.h"
#include "common/memstream.h"
#include "common/path-at.h"
#include "common/posix-read-stream.h"
#include "common/substream.h"
#include "common/textconsole.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace Common {

namespace {

// The first item that matches, moved to the back of a list kept in order of
// use, the most recent last; null when none matches.
template <class Item, class Match>
const Item *moveToBack(std::vector<Item> &items, Match matches) {
	auto found = std::find_if(items.begin(), items.end(), matches);
	if (found == items.end())
		return nullptr;
	std::rotate(found, found + 1, items.end());
	return &items.back();
}

// Volumes kept open per process, and the kept bytes they may hold together.
const size_t kOpenVolumes = 8;
const int64_t kOpenVolumesKept = 128 << 20;
// Decompressed members kept in temporary files per volume.
const size_t kUnpackedFiles = 2;

const char *const kArchiveSuffixes[] = {".zip", ".7z", ".tar", ".tar.gz", ".tgz", ".tar.bz2", ".tbz2", ".tbz",
	".tar.xz", ".txz", ".tar.zst", ".tzst", ".lha", ".lzh", ".iso", ".cue"};

// Compared in place: every listed file's name is asked about.
bool hasSuffixIgnoringCase(const String &name, const char *suffix) {
	const size_t length = std::strlen(suffix);
	if (name.size() <= length)
		return false;
	const char *end = name.c_str() + name.size() - length;
	for (size_t i = 0; i < length; ++i) {
		if (asciiLower(end[i]) != asciiLower(suffix[i]))
			return false;
	}
	return true;
}

// A stream over bytes shared with the index, which it keeps alive.
class SharedBytesStream : public MemoryReadStream {
public:
	SharedBytesStream(std::shared_ptr<const std::vector<uint8_t>> bytes, int64_t size, std::shared_ptr<const ArchiveVolume> volume)
	    : MemoryReadStream(bytes->data(), static_cast<uint32_t>(size)), _bytes(std::move(bytes)), _volume(std::move(volume)) {}

private:
	std::shared_ptr<const std::vector<uint8_t>> _bytes;
	std::shared_ptr<const ArchiveVolume> _volume;
};

// An unlinked file in the directory: O_TMPFILE where the file system has
// it, else a unique name removed at once.
int unlinkedFileIn(const char *directory) {
	int fd = ::open(directory, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
	if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
		return fd;
	std::string pattern = std::string(directory) + "/tarvex-member-XXXXXX";
	fd = ::mkostemp(pattern.data(), O_CLOEXEC);
	if (fd >= 0)
		::unlink(pattern.c_str());
	return fd;
}

// Creates an unlinked temporary file for decompressed members, in $TMPDIR
// or /tmp; -1 when none can be made.
int createTemporaryFile() {
	const char *directory = std::getenv("TMPDIR");
	if (!directory || !*directory)
		directory = "/tmp";
	int fd = unlinkedFileIn(directory);
	if (fd < 0 && std::strcmp(directory, "/tmp") != 0)
		fd = unlinkedFileIn("/tmp");
	return fd;
}

// The volumes kept open, the most recently used last. `image`: the BIN file
// of a cue sheet's volume, which its key does not cover.
struct OpenVolume {
	String key;
	std::shared_ptr<ArchiveVolume> volume;
	int64_t kept;
	String image;
};

int statFile(const String &path, struct stat &st) {
	const PathAt at(path);
	if (!at.valid()) {
		errno = at.error();
		return -1;
	}
	const int result = Io::statAt(at.dirFd(), at.name(), st, 0);
	Io::recordStat(dependencyRecorder(), path, true, result, st);
	return result;
}

std::atomic<uint64_t> g_membersUnpacked{0};
std::mutex g_volumesMutex;
std::vector<OpenVolume> g_volumes;

// What identifies an unchanged archive file: its location, size and (on
// disk) modification time and inode; a member of another archive by its size
// and the key of the archive holding it. Empty when the file cannot be
// examined, and the volume is then not kept.
String volumeKey(const FSNode &file) {
	String key = file.getPath().toString();
	if (file.isInArchive()) {
		const String outer = volumeKey(file.getArchiveFile());
		return outer.empty() ? outer : key + String::format("|%lld|", static_cast<long long>(file.getFileSize())) + outer;
	}
	struct stat st;
	if (statFile(key, st) != 0)
		return String();
	return key + String::format("|%lld|%lld.%ld|%llu", static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
		st.st_mtim.tv_nsec, static_cast<unsigned long long>(st.st_ino));
}

} // namespace

ArchiveSettings &archiveSettings() {
	static ArchiveSettings settings;
	return settings;
}

bool isArchiveName(const String &name) {
	for (const char *suffix : kArchiveSuffixes)
		if (hasSuffixIgnoringCase(name, suffix))
			return true;
	return false;
}

// A second pass under way: the reader stands before the header of `next`.
struct ArchiveVolume::Pass {
	std::unique_ptr<SeekableReadStream> source;
	std::unique_ptr<LibArchiveReader> reader;
	uint32_t next = 0;
};

// An unlinked temporary file of decompressed members, shared by them.
struct ArchiveVolume::TemporaryFile {
	int fd = -1;
	int64_t used = 0;
	~TemporaryFile() {
		if (fd >= 0)
			::close(fd);
	}
};

// A member decompressed by a second pass: in memory, or at `offset` in an
// unlinked temporary file.
struct ArchiveVolume::Unpacked {
	std::vector<uint8_t> bytes;
	std::shared_ptr<TemporaryFile> file;
	int64_t offset = 0;
	int64_t size = 0;

	// Up to `wanted` bytes from `at`; false on a read error.
	bool read(int64_t at, uint8_t *out, uint32_t wanted, uint32_t &got) const {
		got = 0;
		const int64_t available = std::max<int64_t>(0, std::min<int64_t>(wanted, size - at));
		if (!file) {
			std::memcpy(out, bytes.data() + at, static_cast<size_t>(available));
			got = static_cast<uint32_t>(available);
			return true;
		}
		while (got < available) {
			const ssize_t n = Io::pread(file->fd, out + got, static_cast<size_t>(available - got), offset + at + got);
			if (n <= 0)
				return false;
			got += static_cast<uint32_t>(n);
		}
		return true;
	}
};

// A packed member: its leading bytes from the index, the rest from the
// member decompressed once, on the first read that needs it.
class PackedMemberStream : public SeekableReadStream {
public:
	PackedMemberStream(std::shared_ptr<const ArchiveVolume> volume, uint32_t index)
	    : _volume(std::move(volume)), _index(index), _entry(_volume->entry(index)) {}

	uint32_t read(void *dataPtr, uint32_t dataSize) override {
		uint8_t *out = static_cast<uint8_t *>(dataPtr);
		const int64_t left = _entry.size - _pos;
		if (dataSize > left) {
			dataSize = static_cast<uint32_t>(left > 0 ? left : 0);
			_eos = true;
		}
		const int64_t keptSize = _entry.kept ? static_cast<int64_t>(_entry.kept->size()) : 0;
		uint32_t done = 0;
		if (_pos < keptSize) {
			const uint32_t fromKept = static_cast<uint32_t>(std::min<int64_t>(dataSize, keptSize - _pos));
			std::memcpy(out, _entry.kept->data() + _pos, fromKept);
			done = fromKept;
			_pos += fromKept;
		}
		if (done < dataSize)
			done += readUnpacked(out + done, dataSize - done);
		return done;
	}
	bool eos() const override { return _eos; }
	bool err() const override { return _err; }
	void clearErr() override { _eos = _err = false; }
	int64_t pos() const override { return _pos; }
	int64_t size() const override { return _entry.size; }
	bool seek(int64_t offset, int whence = 0) override {
		int64_t target;
		if (!computeSeekTarget(_pos, _entry.size, offset, whence, target))
			return false;
		_pos = target;
		_eos = false;
		return true;
	}

private:
	uint32_t readUnpacked(uint8_t *out, uint32_t wanted) {
		if (!_unpacked && !_failed) {
			_unpacked = _volume->unpack(_index);
			_failed = !_unpacked;
		}
		uint32_t got = 0;
		if (!_unpacked || !_unpacked->read(_pos, out, wanted, got))
			_err = true;
		_pos += got;
		if (got < wanted)
			_eos = true;
		return got;
	}

	std::shared_ptr<const ArchiveVolume> _volume;
	uint32_t _index;
	const ArchiveIndex::Entry &_entry;
	std::shared_ptr<const ArchiveVolume::Unpacked> _unpacked;
	bool _failed = false;
	int64_t _pos = 0;
	bool _eos = false;
	bool _err = false;
};

ArchiveVolume::ArchiveVolume(const FSNode &file, SourceOpener opener, ArchiveIndex index)
    : _file(file), _location(file.getPath().toString()), _opener(std::move(opener)), _index(std::move(index)) {}

ArchiveVolume::~ArchiveVolume() = default;

FSNode ArchiveVolume::node(uint32_t index, const String &path) const {
	FSNode result;
	result._volume = shared_from_this();
	result._entry = index;
	result._path = Path(_location + "//" + (index == kNoEntry ? path : innerPath(index)));
	return result;
}

SeekableReadStream *ArchiveVolume::openMember(uint32_t index) const {
	const ArchiveIndex::Entry &member = entry(index);
	if (member.directory)
		return nullptr;
	SeekableReadStream *stream = nullptr;
	switch (member.data) {
	case MemberData::kInPlace:
		if (member.size == 0) {
			static const uint8_t kNothing = 0;
			stream = new MemoryReadStream(&kNothing, 0);
		} else {
			stream = _opener(member.offset, member.size);
		}
		break;
	case MemberData::kKept:
		stream = new SharedBytesStream(member.kept, member.size, shared_from_this());
		break;
	case MemberData::kPacked:
		stream = new PackedMemberStream(shared_from_this(), index);
		break;
	}
	if (stream) {
		if (FSObserver *observer = fsObserver())
			observer->opened(_location + "//" + innerPath(index));
	}
	return stream;
}

// Decompressed members go to memory while the volume's memory bound
// allows, else to an unlinked temporary file.
bool ArchiveVolume::readUnpacked(LibArchiveReader &reader, int64_t size, int64_t &memoryLeft, std::shared_ptr<TemporaryFile> &file,
	Unpacked &unpacked, String &failure) {
	const bool inMemory = size <= memoryLeft;
	if (!inMemory && !file) {
		file = std::make_shared<TemporaryFile>();
		if ((file->fd = createTemporaryFile()) < 0) {
			failure = String::format("no temporary file: %s", std::strerror(errno));
			file.reset();
			return false;
		}
	}
	if (inMemory) {
		unpacked.bytes.resize(static_cast<size_t>(size));
	} else {
		unpacked.file = file;
		unpacked.offset = file->used;
	}
	std::vector<uint8_t> block(inMemory ? 0 : 256 * 1024);
	while (unpacked.size < size) {
		const int64_t wanted = inMemory ? size - unpacked.size : std::min<int64_t>(size - unpacked.size, static_cast<int64_t>(block.size()));
		uint8_t *into = inMemory ? unpacked.bytes.data() + unpacked.size : block.data();
		const int64_t got = reader.readData(into, static_cast<size_t>(wanted));
		if (got < 0) {
			failure = reader.errorString();
			return false;
		}
		if (got == 0)
			break;
		if (!inMemory && !writeAllAt(file->fd, into, got, unpacked.offset + unpacked.size)) {
			failure = String::format("cannot write a temporary file: %s", std::strerror(errno));
			return false;
		}
		unpacked.size += got;
	}
	if (inMemory) {
		unpacked.bytes.resize(static_cast<size_t>(unpacked.size));
		memoryLeft -= unpacked.size;
	} else {
		file->used += unpacked.size;
	}
	return true;
}

// A second pass through the archive. Of a solid archive (where reaching a
// member means decompressing all before it) one pass decompresses every
// packed member; otherwise a pass reaches just the member asked for, and the
// members decompressed last are kept for the streams opened after.
std::shared_ptr<const ArchiveVolume::Unpacked> ArchiveVolume::unpack(uint32_t index) const {
	std::lock_guard<std::mutex> lock(_mutex);
	const String location = _location + "//" + innerPath(index);
	if (_index.solid()) {
		if (!_solidPassDone)
			unpackEverything();
		if (!_solidUnpacked[index])
			warnUnreadableFile(Path(location), _solidFailure);
		return _solidUnpacked[index];
	}
	if (const auto *found = moveToBack(_unpacked, [index](const auto &kept) { return kept.first == index; }))
		return found->second;
	String failure;
	auto unpacked = std::make_shared<Unpacked>();
	int64_t memoryLeft = archiveSettings().memoryBound;
	std::shared_ptr<TemporaryFile> file;
	if (!reachMember(entry(index).ordinal, failure) || !readUnpacked(*_pass->reader, entry(index).size, memoryLeft, file, *unpacked, failure)) {
		_pass.reset();
		warnUnreadableFile(Path(location), failure.empty() ? String("the archive ends early") : failure);
		return nullptr;
	}
	_unpacked.emplace_back(index, unpacked);
	trimUnpacked();
	return unpacked;
}

// Members asked for in archive order are reached by one pass, which goes on
// from where it stopped; one before it starts a new pass.
bool ArchiveVolume::reachMember(uint32_t ordinal, String &failure) const {
	if (!_pass || _pass->next > ordinal) {
		_pass.reset(new Pass());
		_pass->source.reset(openSource());
		if (!_pass->source) {
			failure = "cannot be opened again";
			return false;
		}
		_pass->reader.reset(new LibArchiveReader(*_pass->source));
		++g_membersUnpacked;
		if (!_pass->reader->open(failure, _file.getName()))
			return false;
	}
	LibArchiveReader::Header header;
	for (; _pass->next <= ordinal; ++_pass->next)
		if (!_pass->reader->next(header, failure))
			return false;
	return true;
}

void ArchiveVolume::unpackEverything() const {
	_solidPassDone = true;
	_solidUnpacked.assign(entryCount(), nullptr);
	std::unordered_map<uint32_t, std::vector<uint32_t>> byOrdinal;
	uint32_t lastOrdinal = 0;
	for (uint32_t i = 0; i < entryCount(); ++i) {
		if (entry(i).data == MemberData::kPacked) {
			byOrdinal[entry(i).ordinal].push_back(i);
			lastOrdinal = std::max(lastOrdinal, entry(i).ordinal);
		}
	}
	std::unique_ptr<SeekableReadStream> source(openSource());
	if (!source) {
		_solidFailure = "cannot be opened again";
		return;
	}
	++g_membersUnpacked;
	LibArchiveReader reader(*source);
	LibArchiveReader::Header header;
	int64_t memoryLeft = archiveSettings().memoryBound;
	std::shared_ptr<TemporaryFile> file;
	if (!reader.open(_solidFailure, _file.getName()))
		return;
	for (uint32_t ordinal = 0; ordinal <= lastOrdinal; ++ordinal) {
		if (!reader.next(header, _solidFailure)) {
			if (_solidFailure.empty())
				_solidFailure = "the archive ends early";
			return;
		}
		auto members = byOrdinal.find(ordinal);
		if (members == byOrdinal.end())
			continue;
		auto unpacked = std::make_shared<Unpacked>();
		if (!readUnpacked(reader, entry(members->second.front()).size, memoryLeft, file, *unpacked, _solidFailure))
			return;
		for (uint32_t member : members->second)
			_solidUnpacked[member] = unpacked;
	}
}

bool ArchiveVolume::writeAllAt(int fd, const uint8_t *data, int64_t size, int64_t offset) {
	while (size > 0) {
		const ssize_t n = ::pwrite(fd, data, static_cast<size_t>(size), offset);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return false;
		data += n;
		size -= n;
		offset += n;
	}
	return true;
}

// Drops the oldest decompressed members past the memory bound and the
// number of temporary files.
void ArchiveVolume::trimUnpacked() const {
	int64_t inMemory = 0;
	size_t files = 0;
	for (size_t i = _unpacked.size(); i-- > 0;) {
		const Unpacked &unpacked = *_unpacked[i].second;
		const bool keep = unpacked.file ? ++files <= kUnpackedFiles : (inMemory += unpacked.size) <= archiveSettings().memoryBound;
		if (!keep)
			_unpacked.erase(_unpacked.begin() + i);
	}
}

namespace {

// The volume kept open under `key`, made the most recently used; null when
// there is none. A recorder learns of the BIN file a reused cue sheet's
// volume reads, as it would have had the volume been read again.
std::shared_ptr<ArchiveVolume> findOpenVolume(const String &key) {
	String image;
	std::shared_ptr<ArchiveVolume> volume;
	{
		std::lock_guard<std::mutex> lock(g_volumesMutex);
		const OpenVolume *found = moveToBack(g_volumes, [&key](const OpenVolume &open) { return open.key == key; });
		if (!found)
			return nullptr;
		volume = found->volume;
		image = found->image;
	}
	struct stat st;
	if (!image.empty() && dependencyRecorder())
		statFile(image, st);
	return volume;
}

// Keeps the volume open, forgetting the least recently used ones past the
// bounds (the newest always stays).
void keepVolumeOpen(const String &key, const std::shared_ptr<ArchiveVolume> &volume, const String &image) {
	std::lock_guard<std::mutex> lock(g_volumesMutex);
	int64_t kept = 0;
	for (uint32_t i = 0; i < volume->entryCount(); ++i) {
		const ArchiveIndex::Entry &entry = volume->entry(i);
		kept += entry.data != MemberData::kInPlace && entry.kept ? static_cast<int64_t>(entry.kept->size()) : 0;
	}
	g_volumes.push_back({key, volume, kept, image});
	int64_t total = 0;
	for (size_t i = g_volumes.size(); i-- > 0;) {
		total += g_volumes[i].kept;
		if (g_volumes.size() - i > kOpenVolumes || total > kOpenVolumesKept) {
			g_volumes.erase(g_volumes.begin(), g_volumes.begin() + i + 1);
			break;
		}
	}
	if (g_volumes.empty())
		g_volumes.push_back({key, volume, kept, image});
}

// A new stream over the bytes the archive reader reads: a cue sheet's data
// track (its BIN file's path into `image`, when given), or the file itself.
// The index pass reads a file on disk unbuffered (`forIndex`): the library
// keeps its own buffer, and asks for what it needs between its seeks.
SeekableReadStream *openArchiveBytes(const FSNode &file, bool cue, bool forIndex, String &why, String *image = nullptr) {
	if (cue)
		return openCueImage(file, why, image);
	if (forIndex && !file.isInArchive())
		return PosixReadStream::open(file.getPath().toString(), PosixReadStream::kUnbuffered, &why);
	return file.createReadStream();
}

struct ExaminedLocation {
	String location;
	bool named = false;
};

ExaminedLocation &examinedLocation() {
	static ExaminedLocation examined;
	return examined;
}

bool insideWarningsWanted(const FSNode &file) {
	const ExaminedLocation &examined = examinedLocation();
	return examined.location.empty() || examined.named || examined.location == file.getPath().toString() + "//";
}

// Whether the path names a regular file on disk; false with the system's
// reason in `failure` when it could not be examined, though it may name one.
bool isRegularFileOnDisk(const FSNode &node, String &failure) {
	if (FSObserver *observer = fsObserver())
		observer->statted(node.getPath().toString());
	struct stat st;
	const int error = statFile(node.getPath().toString(), st) != 0 ? errno : 0;
	if (error == 0)
		return S_ISREG(st.st_mode);
	if (!Io::namesNothing(error))
		failure = std::strerror(error);
	return false;
}

} // namespace

FSNode openArchive(const FSNode &file, String &failure) {
	failure.clear();
	// A file on disk said to be none is asked again, for the system's reason.
	if (!file.isRegularFile() && (file.isInArchive() || !isRegularFileOnDisk(file, failure))) {
		if (failure.empty())
			failure = "not a regular file";
		return FSNode();
	}
	const String key = volumeKey(file);
	if (!key.empty()) {
		if (std::shared_ptr<ArchiveVolume> open = findOpenVolume(key))
			return open->node(0);
	}
	// A cue sheet's image is the user data of its first data track, in the
	// BIN file it names.
	const bool cue = hasSuffixIgnoringCase(file.getName(), ".cue");
	// A file on disk is read through a window of its own, so that the
	// stream's buffer never reads past the member.
	ArchiveVolume::SourceOpener opener = [file, cue](int64_t begin, int64_t length) -> SeekableReadStream * {
		String ignored;
		SeekableReadStream *whole = openArchiveBytes(file, cue, false, ignored);
		if (!whole || (begin == 0 && length < 0))
			return whole;
		if (auto *onDisk = dynamic_cast<PosixReadStream *>(whole)) {
			onDisk->restrictTo(begin, length);
			return onDisk;
		}
		return new SeekableSubReadStream(whole, begin, begin + length, SeekableSubReadStream::YES);
	};
	// The few bytes read to confirm that a member lies in place come from a
	// second stream, so that the index pass's stream is not moved.
	String image;
	std::unique_ptr<SeekableReadStream> source(openArchiveBytes(file, cue, true, failure, &image));
	std::unique_ptr<SeekableReadStream> direct(source ? openArchiveBytes(file, cue, true, failure) : nullptr);
	if (!source || !direct) {
		if (failure.empty())
			failure = "cannot be opened";
		return FSNode();
	}
	ArchiveIndex index;
	if (!index.build(*source, *direct, file.getName(), archiveSettings().limits, failure))
		return FSNode();
	if (insideWarningsWanted(file)) {
		for (const String &text : index.warnings())
			warning("%s", text.c_str());
	}
	auto volume = std::make_shared<ArchiveVolume>(file, opener, std::move(index));
	if (!key.empty())
		keepVolumeOpen(key, volume, file.isInArchive() ? String() : image);
	return volume->node(0);
}

void setExaminedLocation(const String &location, bool named) {
	examinedLocation() = ExaminedLocation{location, named};
}

uint64_t archiveMembersUnpacked() {
	return g_membersUnpacked;
}

void closeArchiveVolumes() {
	std::lock_guard<std::mutex> lock(g_volumesMutex);
	g_volumes.clear();
}

Array<String> splitLocation(const String &location) {
	Array<String> parts;
	size_t start = 0;
	for (;;) {
		const size_t separator = location.std().find("//", start);
		if (separator == std::string::npos) {
			parts.push_back(location.substr(start));
			return parts;
		}
		parts.push_back(location.substr(start, separator - start));
		start = separator + 2;
	}
}

FSNode nodeAtLocation(const String &location, String &failure) {
	failure.clear();
	const Array<String> parts = splitLocation(location);
	FSNode node(parts[0]);
	// A "//" after anything but a file is an ordinary separator.
	if (parts.size() > 1 && !isRegularFileOnDisk(node, failure)) {
		if (!failure.empty())
			return FSNode();
		node = FSNode(location);
	}
	if (!node.isInArchive() && node.getPath().toString() == location) {
		if (!node.exists())
			failure = "not found";
		return node;
	}
	for (uint32_t i = 1; i < parts.size(); ++i) {
		const FSNode top = openArchive(node, failure);
		if (!top.exists())
			return FSNode();
		String inner = parts[i];
		while (!inner.empty() && inner.lastChar() == '/')
			inner.deleteLastChar();
		node = inner.empty() ? top : top.getChild(inner);
		if (!node.exists()) {
			failure = String::format("no '%s' in '%s'", inner.c_str(), top.getName().c_str());
			return node;
		}
	}
	return node;
}

// The second kind of FSNode, answered from the archive's index.

bool FSNode::archiveExists() const {
	return _entry != ArchiveVolume::kNoEntry;
}

bool FSNode::archiveIsFile() const {
	return _entry != ArchiveVolume::kNoEntry && !_volume->entry(_entry).directory;
}

int64_t FSNode::archiveFileSize() const {
	return archiveIsFile() ? _volume->entry(_entry).size : -1;
}

SeekableReadStream *FSNode::archiveStream() const {
	return archiveIsFile() ? _volume->openMember(_entry) : nullptr;
}

FSNode FSNode::archiveChild(const String &name) const {
	if (_entry == ArchiveVolume::kNoEntry)
		return _volume->node(ArchiveVolume::kNoEntry, getPathInArchive() + "/" + name);
	const uint32_t found = name.contains('/') ? _volume->find(getPathInArchive() + "/" + name) : _volume->child(_entry, name);
	String inner = getPathInArchive();
	return _volume->node(found, inner.empty() ? name : inner + "/" + name);
}

bool FSNode::archiveChildren(FSList &fslist, ListMode mode, bool hidden) const {
	if (_entry == ArchiveVolume::kNoEntry || !_volume->entry(_entry).directory)
		return false;
	const String prefix = _entry == 0 ? _path.toString() : _path.toString() + "/";
	FSList result;
	for (uint32_t index : _volume->entry(_entry).children) {
		const ArchiveIndex::Entry &child = _volume->entry(index);
		if (!hidden && child.name.size() && child.name[0] == '.')
			continue;
		if (!(mode & (child.directory ? kListDirectoriesOnly : kListFilesOnly)))
			continue;
		FSNode node;
		node._volume = _volume;
		node._entry = index;
		node._path = Path(prefix + child.name);
		result.push_back(std::move(node));
	}
	fslist = std::move(result);
	return true;
}

FSNode FSNode::archiveParent() const {
	if (_entry == 0)
		return _volume->archiveFile().getParent();
	if (_entry != ArchiveVolume::kNoEntry)
		return _volume->node(_volume->entry(_entry).parent);
	const String inner = getPathInArchive();
	const size_t slash = inner.std().rfind('/');
	const String parent = slash == std::string::npos ? String() : inner.substr(0, slash);
	const uint32_t found = _volume->find(parent);
	return _volume->node(found, parent);
}

FSNode FSNode::getArchiveFile() const {
	return _volume ? _volume->archiveFile() : FSNode();
}

String FSNode::getPathInArchive() const {
	if (!_volume)
		return String();
	const String path = _path.toString();
	return path.substr(_volume->location().size() + 2);
}

} // namespace Common
