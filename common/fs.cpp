#include "common/fs.h"

#include "common/dependency-recorder.h"
#include "common/descriptor-cache.h"
#include "common/fs-cache.h"
#include "common/fs-observer.h"
#include "common/io-calls.h"
#include "common/path-at.h"
#include "common/posix-read-stream.h"
#include "common/textconsole.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace Common {

namespace {

void reportStat(const Path &path) {
	if (FSObserver *observer = fsObserver())
		observer->statted(path.toString());
}

// fstatat through a PathAt; -1 with errno set, also when the containing
// directory could not be reached.
int statThrough(const PathAt &at, struct stat &st, int flags) {
	if (at.valid())
		return Io::statAt(at.dirFd(), at.name(), st, flags);
	errno = at.error();
	return -1;
}

bool statPathWith(const Path &path, struct stat &st, int flags) {
	if (path.empty())
		return false;
	reportStat(path);
	const String text = path.toString();
	const PathAt at(text);
	const int result = statThrough(at, st, flags);
	Io::recordStat(dependencyRecorder(), text, !(flags & AT_SYMLINK_NOFOLLOW), result, st);
	return result == 0;
}

bool statPath(const Path &path, struct stat &st) {
	return statPathWith(path, st, 0);
}

bool lstatPath(const Path &path, struct stat &st) {
	return statPathWith(path, st, AT_SYMLINK_NOFOLLOW);
}

// Access asks no stat, but its answer depends on the mode and owner that a
// stat tells: a recorder gets one.
bool accessPath(const Path &path, int mode) {
	if (path.empty())
		return false;
	reportStat(path);
	const String text = path.toString();
	const PathAt at(text);
	if (DependencyRecorder *recorder = dependencyRecorder()) {
		struct stat st;
		Io::recordStat(recorder, text, true, statThrough(at, st, 0), st);
	}
	return at.valid() && ::faccessat(at.dirFd(), at.name(), mode, 0) == 0;
}

DescriptorCache *scopeDescriptors() {
	FSCache *cache = installedFSCache();
	return cache ? cache->descriptors() : nullptr;
}

// The directory's descriptor, or -1 with the errno value in `error`. A
// directory that a listing saw as a directory (not a link) is opened without
// following a link, so one swapped in since is not entered. A subdirectory
// of a directory the scope holds open is opened relative to it.
int openDirectory(const Path &path, bool noFollow, int &error) {
	const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0);
	const String text = path.toString();
	const char *name = nullptr;
	DescriptorCache *descriptors = scopeDescriptors();
	int fd = -1;
	if (const int parent = descriptors ? descriptors->directoryOf(text, name) : -1; parent >= 0) {
		fd = Io::openAt(parent, name, flags);
	} else {
		const PathAt at(text);
		if (!at.valid()) {
			error = at.error();
			return -1;
		}
		fd = Io::openAt(at.dirFd(), at.name(), flags);
	}
	if (fd < 0)
		error = errno;
	return fd;
}

// An entry that exists but leads nowhere: a dangling link or a link loop.
bool leadsNowhere(int error) {
	return error == ENOENT || error == ENOTDIR || error == ELOOP;
}

bool isHiddenName(const String &name) {
	return !name.empty() && name[0] == '.';
}

// Who the process is, for judging readability from mode bits: read once per
// process. A forked child reads it again, as it may change its user before
// its first listing.
struct Credentials {
	uid_t user;
	gid_t group;
	std::vector<gid_t> groups;
};

std::atomic<const Credentials *> g_credentials{nullptr};

void forgetCredentials() {
	// Only the forking thread lives on in the child: nobody else holds them.
	delete g_credentials.exchange(nullptr);
}

Credentials readCredentials() {
	Credentials read{::geteuid(), ::getegid(), {}};
	const int count = ::getgroups(0, nullptr);
	if (count > 0) {
		read.groups.resize(static_cast<size_t>(count));
		if (::getgroups(count, read.groups.data()) != count)
			read.groups.clear();
	}
	return read;
}

