#include "common/fs.h"

#include "common/posix-read-stream.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Common {

namespace {

bool statPath(const Path &path, struct stat &st) {
	return !path.empty() && ::stat(path.toString().c_str(), &st) == 0;
}

bool lstatPath(const Path &path, struct stat &st) {
	return !path.empty() && ::lstat(path.toString().c_str(), &st) == 0;
}

bool isHiddenName(const char *name) {
	return name[0] == '.';
}

bool isDotEntry(const char *name) {
	return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// What a listing shows of an entry: directories (never through a link, so a
// scan stays inside its tree) and regular files (a link to one included).
// Anything else (FIFOs, devices, sockets, dangling links) is left out.
enum class EntryKind { kSkip, kFile, kDirectory };

EntryKind classifyEntry(const Path &path) {
	struct stat st;
	if (!lstatPath(path, st))
		return EntryKind::kSkip;
	if (S_ISDIR(st.st_mode))
		return EntryKind::kDirectory;
	if (S_ISLNK(st.st_mode) && !statPath(path, st))
		return EntryKind::kSkip;
	return S_ISREG(st.st_mode) ? EntryKind::kFile : EntryKind::kSkip;
}

bool wanted(EntryKind kind, FSNode::ListMode mode) {
	if (kind == EntryKind::kFile)
		return mode & FSNode::kListFilesOnly;
	if (kind == EntryKind::kDirectory)
		return mode & FSNode::kListDirectoriesOnly;
	return false;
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
	return FSNode(_path.join(name));
}

bool FSNode::getChildren(FSList &fslist, ListMode mode, bool hidden) const {
	if (_path.empty())
		return false;
	DIR *dir = ::opendir(_path.toString().c_str());
	if (!dir)
		return false;
	FSList found;
	while (struct dirent *entry = ::readdir(dir)) {
		if (isDotEntry(entry->d_name) || (!hidden && isHiddenName(entry->d_name)))
			continue;
		FSNode child = getChild(entry->d_name);
		if (wanted(classifyEntry(child._path), mode))
			found.push_back(child);
	}
	::closedir(dir);
	std::sort(found.begin(), found.end());
	fslist = found;
	return true;
}

String FSNode::getName() const {
	return _path.baseName();
}

// A bare relative name lies in the current directory; the root is its own parent.
FSNode FSNode::getParent() const {
	Path parent = _path.getParent();
	if (_path.empty())
		return FSNode();
	return FSNode(parent.empty() ? Path(".") : parent);
}

bool FSNode::exists() const {
	struct stat st;
	return statPath(_path, st);
}

bool FSNode::isDirectory() const {
	struct stat st;
	return statPath(_path, st) && S_ISDIR(st.st_mode);
}

bool FSNode::isReadable() const {
	return !_path.empty() && ::access(_path.toString().c_str(), R_OK) == 0;
}

bool FSNode::isWritable() const {
	return !_path.empty() && ::access(_path.toString().c_str(), W_OK) == 0;
}

bool FSNode::isRegularFile() const {
	struct stat st;
	return statPath(_path, st) && S_ISREG(st.st_mode);
}

bool FSNode::isSymlink() const {
	struct stat st;
	return lstatPath(_path, st) && S_ISLNK(st.st_mode);
}

int64_t FSNode::getFileSize() const {
	struct stat st;
	if (!statPath(_path, st) || !S_ISREG(st.st_mode) || !isReadable())
		return -1;
	return st.st_size;
}

SeekableReadStream *FSNode::createReadStream() const {
	return PosixReadStream::open(_path.toString());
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
