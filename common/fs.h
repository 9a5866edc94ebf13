#ifndef COMMON_FS_H
#define COMMON_FS_H

// File-system nodes over the POSIX file system.
//
// A node names a path; it need not exist (getChild of a missing name gives
// such a node). Listings never yield symbolic links to directories, so a scan
// never leaves the tree it was pointed at, and createReadStream opens regular
// files only (a FIFO would block the scan).
//
// A node that a listing made keeps what that listing saw of its entry: its
// kind and whether it is a link, from the directory itself where the file
// system gives the kind (else from a stat at the listing, as for a link,
// whose target's kind counts), so exists, isDirectory, isRegularFile and
// isSymlink answer without a system call, as of the listing. Readability
// and size come from one stat of the entry, taken at the first call of
// isReadable or getFileSize on any copy of the node (or at the listing, when
// it stat'd the entry anyway) and shared by all of them, so the nodes of one
// listing are for one thread at a time. A node named by path asks the file
// system each time. Inside a detection scope (common/detection-scope.h)
// listings and getChild answer from the scope's first reading of the
// directory, the stat of an entry goes relative to the directory's
// descriptor, which the scope keeps, and isDirectory of a node named by path
// opens the directory, leaving the descriptor for its listing.
//
// Paths may be longer than PATH_MAX: every call reaches its entry through the
// descriptor of the entry's directory (common/path-at.h), and a listing
// examines entries with fstatat relative to the directory it reads; outside
// a detection scope no descriptor stays open after a call returns. A listed
// directory is opened again without following a link, so a link swapped in
// since is not entered.
//
// A node of the second kind lies inside an archive or disc image
// (common/archive-volume.h): every call answers from the archive's index, its
// path is its location ("/c/games/sky.zip//sky/SKY.DNR") and it is never a
// link.

#include "common/array.h"
#include "common/path.h"
#include "common/str.h"

#include <memory>

namespace Common {

class ArchiveVolume;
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

	// A node for a name inside this directory, present or not. Inside a
	// detection scope that has read this directory, the node of a plain name
	// carries that reading's record (a name it did not see does not exist).
	FSNode getChild(const String &name) const;
	// Replaces the list with the directory's children, sorted by name; false
	// (the list untouched) when this is not a readable directory. Hidden
	// entries (names starting with ".") only with `hidden`; never "." or "..".
	// Only directories and regular files are listed, and a symbolic link to a
	// directory never is; a link to a regular file is listed as a file.
	// An entry that cannot be examined (in a directory that may be read but
	// not searched, say) is left out with the warning "cannot examine 'NAME':
	// REASON", the system's reason; one whose later stat fails (it went
	// since) gets the same warning then, and is neither readable nor sized. Links that lead nowhere (dangling, a
	// loop, a path through a file) are left out; a directory named by path
	// (not a node of a listing) says so in one warning, "skipped 1 broken
	// link 'NAME'" or "skipped N broken links ('NAME' and N-1 more)", NAME
	// the first in listing order, hidden ones counted too. Both come once per
	// reading of the directory, so once per detection scope. A reading cut
	// short by an error keeps what it read, with the warning "cannot list
	// 'NAME': REASON" naming the directory; so does
	// a node of a listing that is a directory but cannot be opened (once per
	// detection scope, which remembers the failed reading).
	bool getChildren(FSList &fslist, ListMode mode = kListDirectoriesOnly, bool hidden = true) const;
	// The same; when it fails, `error` is the errno value of the directory's
	// opening that failed (0 when the system gave none, or it failed before).
	bool getChildren(FSList &fslist, ListMode mode, bool hidden, int &error) const;

	String getName() const;
	String getDisplayName() const { return getName(); }
	const Path &getPath() const { return _path; }
	// The containing directory; "." for a bare relative name, "/" for the root.
	FSNode getParent() const;

