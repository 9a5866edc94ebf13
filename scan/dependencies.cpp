/*
 * Records what an examination of a directory touched on disk, packs that record into a short byte
 * string, and later replays it against the tree to judge whether the result still stands. While a
 * DependencySet is installed, each callback goes through note(), which keeps one record per path
 * and link mode and marks disagreement between two sightings. finish() must run before keepable()
 * can be true, as it stats the opened files again; encode() and encodeDigests() then turn the
 * records into bytes through Writer. On a later run checkDependencies() decodes those bytes with
 * Reader and hands each entry to a Checker, while reuseDigests() loads old digests that
 * knownDigest() verifies when first asked. Writer and Reader must change together, since each
 * field is coded against the one written before it.
 */
#include "scan/dependencies.h"

#include "common/descriptor-cache.h"
#include "common/fs-cache.h"
#include "common/io-calls.h"
#include "common/path-at.h"
#include "scan/file-system-kind.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <tuple>

namespace Scan {

namespace {

// The first byte of each encoding. The decoders refuse other values, so a change of layout needs a
// new number here, or old bytes would be read wrongly.
const uint8_t kDependenciesFormat = 1;
const uint8_t kDigestsFormat = 1;
const int64_t kWholeSecondGranularityNs = 2'000'000'000;

// Appends varints (seven bits a byte, low first) and the rest of the
// compact form.
class Writer {
public:
	Writer() { _out.reserve(256); }

	void byte(uint8_t value) { _out.push_back(static_cast<char>(value)); }
	void varint(uint64_t value) {
		// The high bit says that more bytes follow. 300 (0x12c) gives 0xac, the low seven bits
		// with the high bit set, then 300 >> 7 = 2 as 0x02.
		while (value >= 0x80) {
			byte(static_cast<uint8_t>(value | 0x80));
			value >>= 7;
		}
		byte(static_cast<uint8_t>(value));
	}
	// Small differences either way stay small.
	void signedVarint(int64_t value) { varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63)); }
	void bytes(const uint8_t *data, size_t size) { _out.append(reinterpret_cast<const char *>(data), size); }

	// The path as the part it shares with the one before and the rest; the
	// path must live until the next one is written.
	void path(std::string_view path) {
		// After "sub/a", the path "sub/b" is written as shared 4, rest 1 and the single byte "b".
		// This pays off when paths come sorted, so callers sort first.
		size_t shared = 0;
		while (shared < path.size() && shared < _previousPath.size() && path[shared] == _previousPath[shared])
			++shared;
		varint(shared);
		varint(path.size() - shared);
		_out.append(path.substr(shared));
		_previousPath = path;
	}

	// Inode and modification time as differences from the path before:
	// the files of one directory are often made together.
	void status(const FileStatus &status) {
		varint(status.mode);
		// Differences are taken from the last status written, not from the last path: a missing
		// path has no status and leaves _previous alone. The first one is measured against zeros,
		// as in Reader.
		signedVarint(difference(status.inode, _previous.inode));
		varint(static_cast<uint64_t>(status.size));
		signedVarint(difference(status.mtimeNs, _previous.mtimeNs));
		// Measured from this file's own modification time, as the two are often equal or close,
		// which makes this a single byte or a few.
		signedVarint(difference(status.ctimeNs, status.mtimeNs));
		_previous = status;
	}

	std::string take() { return std::move(_out); }

private:
	// Wraps around rather than overflows.
	template <typename Number>
	static int64_t difference(Number a, Number b) {
		// Unsigned subtraction is defined for all values, and Reader adds the difference back with
		// the same wrap, so even extreme inodes and times come back exactly.
		return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
	}

	std::string _out;
	// A view, not a copy: a path built in a temporary would dangle by the next call to path().
	std::string_view _previousPath;
	FileStatus _previous;
};

void writeDependency(Writer &out, const Dependency &dependency, std::string_view path) {
	// The kind takes the two low bits and the link flag the third: a directory listed through a
	// link is 2 | 4 = 6. decodeDependencies refuses a head with higher bits set.
	out.byte(static_cast<uint8_t>(static_cast<uint8_t>(dependency.kind) | (dependency.followLinks ? 4 : 0)));
	out.path(path);
	if (dependency.kind != Dependency::Kind::kMissing)
		out.status(dependency.status);
	if (dependency.kind == Dependency::Kind::kListed)
		out.bytes(dependency.entries.data(), dependency.entries.size());
}