const Credentials &processCredentials() {
	static const int forgottenInChildren = ::pthread_atfork(nullptr, nullptr, forgetCredentials);
	(void)forgottenInChildren;
	if (const Credentials *known = g_credentials.load(std::memory_order_acquire))
		return *known;
	const Credentials *read = new Credentials(readCredentials());
	const Credentials *expected = nullptr;
	if (g_credentials.compare_exchange_strong(expected, read, std::memory_order_acq_rel))
		return *read;
	delete read;
	return *expected;
}

// Whether the mode bits let the effective user read the entry.
bool modeGrantsRead(const struct stat &st) {
	const Credentials &self = processCredentials();
	if (self.user == 0)
		return true;
	if (st.st_uid == self.user)
		return st.st_mode & S_IRUSR;
	bool inGroup = st.st_gid == self.group;
	for (gid_t group : self.groups)
		inGroup = inGroup || group == st.st_gid;
	return st.st_mode & (inGroup ? S_IRGRP : S_IROTH);
}

void reportExamined(const Path &path) {
	if (FSObserver *observer = fsObserver())
		observer->entryExamined(path.toString());
}

} // namespace

// What a stat of a listed entry tells beyond its kind. Every copy of the
// node shares it, so an entry is examined once however often it is copied.
struct FSNode::EntryStatus {
	bool known = false;
	bool readable = false;
	int64_t size = -1;

	void take(const struct stat &st) {
		known = true;
		readable = modeGrantsRead(st);
		size = S_ISREG(st.st_mode) ? st.st_size : -1;
	}
};

// Reads a directory: one getdents pass, each entry's kind from the directory
// itself where the file system gives it. An entry is examined (fstatat
// relative to the directory) at the listing only when its kind is not given
// or it is a link (its target's kind decides whether it is listed); others
// are examined at the first question that needs their mode or size. Until
// one examination has succeeded, entries of known kind are examined at the
// listing too: in a directory that may be read but not searched every
// examination fails, and each such entry is then left out with its warning
// as the listing reads it.
class DirectoryReader {
public:
	// False with the errno value in `error` when the directory cannot be opened.
	// A directory that a listing saw (`listed`: a subdirectory a module
	// descends into) is opened without following a link, and its broken
	// links are not warned of: a scan that reaches it names it by path and
	// warns of them there, so its parent's report does not repeat them.
	// Inside a detection scope the directory's descriptor stays with the
	// scope, for the files and entries reached through it.
	static bool read(const Path &path, bool listed, FSList &entries, int &error) {
		if (FSObserver *observer = fsObserver())
			observer->listed(path.toString());
		DescriptorCache *descriptors = scopeDescriptors();
		DependencyRecorder *recorder = dependencyRecorder();
		// A descriptor opened to learn that the path is a directory comes
		// with the fstat a recorder had taken of it then.
		struct stat directoryStatus;
		bool statted = false;
		int fd = descriptors && !listed ? descriptors->takeUnreadDirectory(path.toString(), &directoryStatus, &statted) : -1;
		if (fd < 0)
			fd = openDirectory(path, listed, error);
		if (fd < 0) {
			if (recorder && Io::namesNothing(error))
				recorder->pathExamined(path.toString(), !listed, nullptr);
			return false;
		}
		// Taken before the entries are read: a change while they are read
		// then shows in the directory's times.
		const bool recorded = recorder && (statted || Io::statDescriptor(fd, directoryStatus) == 0);
		EntriesDigest names;
		std::vector<FSNode> found;
		std::vector<FSNode::EntryStatus> statuses;
		std::vector<String> broken;
		bool searchable = false;
		Io::DirectoryEntries reading(fd);
		while (const struct dirent64 *entry = reading.next()) {
			if (recorded)
				names.add(entry->d_name, entry->d_type);
			found.emplace_back(path.join(entry->d_name));
			statuses.emplace_back();
			if (!record(fd, entry->d_name, entry->d_type, searchable, found.back(), statuses.back(), recorder))
				broken.push_back(entry->d_name);
		}
		if (reading.error() != 0)
			warning("cannot list '%s': %s", path.baseName().c_str(), std::strerror(reading.error()));
		else if (recorded)
			recorder->directoryListed(path.toString(), !listed, directoryStatus, names);
		if (descriptors)
			descriptors->keepDirectory(path.toString(), fd);
		else
			Io::close(fd);
		shareStatuses(found, statuses);
		sortByName(found, entries);
		if (!listed)
			warnBrokenLinks(broken);
		return true;
	}