	// Both follow symbolic links: a scan root given as a link to a directory
	// is a directory; a dangling link does not exist.
	// Readability of a listed entry is judged from its mode bits for the
	// effective user (any for root), as its listing saw them.
	// A listed node answers inline: modules ask these of every entry.
	bool exists() const { return listed() ? _seen != Seen::kMissing : existsUnlisted(); }
	bool isDirectory() const { return listed() ? _seen == Seen::kDirectory : isDirectoryUnlisted(); }
	bool isReadable() const;
	bool isWritable() const;
	// A regular file (after following a link to a file).
	bool isRegularFile() const { return listed() ? _seen == Seen::kFile : isRegularFileUnlisted(); }
	bool isSymlink() const { return listed() ? _seenLink : isSymlinkUnlisted(); }
	// The file's size, or -1 when it is not a readable regular file.
	int64_t getFileSize() const;

	// A new stream over the file's contents; null for anything but a
	// readable regular file. A regular file that cannot be opened is warned
	// of (warnUnreadableFile, common/fs-cache.h). The caller owns it.
	SeekableReadStream *createReadStream() const;
	// The same; when a regular file on disk could not be opened, `unreadable`
	// receives the system's reason (else it is left empty).
	SeekableReadStream *createReadStream(String &unreadable) const;

	// Whether the node lies inside an archive or disc image.
	bool isInArchive() const { return _volume != nullptr; }
	// The file holding the node's archive (on disk, or itself inside an
	// archive); a node that does not exist for a node on disk.
	FSNode getArchiveFile() const;
	// The path inside the archive ("" for its top and for a node on disk).
	String getPathInArchive() const;

private:
	friend class DirectoryReader;
	friend class ArchiveVolume;

	// What a listing saw of the entry; kUnknown for a node named by path.
	enum class Seen : uint8_t { kUnknown, kMissing, kFile, kDirectory, kOther };

	struct EntryStatus;

	bool seen() const { return _seen != Seen::kUnknown; }
	// A node of a listing on disk, which answers from the listing's record.
	bool listed() const { return !_volume && seen(); }
	// The answers of the other nodes: inside an archive, or named by path.
	bool existsUnlisted() const;
	bool isDirectoryUnlisted() const;
	bool isRegularFileUnlisted() const;
	bool isSymlinkUnlisted() const;
	// The listed entry's readability and size, examining it on first use;
	// null for a node no listing made, or one that does not exist.
	const EntryStatus *status() const;

	Path _path;
	Seen _seen = Seen::kUnknown;
	bool _seenLink = false;
	// Shared by all copies of a listed node.
	std::shared_ptr<EntryStatus> _status;
	// Inside an archive: its index, and the entry (ArchiveVolume::kNoEntry
	// for a name the index does not hold).
	std::shared_ptr<const ArchiveVolume> _volume;
	uint32_t _entry = 0;

	// The answers for a node inside an archive (common/archive-volume.cpp).
	bool archiveExists() const;
	bool archiveIsFile() const;
	int64_t archiveFileSize() const;
	SeekableReadStream *archiveStream() const;
	FSNode archiveChild(const String &name) const;
	bool archiveChildren(FSList &fslist, ListMode mode, bool hidden) const;
	FSNode archiveParent() const;
};

class TARVEX_API FSList : public Array<FSNode> {};

// A directory seen as an archive of its files down to a depth: depth 1 is
// the directory's own files, each further level one more layer of
// subdirectories (a depth below 1 counts as 1). Members are relative paths
// ("sub/file"), or bare names when flat (the first found wins: a directory's
// files before those of its subdirectories). Names are looked up ignoring
// case, an exact match first; a path with a ".." component or a leading "/"
// is never a member, so lookups cannot leave the directory. The directory is
// read afresh on every call (inside a detection scope, from the scope's
// reading of it).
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
	FSNode findNestedMember(const String &relativePath) const;
	FSNode findFlatMember(const String &name) const;

	FSNode _node;
	int _depth;
	bool _flat;
};

} // namespace Common

#endif