// Reads what Writer wrote; every read fails past the end or on a varint
// longer than ten bytes, and stays failed.
class Reader {
public:
	explicit Reader(std::string_view in) : _in(in) {}

	bool ok() const { return _ok; }
	bool atEnd() const { return _at == _in.size(); }
	size_t left() const { return _in.size() - _at; }

	// Past the end this gives 0, which has no continuation bit, so varint() stops at once. The
	// value returned then means nothing; callers must look at ok().
	uint8_t byte() {
		if (_at >= _in.size()) {
			_ok = false;
			return 0;
		}
		return static_cast<uint8_t>(_in[_at++]);
	}
	uint64_t varint() {
		uint64_t value = 0;
		// Shifts run from 0 to 63, ten bytes, enough for 64 bits. An eleventh byte is not read: if
		// the tenth still asks for more, the read fails.
		for (int shift = 0; shift < 70 && _ok; shift += 7) {
			const uint8_t next = byte();
			value |= static_cast<uint64_t>(next & 0x7f) << shift;
			if (!(next & 0x80))
				return value;
		}
		_ok = false;
		return 0;
	}
	int64_t signedVarint() {
		const uint64_t value = varint();
		// Undoes the zigzag form, in which 0, -1, 1, -2 are stored as 0, 1, 2, 3. For 3: 3 >> 1 is
		// 1, the low bit turns the mask into all ones, and 1 with all bits flipped is -2.
		return static_cast<int64_t>((value >> 1) ^ (~(value & 1) + 1));
	}
	bool bytes(uint8_t *out, size_t size) {
		// Compares with what is left instead of adding to _at, so a huge size cannot wrap past the
		// test.
		if (!_ok || left() < size)
			return _ok = false;
		std::memcpy(out, _in.data() + _at, size);
		_at += size;
		return true;
	}

	bool path(std::string &path) {
		const uint64_t shared = varint();
		const uint64_t rest = varint();
		// Both lengths come from the input and are checked before use: the shared part must exist
		// in the previous path, and the rest must lie within the bytes left.
		if (!_ok || shared > _previousPath.size() || rest > left())
			return _ok = false;
		path.assign(_previousPath, 0, shared);
		path.append(_in.data() + _at, rest);
		_at += rest;
		// Kept as a copy, unlike in Writer, because the caller owns `path` and may move or change
		// it before the next read.
		_previousPath = path;
		return true;
	}

	bool status(FileStatus &status) {
		status.mode = static_cast<uint32_t>(varint());
		status.inode = _previous.inode + static_cast<uint64_t>(signedVarint());
		status.size = static_cast<int64_t>(varint());
		// Added as unsigned to mirror Writer's difference(). The order of these reads is the order
		// of the writes; the change time needs the modification time decoded just above it.
		status.mtimeNs = static_cast<int64_t>(static_cast<uint64_t>(_previous.mtimeNs) + static_cast<uint64_t>(signedVarint()));
		status.ctimeNs = static_cast<int64_t>(static_cast<uint64_t>(status.mtimeNs) + static_cast<uint64_t>(signedVarint()));
		_previous = status;
		return _ok;
	}

private:
	std::string_view _in;
	size_t _at = 0;
	bool _ok = true;
	std::string _previousPath;
	FileStatus _previous;
};