	// A listing in the given mode from a directory's entries: directories
	// (never through a link) and regular files (a link to one included).
	static void select(const FSList &entries, FSNode::ListMode mode, bool hidden, FSList &selected) {
		FSList result;
		for (const FSNode &entry : entries) {
			const bool file = entry._seen == FSNode::Seen::kFile;
			const bool directory = entry._seen == FSNode::Seen::kDirectory && !entry._seenLink;
			if (!(file && (mode & FSNode::kListFilesOnly)) && !(directory && (mode & FSNode::kListDirectoriesOnly)))
				continue;
			if (!hidden && isHiddenName(entry.getName()))
				continue;
			result.push_back(entry);
		}
		selected = std::move(result);
	}

	// The entry of a directory's reading with exactly this name; a node
	// that does not exist when the reading did not see it.
	static FSNode find(const FSList &entries, const Path &childPath) {
		const String name = childPath.baseName();
		const FSNode *begin = entries.begin();
		const FSNode *end = entries.end();
		const FSNode *at = std::lower_bound(begin, end, name, [](const FSNode &entry, const String &wanted) {
			return nameOrder(entry.getName(), wanted);
		});
		if (at != end && at->_path == childPath)
			return *at;
		FSNode missing(childPath);
		missing._seen = FSNode::Seen::kMissing;
		return missing;
	}

	// Examines a listed entry that its listing did not: through the
	// descriptor of a file the scope holds open, else relative to the
	// directory's descriptor when the scope holds it, else by path. An entry
	// that cannot be examined now is warned of as the listing would have,
	// and is then neither readable nor of any size.
	static void examine(const Path &path, FSNode::EntryStatus &status) {
		const String text = path.toString();
		struct stat st;
		bool examined = false;
		const char *name = nullptr;
		int dirFd = -1;
		DependencyRecorder *recorder = dependencyRecorder();
		if (DescriptorCache *descriptors = scopeDescriptors()) {
			const DescriptorCache::OpenedFile *opened = descriptors->file(text);
			if (opened && opened->descriptor) {
				if (recorder)
					recorder->pathExamined(text, true, &opened->descriptor->status());
				status.take(opened->descriptor->status());
				return;
			}
			dirFd = descriptors->directoryOf(text, name);
		}
		reportExamined(path);
		int result = -1;
		if (dirFd >= 0) {
			result = Io::statAt(dirFd, name, st, 0);
		} else {
			const PathAt at(text);
			result = statThrough(at, st, 0);
		}
		const int error = errno;
		examined = result == 0;
		Io::recordStat(recorder, text, true, result, st);
		if (!examined) {
			warning("cannot examine '%s': %s", path.baseName().c_str(), std::strerror(error));
			status.known = true;
			return;
		}
		status.take(st);
	}

private:
	// Records what the listing learns of one entry. An entry that cannot be
	// examined is left out of the listing with a warning, so that it is not
	// lost without a word. False for a link that leads nowhere, which its
	// reading warns of with the others.
	static bool record(int dirFd, const char *name, unsigned char type, bool &searchable, FSNode &node, FSNode::EntryStatus &status,
	                   DependencyRecorder *recorder) {
		const FSNode::Seen given = kindOf(type);
		if (given != FSNode::Seen::kUnknown && searchable) {
			node._seen = given;
			return true;
		}
		struct stat st;
		if (type != DT_LNK) {
			reportExamined(node._path);
			const int result = Io::statAt(dirFd, name, st, AT_SYMLINK_NOFOLLOW);
			if (recorder)
				Io::recordStat(recorder, node._path.toString(), false, result, st);
			if (result != 0) {
				warning("cannot examine '%s': %s", name, std::strerror(errno));
				node._seen = FSNode::Seen::kMissing;
				return true;
			}
			searchable = true;
		}
		if (type == DT_LNK || S_ISLNK(st.st_mode)) {
			node._seenLink = true;
			reportExamined(node._path);
			const int result = Io::statAt(dirFd, name, st, 0);
			if (recorder)
				Io::recordStat(recorder, node._path.toString(), true, result, st);
			if (result != 0) {
				const bool nowhere = leadsNowhere(errno);
				if (!nowhere)
					warning("cannot examine '%s': %s", name, std::strerror(errno));
				node._seen = FSNode::Seen::kMissing;
				return !nowhere;
			}
			searchable = true;
		}
		status.take(st);
		if (S_ISDIR(st.st_mode))
			node._seen = FSNode::Seen::kDirectory;
		else if (S_ISREG(st.st_mode))
			node._seen = FSNode::Seen::kFile;
		else
			node._seen = FSNode::Seen::kOther;
		return true;
	}

