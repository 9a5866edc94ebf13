#include "common/fs.h"

#include "common/fs-cache.h"
#include "common/fs-observer.h"
#include "common/path-at.h"
#include "common/posix-read-stream.h"
#include "common/textconsole.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace Common {

namespace {

void reportStat(const Path &path) {
	if (FSObserver *observer = fsObserver())
		observer->statted(path.toString());
}

bool statPath(const Path &path, struct stat &st) {
	if (path.empty())
		return false;
	reportStat(path);
	const PathAt at(path.toString());
	return at.valid() && ::fstatat(at.dirFd(), at.name(), &st, 0) == 0;
}

bool lstatPath(const Path &path, struct stat &st) {
	if (path.empty())
		return false;
	reportStat(path);
	const PathAt at(path.toString());
	return at.valid() && ::fstatat(at.dirFd(), at.name(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool accessPath(const Path &path, int mode) {
	if (path.empty())
		return false;
	reportStat(path);
	const PathAt at(path.toString());
	return at.valid() && ::faccessat(at.dirFd(), at.name(), mode, 0) == 0;
}

// The directory's descriptor as a stream of entries, or null. A directory
// that a listing saw as a directory (not a link) is opened without following
// a link, so one swapped in since is not entered.
// Null with the errno value in `error` when the directory cannot be opened.
DIR *openDirectory(const Path &path, bool noFollow, int &error) {
	const PathAt at(path.toString());
	if (!at.valid()) {
		error = at.error();
		return nullptr;
	}
	const int fd = ::openat(at.dirFd(), at.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0));
	if (fd < 0) {
		error = errno;
		return nullptr;
	}
	DIR *dir = ::fdopendir(fd);
	if (!dir) {
		error = errno;
		::close(fd);
	}
	return dir;
}

// An entry that exists but leads nowhere: a dangling link or a link loop.
bool leadsNowhere(int error) {
	return error == ENOENT || error == ENOTDIR || error == ELOOP;
}

bool isHiddenName(const String &name) {
	return !name.empty() && name[0] == '.';
}

bool isDotEntry(const char *name) {
	return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The supplementary groups of the process, read once.
const std::vector<gid_t> &processGroups() {
	static const std::vector<gid_t> groups = [] {
		int count = ::getgroups(0, nullptr);
		std::vector<gid_t> list(count > 0 ? static_cast<size_t>(count) : 0);
		if (count > 0 && ::getgroups(count, list.data()) != count)
			list.clear();
		return list;
	}();
	return groups;
}

// Whether the mode bits let the effective user read the entry.
bool modeGrantsRead(const struct stat &st) {
	if (::geteuid() == 0)
		return true;
	if (st.st_uid == ::geteuid())
		return st.st_mode & S_IRUSR;
	bool inGroup = st.st_gid == ::getegid();
	for (gid_t group : processGroups())
		inGroup = inGroup || group == st.st_gid;
	return st.st_mode & (inGroup ? S_IRGRP : S_IROTH);
}

} // namespace

// Reads a directory: one getdents pass, one fstatat per entry (a second one
// through a link), every entry kept with what was seen of it.
class DirectoryReader {
public:
	// False with the errno value in `error` when the directory cannot be opened.
	// A directory that a listing saw (`listed`: a subdirectory a module
	// descends into) is opened without following a link, and its broken
	// links are not warned of: a scan that reaches it names it by path and
	// warns of them there, so its parent's report does not repeat them.
	static bool read(const Path &path, bool listed, FSList &entries, int &error) {
		if (FSObserver *observer = fsObserver())
			observer->listed(path.toString());
		DIR *dir = openDirectory(path, listed, error);
		if (!dir)
			return false;
		FSList found;
		std::vector<String> broken;
		for (;;) {
			errno = 0;
			struct dirent *entry = ::readdir(dir);
			if (!entry) {
				if (errno != 0)
					warning("cannot list '%s': %s", path.baseName().c_str(), std::strerror(errno));
				break;
			}
			if (isDotEntry(entry->d_name))
				continue;
			FSNode child(path.join(entry->d_name));
			if (!record(::dirfd(dir), entry->d_name, child))
				broken.push_back(entry->d_name);
			found.push_back(child);
		}
		::closedir(dir);
		sortByName(found);
		if (!listed)
			warnBrokenLinks(broken);
		entries = std::move(found);
		return true;
	}

	// A listing in the given mode from a directory's entries: directories
	// (never through a link) and regular files (a link to one included).
	static void select(const FSList &entries, FSNode::ListMode mode, bool hidden, FSList &selected) {
		FSList result;
		for (const FSNode &entry : entries) {
			if (!hidden && isHiddenName(entry.getName()))
				continue;
			const bool file = entry._seen == FSNode::Seen::kFile;
			const bool directory = entry._seen == FSNode::Seen::kDirectory && !entry._seenLink;
			if ((file && (mode & FSNode::kListFilesOnly)) || (directory && (mode & FSNode::kListDirectoriesOnly)))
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
		if (at != end && at->_path.toString() == childPath.toString())
			return *at;
		FSNode missing(childPath);
		missing._seen = FSNode::Seen::kMissing;
		return missing;
	}

private:
	// An entry that cannot be examined is left out of the listing with a
	// warning, so that it is not lost without a word. False for a link that
	// leads nowhere, which its reading warns of with the others.
	static bool record(int dirFd, const char *name, FSNode &node) {
		struct stat st;
		if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
			warning("cannot examine '%s': %s", name, std::strerror(errno));
			node._seen = FSNode::Seen::kMissing;
			return true;
		}
		if (S_ISLNK(st.st_mode)) {
			node._seenLink = true;
			if (::fstatat(dirFd, name, &st, 0) != 0) {
				const bool nowhere = leadsNowhere(errno);
				if (!nowhere)
					warning("cannot examine '%s': %s", name, std::strerror(errno));
				node._seen = FSNode::Seen::kMissing;
				return !nowhere;
			}
		}
		node._seenReadable = modeGrantsRead(st);
		if (S_ISDIR(st.st_mode)) {
			node._seen = FSNode::Seen::kDirectory;
		} else if (S_ISREG(st.st_mode)) {
			node._seen = FSNode::Seen::kFile;
			node._seenSize = st.st_size;
		} else {
			node._seen = FSNode::Seen::kOther;
		}
		return true;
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
	static void sortByName(FSList &nodes) {
		std::vector<std::pair<String, uint32_t>> keys;
		keys.reserve(nodes.size());
		for (uint32_t i = 0; i < nodes.size(); ++i)
			keys.emplace_back(nodes[i].getName(), i);
		std::sort(keys.begin(), keys.end(), [](const std::pair<String, uint32_t> &a, const std::pair<String, uint32_t> &b) {
			return nameOrder(a.first, b.first);
		});
		FSList sorted;
		sorted.reserve(nodes.size());
		for (const auto &key : keys)
			sorted.push_back(nodes[key.second]);
		nodes = std::move(sorted);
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
	bool readable = false;
	if (const FSList *cached = cache->findListing(path.toString(), readable)) {
		shared = cached;
		return readable;
	}
	FSList read;
	readable = DirectoryReader::read(path, listed, read, error);
	cache->storeListing(path.toString(), readable, std::move(read));
	shared = cache->findListing(path.toString(), readable);
	return readable;
}

} // namespace

FSNode::FSNode(const Path &path) : _path(path) {}

// Names ignoring case first, so listings read naturally; then exact bytes and
// the whole path, so the order is total and scans are repeatable.
bool FSNode::operator<(const FSNode &node) const {
	int byName = getName().compareToIgnoreCase(node.getName());
	if (byName != 0)
		return byName < 0;
	if (getName() != node.getName())
		return getName() < node.getName();
	return _path.toString() < node._path.toString();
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
	if (_volume)
		return archiveChildren(fslist, mode, hidden);
	if (_path.empty())
		return false;
	FSList own;
	const FSList *shared = nullptr;
	const bool listedDirectory = _seen == Seen::kDirectory && !_seenLink;
	int error = 0;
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

bool FSNode::exists() const {
	if (_volume)
		return archiveExists();
	if (seen())
		return _seen != Seen::kMissing;
	struct stat st;
	return statPath(_path, st);
}

bool FSNode::isDirectory() const {
	if (_volume)
		return archiveExists() && !archiveIsFile();
	if (seen())
		return _seen == Seen::kDirectory;
	struct stat st;
	return statPath(_path, st) && S_ISDIR(st.st_mode);
}

bool FSNode::isReadable() const {
	if (_volume)
		return archiveExists();
	if (seen())
		return _seen != Seen::kMissing && _seenReadable;
	return accessPath(_path, R_OK);
}

bool FSNode::isWritable() const {
	if (_volume)
		return false;
	return accessPath(_path, W_OK);
}

bool FSNode::isRegularFile() const {
	if (_volume)
		return archiveIsFile();
	if (seen())
		return _seen == Seen::kFile;
	struct stat st;
	return statPath(_path, st) && S_ISREG(st.st_mode);
}

bool FSNode::isSymlink() const {
	if (_volume)
		return false;
	if (seen())
		return _seenLink;
	struct stat st;
	return lstatPath(_path, st) && S_ISLNK(st.st_mode);
}

int64_t FSNode::getFileSize() const {
	if (_volume)
		return archiveFileSize();
	if (seen())
		return _seen == Seen::kFile && _seenReadable ? _seenSize : -1;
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
	if (_volume)
		return archiveStream();
	if (seen() && _seen != Seen::kFile)
		return nullptr;
	String failure;
	bool unreadable = false;
	SeekableReadStream *stream = PosixReadStream::open(_path.toString(), seen() ? PosixReadStream::kSeenRegular : PosixReadStream::kCheckFirst, &failure, &unreadable);
	if (unreadable)
		warnUnreadableFile(getPath(), failure);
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