int64_t nanoseconds(const struct timespec &time) {
	return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The coarse clock does not run ahead of the stamps the kernel gives files. With a finer clock, a
// file written just after the start could carry a time before it and look older than it is.
int64_t coarseNow() {
	struct timespec now;
	clock_gettime(CLOCK_REALTIME_COARSE, &now);
	return nanoseconds(now);
}

// What a set's paths are relative to: the examined directory on disk, or
// for a location inside an archive the directory holding the archive file
// (so that it, and a cue sheet's BIN file beside it, have short names).
std::string recordBase(const std::string &location) {
	// "//" parts the archive file from the place inside it. "/games/sky.zip//disc" gives "/games",
	// "/sky.zip//disc" gives "/", and a location without "//" is its own base.
	const size_t separator = location.find("//");
	if (separator == std::string::npos)
		return location;
	// For a separator at 0 the subtraction wraps to npos, and the search result is then ignored by
	// the test for 0 below.
	const size_t slash = location.rfind('/', separator - 1);
	if (slash == std::string::npos || separator == 0)
		return location.substr(0, separator);
	return slash == 0 ? std::string("/") : location.substr(0, slash);
}

// The inverse of DependencySet::relative(): an empty name is the base itself, an absolute one
// stays as it is, and the base "/" gets no second slash.
std::string joinPath(const std::string &base, const std::string &relative) {
	if (relative.empty() || relative[0] == '/')
		return relative.empty() ? base : relative;
	return base == "/" ? "/" + relative : base + "/" + relative;
}

bool sameFile(const FileStatus &kept, const FileStatus &now, bool stableInodes) {
	return kept.mode == now.mode && kept.size == now.size && kept.mtimeNs == now.mtimeNs && kept.ctimeNs == now.ctimeNs &&
	       (!stableInodes || kept.inode == now.inode);
}

// Whether a change made since `examinedAtNs` could have left the times as
// they are.
bool racilyClean(const FileStatus &status, const FileSystemKind &kind, int64_t examinedAtNs) {
	int64_t granularity = kind.timestampGranularityNs;
	// Both times must be whole: a tool can set a modification time to a whole second, but the
	// change time comes from the file system and shows its real resolution.
	if (status.mtimeNs % 1'000'000'000 == 0 && status.ctimeNs % 1'000'000'000 == 0)
		granularity = std::max(granularity, kWholeSecondGranularityNs);
	// With a start at 100 s and a granularity of 2 s the limit is 98 s: a file stamped 98 s is
	// racy, one stamped 97 s is not. Equality counts as racy, since a later write could get the
	// same stamp.
	const int64_t trusted = examinedAtNs - granularity;
	return status.mtimeNs >= trusted || status.ctimeNs >= trusted;
}

std::string hexOf(const std::array<uint8_t, 16> &md5) {
	static const char kDigits[] = "0123456789abcdef";
	std::string text(32, '0');
	for (size_t i = 0; i < md5.size(); ++i) {
		text[2 * i] = kDigits[md5[i] >> 4];
		text[2 * i + 1] = kDigits[md5[i] & 15];
	}
	return text;
}

// Accepts 32 lower-case digits and nothing else, the form hexOf() makes. On failure `md5` may be
// partly written, so the caller must drop it.
bool md5Of(const Common::String &hex, std::array<uint8_t, 16> &md5) {
	if (hex.size() != 32)
		return false;
	for (size_t i = 0; i < 32; ++i) {
		const char c = hex[i];
		const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
		if (value < 0)
			return false;
		// The even digit overwrites the whole byte and the odd one is or-ed in: "a7" makes 0xa0,
		// then 0xa7. No clearing beforehand is needed.
		md5[i / 2] = static_cast<uint8_t>(i % 2 ? md5[i / 2] | value : value << 4);
	}
	return true;
}

// A stat of a path as the file layer makes it inside a detection scope:
// relative to the descriptor it holds of the path's directory, else by path.
int statNow(const std::string &path, struct stat &st) {
	const Common::String text(path);
	const char *name = nullptr;
	Common::FSCache *cache = Common::installedFSCache();
	Common::DescriptorCache *descriptors = cache ? cache->descriptors() : nullptr;
	if (const int dirFd = descriptors ? descriptors->directoryOf(text, name) : -1; dirFd >= 0)
		return Common::Io::statAt(dirFd, name, st, 0);
	const Common::PathAt at(text);
	if (!at.valid()) {
		// Callers tell a missing path from other failures by errno, so a path that could not be
		// resolved must report its error the same way as a failed stat.
		errno = at.error();
		return -1;
	}
	return Common::Io::statAt(at.dirFd(), at.name(), st, 0);
}

// The link flag breaks ties, as one path can be recorded both ways. encode() sorts by the same
// rule, so both encoders lay out a set alike.
bool dependencyOrder(const Dependency &a, const Dependency &b) {
	return std::tie(a.path, a.followLinks) < std::tie(b.path, b.followLinks);
}

} // namespace