	// The kind the directory gives an entry; kUnknown when it gives none, or
	// for a link, whose target decides.
	static FSNode::Seen kindOf(unsigned char type) {
		switch (type) {
		case DT_UNKNOWN:
		case DT_LNK:
			return FSNode::Seen::kUnknown;
		case DT_DIR:
			return FSNode::Seen::kDirectory;
		case DT_REG:
			return FSNode::Seen::kFile;
		default:
			return FSNode::Seen::kOther;
		}
	}

	// One block for all the entries' records; an entry that does not exist
	// has none.
	static void shareStatuses(std::vector<FSNode> &nodes, const std::vector<FSNode::EntryStatus> &statuses) {
		if (nodes.empty())
			return;
		std::shared_ptr<FSNode::EntryStatus[]> block(new FSNode::EntryStatus[nodes.size()]);
		for (size_t i = 0; i < nodes.size(); ++i) {
			if (nodes[i]._seen == FSNode::Seen::kMissing)
				continue;
			block[i] = statuses[i];
			nodes[i]._status = std::shared_ptr<FSNode::EntryStatus>(block, &block[i]);
		}
	}

	// A collection may hold thousands of stale links: one line for the
	// directory, naming the first by listing order.
	static void warnBrokenLinks(const std::vector<String> &names) {
		if (names.empty())
			return;
		const String &first = *std::min_element(names.begin(), names.end(), nameOrder);
		if (names.size() == 1)
			warning("skipped 1 broken link '%s'", first.c_str());
		else
			warning("skipped %zu broken links ('%s' and %zu more)", names.size(), first.c_str(), names.size() - 1);
	}

	// Names ignoring case first, then exact bytes: the order of
	// FSNode::operator< for the entries of one directory.
	static bool nameOrder(const String &a, const String &b) {
		int byName = a.compareToIgnoreCase(b);
		if (byName != 0)
			return byName < 0;
		return a < b;
	}

	// Each name is taken once rather than at every comparison.
	static void sortByName(std::vector<FSNode> &nodes, FSList &sorted) {
		std::vector<std::pair<String, uint32_t>> keys;
		keys.reserve(nodes.size());
		for (uint32_t i = 0; i < nodes.size(); ++i)
			keys.emplace_back(nodes[i].getName(), i);
		std::sort(keys.begin(), keys.end(), [](const std::pair<String, uint32_t> &a, const std::pair<String, uint32_t> &b) {
			return nameOrder(a.first, b.first);
		});
		FSList result;
		result.resize(static_cast<uint32_t>(nodes.size()));
		for (uint32_t i = 0; i < keys.size(); ++i)
			result[i] = std::move(nodes[keys[i].second]);
		sorted = std::move(result);
	}
};

