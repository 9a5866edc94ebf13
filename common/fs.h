#ifndef COMMON_FS_H
#define COMMON_FS_H

// File-system nodes over the POSIX file system.
//
// A node names a path; it need not exist (getChild of a missing name gives
// such a node). Listings never yield symbolic links to directories, so a scan
// never leaves the tree it was pointed at, and createReadStream opens regular
// files only (a FIFO would block the scan).

#include "common/array.h"
#include "common/path.h"
#include "common/str.h"

namespace Common {

class SeekableReadStream;
class FSList;

class TARVEX_API FSNode {
public:
	enum ListMode { kListFilesOnly = 1, kListDirectoriesOnly = 2, kListAll = 3 };

	FSNode() = default;
	explicit FSNode(const Path &path);
	explicit FSNode(const String &path) : FSNode(Path(path)) {}
	explicit FSNode(const char *path) : FSNode(Path(path)) {}

	bool operator<(const FSNode &node) const;

	// A node for a name inside this directory, present or not.
	FSNode getChild(const String &name) const;
	// Lists the directory's children, sorted by name; false when this is not
	// a readable directory. Hidden entries (names starting with ".") only
	// with `hidden`.
	bool getChildren(FSList &fslist, ListMode mode = kListDirectoriesOnly, bool hidden = true) const;

	String getName() const;
	String getDisplayName() const { return getName(); }
	Path getPath() const { return _path; }
	FSNode getParent() const;

	bool exists() const;
	bool isDirectory() const;
	bool isReadable() const;
	bool isWritable() const;
	// A regular file (after following a link to a file).
	bool isRegularFile() const;
	bool isSymlink() const;
	// The file's size, or -1 when it is not a readable regular file.
	int64_t getFileSize() const;

	// A new stream over the file's contents; null for anything but a
	// readable regular file. The caller owns it.
	SeekableReadStream *createReadStream() const;

private:
	Path _path;
};

class TARVEX_API FSList : public Array<FSNode> {};

// A directory seen as an archive of its members down to a depth.
class TARVEX_API FSDirectory {
public:
	FSDirectory(const FSNode &node, int depth = 1, bool flat = false);
	FSDirectory(const Path &path, int depth = 1, bool flat = false) : FSDirectory(FSNode(path), depth, flat) {}

	const FSNode &getFSNode() const { return _node; }

	// Members whose relative path (or, when flat, bare name) matches the
	// pattern, compared ignoring case; returns how many were added.
	int listMatchingMembers(Array<Path> &list, const Path &pattern) const;
	int listMembers(Array<Path> &list) const;
	bool hasFile(const Path &path) const;
	// The node of a member, or a node that does not exist.
	FSNode getMemberNode(const Path &path) const;
	SeekableReadStream *createReadStreamForMember(const Path &path) const;

private:
	void collect(const FSNode &dir, const String &prefix, int depthLeft, Array<Path> &names, Array<FSNode> &nodes) const;

	FSNode _node;
	int _depth;
	bool _flat;
};

} // namespace Common

#endif