FileStatus fileStatusOf(const struct stat &st) {
	FileStatus status;
	status.mode = st.st_mode;
	status.inode = st.st_ino;
	status.size = st.st_size;
	status.mtimeNs = nanoseconds(st.st_mtim);
	status.ctimeNs = nanoseconds(st.st_ctim);
	return status;
}

std::string encodeDependencies(std::vector<Dependency> dependencies) {
	// The vector is a copy for sorting, and it outlives the Writer, which holds a view of the path
	// written last.
	std::sort(dependencies.begin(), dependencies.end(), dependencyOrder);
	Writer out;
	out.byte(kDependenciesFormat);
	out.varint(dependencies.size());
	for (const Dependency &dependency : dependencies)
		writeDependency(out, dependency, dependency.path);
	return out.take();
}

bool decodeDependencies(std::string_view encoded, std::vector<Dependency> &dependencies) {
	Reader in(encoded);
	if (in.byte() != kDependenciesFormat)
		return false;
	const uint64_t count = in.varint();
	// Each takes three bytes at least.
	if (!in.ok() || count > in.left() / 3)
		return false;
	// Allocated after the count was held against the input's length, so a short input cannot ask
	// for a huge vector.
	std::vector<Dependency> decoded(count);
	for (Dependency &dependency : decoded) {
		const uint8_t head = in.byte();
		// Refuses unknown bits and the kind value 3, so the cast below yields one of the three
		// declared kinds.
		if ((head & ~7) || (head & 3) > static_cast<uint8_t>(Dependency::Kind::kListed))
			return false;
		dependency.kind = static_cast<Dependency::Kind>(head & 3);
		dependency.followLinks = head & 4;
		if (!in.path(dependency.path))
			return false;
		if (dependency.kind != Dependency::Kind::kMissing && !in.status(dependency.status))
			return false;
		if (dependency.kind == Dependency::Kind::kListed && !in.bytes(dependency.entries.data(), dependency.entries.size()))
			return false;
	}
	// Bytes left over mean that this is not an encoding made here, even if all the entries could
	// be read.
	if (!in.ok() || !in.atEnd())
		return false;
	// The caller's vector is replaced at this point alone; on each failure above it keeps its old
	// contents.
	dependencies = std::move(decoded);
	return true;
}

// The clock is read before the set is installed, so whatever the set hears of was examined at or
// after that time. The former recorder has to be fetched before this one takes its place.
DependencySet::DependencySet(const std::string &directory)
    : _base(recordBase(directory)), _examinedAtNs(coarseNow()), _previous(Common::dependencyRecorder()) {
	_recorded.reserve(8);
	Common::setDependencyRecorder(this);
}

// Puts back the recorder found at construction, so nested sets must go in the reverse order of
// their making and on the same thread.
DependencySet::~DependencySet() {
	Common::setDependencyRecorder(_previous);
}

// The result is a view into `path` and lives no longer than it. With base "/games", "/games/sub/y"
// becomes "sub/y"; "/games2/y" stays whole, because the character after the base must be a slash.
std::string_view DependencySet::relative(std::string_view path) const {
	if (path == _base)
		return std::string_view();
	if (_base == "/")
		return path.substr(1);
	if (path.size() > _base.size() && path[_base.size()] == '/' && path.compare(0, _base.size(), _base) == 0)
		return path.substr(_base.size() + 1);
	return path;
}

// A path met twice must have looked the same both times: else it changed
// while the directory was examined.
std::string DependencySet::indexKey(const std::string &path, bool followLinks) {
	std::string key = path;
	// One path can have two records: a stat of a link and a stat of its target rightly differ, and
	// must not be taken for a change.
	key.push_back(followLinks ? '\1' : '\0');
	return key;
}

// Most examinations meet a few paths: they are looked for one by one, and
// through a map once there are many.
size_t DependencySet::findRecord(const std::string &path, bool followLinks) const {
	// An empty map means that the records are still few, not that there are none.
	if (_index.empty()) {
		for (size_t i = 0; i < _recorded.size(); ++i) {
			if (_recorded[i].dependency.followLinks == followLinks && _recorded[i].path == path)
				return i;
		}
		return kNone;
	}
	const auto found = _index.find(indexKey(path, followLinks));
	return found == _index.end() ? kNone : found->second;
}