namespace {

// A directory's entries: the installed cache's reading when there is one,
// else a fresh one. `error` is the errno value of a fresh reading that failed, else 0.
bool readDirectory(const Path &path, bool listed, FSList &entries, const FSList *&shared, int &error) {
	shared = nullptr;
	error = 0;
	FSCache *cache = installedFSCache();
	if (!cache)
		return DirectoryReader::read(path, listed, entries, error);
	const String key = path.toString();
	bool readable = false;
	if (const FSList *cached = cache->findListing(key, readable)) {
		shared = cached;
		return readable;
	}
	FSList read;
	readable = DirectoryReader::read(path, listed, read, error);
	cache->storeListing(key, readable, std::move(read));
	shared = cache->findListing(key, readable);
	return readable;
}

// Inside a detection scope a directory named by path is asked about just
// before it is listed: opening it answers, and leaves the descriptor for
// the listing. A directory that may not be read is still a directory.
bool opensAsDirectory(const Path &path, DescriptorCache &descriptors) {
	if (path.empty())
		return false;
	const String text = path.toString();
	if (descriptors.directory(text) >= 0)
		return true;
	reportStat(path);
	DependencyRecorder *recorder = dependencyRecorder();
	int error = 0;
	const int fd = openDirectory(path, false, error);
	struct stat st;
	if (fd >= 0) {
		const bool statted = recorder && Io::statDescriptor(fd, st) == 0;
		if (statted)
			recorder->pathExamined(text, true, &st);
		descriptors.keepDirectory(text, fd, true, statted ? &st : nullptr);
		return true;
	}
	if (leadsNowhere(error)) {
		if (recorder)
			recorder->pathExamined(text, true, nullptr);
		return false;
	}
	const PathAt at(text);
	const int result = statThrough(at, st, 0);
	Io::recordStat(recorder, text, true, result, st);
	return result == 0 && S_ISDIR(st.st_mode);
}

} // namespace

FSNode::FSNode(const Path &path) : _path(path) {}

// Names ignoring case first, so listings read naturally; then exact bytes and
// the whole path, so the order is total and scans are repeatable.
bool FSNode::operator<(const FSNode &node) const {
	const String name = getName();
	const String otherName = node.getName();
	int byName = name.compareToIgnoreCase(otherName);
	if (byName != 0)
		return byName < 0;
	if (name != otherName)
		return name < otherName;
	return _path.toString() < node._path.toString();
}

const FSNode::EntryStatus *FSNode::status() const {
	if (_status && !_status->known)
		DirectoryReader::examine(_path, *_status);
	return _status.get();
}

FSNode FSNode::getChild(const String &name) const {
	if (_volume)
		return archiveChild(name);
	const Path childPath = _path.join(name);
	FSCache *cache = installedFSCache();
	if (!cache || _path.empty() || name.empty() || name.contains('/') || name == "." || name == "..")
		return FSNode(childPath);
	bool readable = false;
	const FSList *entries = cache->findListing(_path.toString(), readable);
	if (!entries || !readable)
		return FSNode(childPath);
	return DirectoryReader::find(*entries, childPath);
}

bool FSNode::getChildren(FSList &fslist, ListMode mode, bool hidden) const {
	int error = 0;
	return getChildren(fslist, mode, hidden, error);
}