void DependencySet::indexRecords() {
	// Called after each new record. The 32nd puts all records so far into the map, and from the
	// 33rd on each is added alone; a skipped call would leave a record that findRecord() cannot
	// find.
	if (_recorded.size() < kLinearRecords)
		return;
	if (_index.empty()) {
		for (size_t i = 0; i < _recorded.size(); ++i)
			_index.emplace(indexKey(_recorded[i].path, _recorded[i].dependency.followLinks), i);
		return;
	}
	const Recorded &last = _recorded.back();
	_index.emplace(indexKey(last.path, last.dependency.followLinks), _recorded.size() - 1);
}

// Finds or makes the record of a path and compares a second sighting with the first. The reference
// returned points into a vector, so it must be used before the next call, which may move the
// records.
DependencySet::Recorded &DependencySet::note(const Common::String &path, bool followLinks, Dependency::Kind kind,
                                             const struct stat *status) {
	// A relative path depends on the working directory, which a later check may not share. It is
	// still recorded, but the set is no longer keepable.
	if (path.empty() || path[0] != '/')
		_unplaced = true;
	const size_t at = findRecord(path.std(), followLinks);
	if (at == kNone) {
		Recorded fresh;
		// The full path is kept beside the dependency, whose own path stays empty; encode()
		// supplies the relative name when it writes.
		fresh.path = path.std();
		fresh.dependency.kind = kind;
		fresh.dependency.followLinks = followLinks;
		if (status)
			fresh.dependency.status = fileStatusOf(*status);
		_recorded.push_back(std::move(fresh));
		indexRecords();
		return _recorded.back();
	}
	Recorded &known = _recorded[at];
	const bool wasMissing = known.dependency.kind == Dependency::Kind::kMissing;
	// Changed if one sighting found the path and the other did not, or if both did with different
	// stat data. The first sighting's status stays in the record, and the flag is not cleared
	// again.
	if (wasMissing != !status || (status && !(known.dependency.status == fileStatusOf(*status))))
		known.changed = _changed = true;
	// A found path may become a listed one, which holds more, but a later plain stat does not turn
	// it back. A path first seen missing has no status to go with a listing and is already marked
	// changed.
	if (kind == Dependency::Kind::kListed && !wasMissing)
		known.dependency.kind = kind;
	return known;
}

void DependencySet::directoryListed(const Common::String &path, bool followLinks, const struct stat &status,
                                    const Common::EntriesDigest &entries) {
	Recorded &listed = note(path, followLinks, Dependency::Kind::kListed, &status);
	std::array<uint8_t, Common::EntriesDigest::kSize> names;
	entries.bytes(names.data());
	// A directory is read once in a scope; a second reading that differs
	// saw it change.
	if (listed.listed && listed.dependency.entries != names)
		listed.changed = _changed = true;
	listed.dependency.entries = names;
	listed.listed = true;
}

void DependencySet::pathExamined(const Common::String &path, bool followLinks, const struct stat *status) {
	note(path, followLinks, status ? Dependency::Kind::kFound : Dependency::Kind::kMissing, status);
}

void DependencySet::fileOpened(const Common::String &path, const struct stat &status) {
	// Recorded as following links, so it shares its record with a stat that followed them. The
	// mark makes finish() look at the file again.
	note(path, true, Dependency::Kind::kFound, &status).opened = true;
}

// The size is the file's, which its stat data hold.
void DependencySet::digestComputed(const Common::String &path, uint32_t length, int64_t, const Common::String &md5) {
	Md5 bytes;
	if (!md5Of(md5, bytes))
		return;
	// The map holds positions in _digests, which stay right as that vector grows. A path seen
	// before yields its old position, a new one the slot appended next.
	const auto [at, inserted] = _digestIndex.try_emplace(path.std(), _digests.size());
	if (inserted)
		_digests.emplace_back(path.std(), std::vector<std::pair<uint32_t, Md5>>());
	std::vector<std::pair<uint32_t, Md5>> &digests = _digests[at->second].second;
	// One file may have digests over several lengths. The first for a length stays, so a repeated
	// call adds nothing.
	for (const auto &known : digests) {
		if (known.first == length)
			return;
	}
	digests.emplace_back(length, bytes);
}

void DependencySet::callFailed(int) {
	_failed = true;
}

void DependencySet::reuseDigests(std::string_view encoded, int64_t examinedAtNs) {
	// Old seeds go first and new ones are put in place at the very end, so malformed input leaves
	// none rather than some.
	_seeds.clear();
	Reader in(encoded);
	if (in.byte() != kDigestsFormat)
		return;
	const uint64_t files = in.varint();
	std::unordered_map<std::string, Seed> seeds;
	for (uint64_t i = 0; i < files && in.ok(); ++i) {
		std::string path;
		Seed seed;
		if (!in.path(path) || !in.status(seed.status))
			return;
		const uint64_t count = in.varint();
		// Each digest takes at least 17 bytes: one for the length and 16 for the MD5.
		if (!in.ok() || count > in.left() / 17)
			return;
		for (uint64_t j = 0; j < count; ++j) {
			const uint64_t length = in.varint();
			Md5 md5;
			if (!in.bytes(md5.data(), md5.size()) || length > UINT32_MAX)
				return;
			seed.digests.emplace_back(static_cast<uint32_t>(length), md5);
		}
		// Joined to this set's base, because knownDigest() looks seeds up by the full path the
		// file layer gives.
		seeds[joinPath(_base, path)] = std::move(seed);
	}
	if (!in.ok() || !in.atEnd())
		return;
	_seeds = std::move(seeds);
	_seedsExaminedAtNs = examinedAtNs;
}

// Examines the file now (it counts as examined), once per seed.
bool DependencySet::seedHolds(const Common::String &path, const Seed &seed) {
	struct stat st;
	const int result = statNow(path.std(), st);
	if (result != 0) {
		// A path that names nothing is a dependency too: the examination relied on its absence.
		// Other errors record nothing here and just make the seed unusable.
		if (Common::Io::namesNothing(errno))
			pathExamined(path, true, nullptr);
		return false;
	}
	// Recorded before the seed is judged, so the file counts as a dependency either way, and
	// encodeDigests() finds a record for a digest that is reused.
	pathExamined(path, true, &st);
	const FileSystemKind &kind = fileSystemKindOfDevice(st.st_dev, path.std());
	// Raciness is judged against the start of the earlier examination, when the digest was made,
	// not against the start of this one.
	return sameFile(seed.status, fileStatusOf(st), kind.stableInodes) && !racilyClean(seed.status, kind, _seedsExaminedAtNs);
}

bool DependencySet::knownDigest(const Common::String &path, uint32_t length, int64_t &size, Common::String &md5) {
	if (_seeds.empty())
		return false;
	const auto found = _seeds.find(path.std());
	if (found == _seeds.end())
		return false;
	Seed &seed = found->second;
	// The verdict is kept, so further lengths of the same file cost no stat.
	if (seed.state == Seed::State::kUnchecked)
		seed.state = seedHolds(path, seed) ? Seed::State::kUsable : Seed::State::kUnusable;
	if (seed.state != Seed::State::kUsable)
		return false;
	for (const auto &digest : seed.digests) {
		if (digest.first != length)
			continue;
		size = seed.status.size;
		md5 = Common::String(hexOf(digest.second).c_str());
		// Counts the reused digest as computed, so that encodeDigests() passes it on to the next
		// examination instead of losing it after one reuse.
		digestComputed(path, length, size, md5);
		return true;
	}
	return false;
}

// Through the descriptor the scope still holds where it does: a file put
// in the path's place since is not what was read, and the next check sees
// it anyway.
void DependencySet::finish() {
	Common::FSCache *cache = Common::installedFSCache();
	Common::DescriptorCache *descriptors = cache ? cache->descriptors() : nullptr;
	for (Recorded &recorded : _recorded) {
		if (!recorded.opened || recorded.changed)
			continue;
		const Common::DescriptorCache::OpenedFile *held = descriptors ? descriptors->file(Common::String(recorded.path)) : nullptr;
		struct stat st;
		const int result = held && held->descriptor ? Common::Io::statDescriptor(held->descriptor->fd(), st) : statNow(recorded.path, st);
		// A stat that fails counts as a change, since nothing then shows that the file read is the
		// one recorded.
		if (result != 0 || !(fileStatusOf(st) == recorded.dependency.status))
			recorded.changed = _changed = true;
	}
	_finished = true;
}