bool FSNode::getChildren(FSList &fslist, ListMode mode, bool hidden, int &error) const {
	error = 0;
	if (_volume)
		return archiveChildren(fslist, mode, hidden);
	if (_path.empty())
		return false;
	FSList own;
	const FSList *shared = nullptr;
	const bool listedDirectory = _seen == Seen::kDirectory && !_seenLink;
	if (!readDirectory(_path, listedDirectory, own, shared, error)) {
		// A subdirectory a module descends into: what it holds would
		// otherwise be missed without a word. The caller of a directory
		// named by path gives its own message.
		if (listedDirectory && error && !leadsNowhere(error))
			warning("cannot list '%s': %s", getName().c_str(), std::strerror(error));
		return false;
	}
	DirectoryReader::select(shared ? *shared : own, mode, hidden, fslist);
	return true;
}

String FSNode::getName() const {
	return _path.baseName();
}

// A bare relative name lies in the current directory; the root is its own parent.
FSNode FSNode::getParent() const {
	if (_volume)
		return archiveParent();
	Path parent = _path.getParent();
	if (_path.empty())
		return FSNode();
	return FSNode(parent.empty() ? Path(".") : parent);
}

bool FSNode::existsUnlisted() const {
	if (_volume)
		return archiveExists();
	struct stat st;
	return statPath(_path, st);
}

bool FSNode::isDirectoryUnlisted() const {
	if (_volume)
		return archiveExists() && !archiveIsFile();
	if (DescriptorCache *descriptors = scopeDescriptors())
		return opensAsDirectory(_path, *descriptors);
	struct stat st;
	return statPath(_path, st) && S_ISDIR(st.st_mode);
}

bool FSNode::isReadable() const {
	if (_volume)
		return archiveExists();
	if (seen()) {
		const EntryStatus *entry = _seen != Seen::kMissing ? status() : nullptr;
		return entry && entry->readable;
	}
	return accessPath(_path, R_OK);
}

bool FSNode::isWritable() const {
	if (_volume)
		return false;
	return accessPath(_path, W_OK);
}

bool FSNode::isRegularFileUnlisted() const {
	if (_volume)
		return archiveIsFile();
	struct stat st;
	return statPath(_path, st) && S_ISREG(st.st_mode);
}

bool FSNode::isSymlinkUnlisted() const {
	if (_volume)
		return false;
	struct stat st;
	return lstatPath(_path, st) && S_ISLNK(st.st_mode);
}

int64_t FSNode::getFileSize() const {
	if (_volume)
		return archiveFileSize();
	if (seen()) {
		const EntryStatus *entry = _seen == Seen::kFile ? status() : nullptr;
		return entry && entry->readable ? entry->size : -1;
	}
	struct stat st;
	if (!statPath(_path, st) || !S_ISREG(st.st_mode) || !isReadable())
		return -1;
	return st.st_size;
}

// A listed regular file is opened without a stat before: its listing already
// saw a regular file, and the stream checks the open descriptor again. A
// regular file that cannot be opened is warned of, as its reader would
// otherwise take it for absent without a word.
SeekableReadStream *FSNode::createReadStream() const {
	String unreadable;
	return createReadStream(unreadable);
}

SeekableReadStream *FSNode::createReadStream(String &unreadable) const {
	unreadable.clear();
	if (_volume)
		return archiveStream();
	if (seen() && _seen != Seen::kFile)
		return nullptr;
	String failure;
	bool regular = false;
	SeekableReadStream *stream = PosixReadStream::open(_path.toString(), seen() ? PosixReadStream::kSeenRegular : PosixReadStream::kCheckFirst, &failure, &regular);
	if (regular) {
		warnUnreadableFile(getPath(), failure);
		unreadable = failure;
	}
	return stream;
}