bool DependencySet::keepable() const {
	return _finished && !_failed && !_changed && !_unplaced;
}

// Written from the records in place, without copying them: it is made for
// every directory examined.
std::string DependencySet::encode() const {
	// Holds views and pointers into _recorded, which this const method leaves untouched until the
	// bytes are written.
	std::vector<std::pair<std::string_view, const Dependency *>> sorted;
	sorted.reserve(_recorded.size());
	for (const Recorded &recorded : _recorded)
		sorted.emplace_back(relative(recorded.path), &recorded.dependency);
	std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
		return a.first != b.first ? a.first < b.first : a.second->followLinks < b.second->followLinks;
	});
	Writer out;
	out.byte(kDependenciesFormat);
	out.varint(sorted.size());
	for (const auto &[path, dependency] : sorted)
		writeDependency(out, *dependency, path);
	return out.take();
}

std::string DependencySet::encodeDigests() const {
	struct File {
		std::string_view path;
		const FileStatus *status;
		const std::vector<std::pair<uint32_t, Md5>> *digests;
	};
	std::vector<File> files;
	for (const auto &digested : _digests) {
		// Looked up as following links, the way fileOpened() and seedHolds() record a file. A
		// digest without such a record has no stat data to vouch for it and is left out.
		const size_t found = findRecord(digested.first, true);
		if (found == kNone)
			continue;
		const Recorded &recorded = _recorded[found];
		if (recorded.changed || recorded.dependency.kind != Dependency::Kind::kFound)
			continue;
		files.push_back(File{relative(digested.first), &recorded.dependency.status, &digested.second});
	}
	std::sort(files.begin(), files.end(), [](const File &a, const File &b) { return a.path < b.path; });
	Writer out;
	out.byte(kDigestsFormat);
	out.varint(files.size());
	for (const File &file : files) {
		out.path(file.path);
		out.status(*file.status);
		out.varint(file.digests->size());
		for (const auto &digest : *file.digests) {
			out.varint(digest.first);
			out.bytes(digest.second.data(), digest.second.size());
		}
	}
	return out.take();
}

namespace {

// Checks kept dependencies against the tree, reaching the paths below the
// examined location relative to one descriptor of it.
class Checker {
public:
	// O_PATH is enough to resolve names below the base and needs no read permission on it. If the
	// open fails, _baseFd stays -1 and reach() goes by full path.
	Checker(const std::string &base, int64_t examinedAtNs) : _base(base), _examinedAtNs(examinedAtNs) {
		const Common::PathAt at{Common::String(base)};
		if (at.valid())
			_baseFd = Common::Io::openAt(at.dirFd(), at.name(), O_PATH | O_DIRECTORY | O_CLOEXEC);
	}
	~Checker() {
		if (_baseFd >= 0)
			Common::Io::close(_baseFd);
	}
	Checker(const Checker &) = delete;
	Checker &operator=(const Checker &) = delete;

	Freshness check(const Dependency &dependency) {
		const std::string path = joinPath(_base, dependency.path);
		struct stat st;
		switch (dependency.kind) {
		case Dependency::Kind::kMissing:
			// Reaching the path at all is the change here, so the stat data are not looked at.
			if (reach(dependency, path, [&](int dirFd, const char *name) { return statAt(dirFd, name, dependency.followLinks, st); }) == 0)
				return Freshness::kChanged;
			// errno still comes from the failed call in reach(). An error that does not prove
			// absence counts as a change, so the directory is examined again.
			return Common::Io::namesNothing(errno) ? Freshness::kFresh : Freshness::kChanged;
		case Dependency::Kind::kFound:
			if (reach(dependency, path, [&](int dirFd, const char *name) { return statAt(dirFd, name, dependency.followLinks, st); }) != 0)
				return Freshness::kChanged;
			return compare(dependency.status, st, path);
		case Dependency::Kind::kListed:
			return checkListing(dependency, path);
		}
		return Freshness::kChanged;
	}

private:
	static int statAt(int dirFd, const char *name, bool followLinks, struct stat &st) {
		return Common::Io::statAt(dirFd, name, st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW);
	}

	// Calls `call` with a directory descriptor and a name that reach the
	// dependency's path: relative to the examined location's descriptor for
	// a path below it, else through a PathAt.
	template <typename Call>
	int reach(const Dependency &dependency, const std::string &path, Call call) {
		const std::string &relative = dependency.path;
		// An empty name is the base itself, which a call relative to its descriptor would not
		// resolve without a special flag. Absolute and overlong names take the other way too.
		if (_baseFd >= 0 && !relative.empty() && relative[0] != '/' && relative.size() < PATH_MAX)
			return call(_baseFd, relative.c_str());
		const Common::PathAt at{Common::String(path)};
		if (!at.valid()) {
			errno = at.error();
			return -1;
		}
		return call(at.dirFd(), at.name());
	}

	Freshness compare(const FileStatus &kept, const struct stat &st, const std::string &path) const {
		const FileSystemKind &kind = fileSystemKindOfDevice(st.st_dev, path);
		if (!sameFile(kept, fileStatusOf(st), kind.stableInodes))
			return Freshness::kChanged;
		return racilyClean(kept, kind, _examinedAtNs) ? Freshness::kRacy : Freshness::kFresh;
	}

	// Opened as a directory (never a regular file), read as the file layer
	// reads it.
	Freshness checkListing(const Dependency &dependency, const std::string &path) {
		// A directory first listed without following links must still be one: O_NOFOLLOW makes the
		// open fail if a link now stands in its place.
		const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (dependency.followLinks ? 0 : O_NOFOLLOW);
		const int fd = reach(dependency, path, [&](int dirFd, const char *name) { return Common::Io::openAt(dirFd, name, flags); });
		if (fd < 0)
			return Freshness::kChanged;
		struct stat st;
		// Stat and names are taken from one descriptor, so they describe the same directory even
		// if the path is replaced in between.
		Freshness freshness = Common::Io::statDescriptor(fd, st) == 0 ? compare(dependency.status, st, path) : Freshness::kChanged;
		// A racy directory is still read: differing names turn it into a definite change. One
		// already changed is not worth reading.
		if (freshness != Freshness::kChanged && !sameEntries(fd, dependency.entries))
			freshness = Freshness::kChanged;
		Common::Io::close(fd);
		return freshness;
	}

	static bool sameEntries(int fd, const std::array<uint8_t, Common::EntriesDigest::kSize> &kept) {
		Common::EntriesDigest entries;
		Common::Io::DirectoryEntries reading(fd);
		while (const struct dirent64 *entry = reading.next())
			entries.add(entry->d_name, entry->d_type);
		// next() also ends on an error, and a partial listing proves nothing, so it counts as
		// different.
		if (reading.error() != 0)
			return false;
		std::array<uint8_t, Common::EntriesDigest::kSize> now;
		entries.bytes(now.data());
		return now == kept;
	}

	std::string _base;
	int64_t _examinedAtNs;
	int _baseFd = -1;
};

} // namespace

Freshness checkDependencies(const std::string &directory, std::string_view encoded, int64_t examinedAtNs) {
	std::vector<Dependency> dependencies;
	if (!decodeDependencies(encoded, dependencies))
		return Freshness::kChanged;
	// The base must be worked out from the same location as when recording, or the relative names
	// would point elsewhere.
	Checker checker(recordBase(directory), examinedAtNs);
	Freshness freshness = Freshness::kFresh;
	for (const Dependency &dependency : dependencies) {
		const Freshness one = checker.check(dependency);
		// A change settles the matter and ends the loop, while a racy entry is just remembered, as
		// a later one may prove changed. Fresh, racy, fresh gives racy; an empty set gives fresh.
		if (one == Freshness::kChanged)
			return one;
		if (one == Freshness::kRacy)
			freshness = one;
	}
	return freshness;
}

} // namespace Scan