// Member paths are relative and stay inside the directory: empty and "."
// components are dropped, while a ".." component or a leading "/" makes the
// path no member at all.
static bool normalizeMemberPath(const Path &path, bool flat, String &normalized) {
	const String text = path.toString();
	if (text.empty() || text[0] == '/')
		return false;
	normalized.clear();
	size_t start = 0;
	while (start <= text.size()) {
		size_t slash = text.find('/', start);
		size_t end = slash == String::npos ? text.size() : slash;
		String component = text.substr(start, end - start);
		if (component == "..")
			return false;
		if (!component.empty() && component != ".") {
			if (!normalized.empty())
				normalized += '/';
			normalized += component;
		}
		if (slash == String::npos)
			break;
		start = slash + 1;
	}
	return !normalized.empty() && !(flat && normalized.contains('/'));
}

FSDirectory::FSDirectory(const FSNode &node, int depth, bool flat) : _node(node), _depth(depth < 1 ? 1 : depth), _flat(flat) {}

// Files of a directory come before those of its subdirectories, each group
// in listing order; the directory is read afresh on every call, so members
// added or removed later are seen.
void FSDirectory::collect(const FSNode &dir, const String &prefix, int depthLeft, Array<Path> &names, Array<FSNode> &nodes) const {
	FSList files, subdirs;
	if (!dir.getChildren(files, FSNode::kListFilesOnly, true))
		return;
	for (const FSNode &file : files) {
		names.push_back(Path(_flat ? file.getName() : prefix + file.getName()));
		nodes.push_back(file);
	}
	if (depthLeft <= 1 || !dir.getChildren(subdirs, FSNode::kListDirectoriesOnly, true))
		return;
	for (const FSNode &sub : subdirs)
		collect(sub, prefix + sub.getName() + "/", depthLeft - 1, names, nodes);
}

int FSDirectory::listMembers(Array<Path> &list) const {
	Array<FSNode> nodes;
	uint32_t before = list.size();
	collect(_node, String(), _depth, list, nodes);
	return static_cast<int>(list.size() - before);
}

int FSDirectory::listMatchingMembers(Array<Path> &list, const Path &pattern) const {
	Array<Path> members;
	listMembers(members);
	return appendMatchingPaths(list, members, pattern);
}

// An exact match wins over one that differs only in case.
static FSNode findByName(const FSList &candidates, const String &name) {
	for (const FSNode &node : candidates)
		if (node.getName() == name)
			return node;
	for (const FSNode &node : candidates)
		if (node.getName().equalsIgnoreCase(name))
			return node;
	return FSNode();
}

// Walks the path one level at a time: directories for the leading
// components, a file for the last.
FSNode FSDirectory::findNestedMember(const String &relativePath) const {
	FSNode current = _node;
	int level = 1;
	size_t start = 0;
	for (;; ++level) {
		size_t slash = relativePath.find('/', start);
		bool last = slash == String::npos;
		if (level > _depth)
			return FSNode();
		FSList children;
		if (!current.getChildren(children, last ? FSNode::kListFilesOnly : FSNode::kListDirectoriesOnly, true))
			return FSNode();
		current = findByName(children, relativePath.substr(start, last ? String::npos : slash - start));
		if (last || current.getPath().empty())
			return current;
		start = slash + 1;
	}
}

FSNode FSDirectory::findFlatMember(const String &name) const {
	Array<Path> names;
	Array<FSNode> nodes;
	collect(_node, String(), _depth, names, nodes);
	for (uint32_t i = 0; i < names.size(); ++i)
		if (names[i].toString() == name)
			return nodes[i];
	for (uint32_t i = 0; i < names.size(); ++i)
		if (names[i].toString().equalsIgnoreCase(name))
			return nodes[i];
	return FSNode();
}

FSNode FSDirectory::getMemberNode(const Path &path) const {
	String relativePath;
	if (!normalizeMemberPath(path, _flat, relativePath))
		return FSNode();
	return _flat ? findFlatMember(relativePath) : findNestedMember(relativePath);
}

bool FSDirectory::hasFile(const Path &path) const {
	return getMemberNode(path).exists();
}

SeekableReadStream *FSDirectory::createReadStreamForMember(const Path &path) const {
	return getMemberNode(path).createReadStream();
}

} // namespace Common
