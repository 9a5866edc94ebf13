#ifndef COMMON_ARCHIVE_H
#define COMMON_ARCHIVE_H

// Archives of named members and the search manager, the host's ordered set
// of archives through which File::open(path) finds files.

#include "common/array.h"
#include "common/fs.h"
#include "common/list.h"
#include "common/path.h"
#include "common/ptr.h"

namespace Common {

class SeekableReadStream;

class TARVEX_API Archive {
public:
	virtual ~Archive() = default;
	virtual bool hasFile(const Path &path) const = 0;
	// Appends the member names matching the pattern (ignoring case); returns how many.
	virtual int listMatchingMembers(Array<Path> &list, const Path &pattern) const;
	virtual int listMembers(Array<Path> &list) const = 0;
	// A new stream for the member, or null; the caller owns it.
	virtual SeekableReadStream *createReadStreamForMember(const Path &path) const = 0;
};

// A directory as an archive.
class TARVEX_API FSDirectoryArchive : public Archive {
public:
	FSDirectoryArchive(const FSNode &node, int depth, bool flat) : _dir(node, depth, flat) {}
	bool hasFile(const Path &path) const override { return _dir.hasFile(path); }
	int listMatchingMembers(Array<Path> &list, const Path &pattern) const override { return _dir.listMatchingMembers(list, pattern); }
	int listMembers(Array<Path> &list) const override { return _dir.listMembers(list); }
	SeekableReadStream *createReadStreamForMember(const Path &path) const override { return _dir.createReadStreamForMember(path); }

private:
	FSDirectory _dir;
};

class TARVEX_API SearchManager : public Archive {
public:
	static SearchManager &instance();

	// Adds a directory under a name; higher priorities are searched first,
	// equal priorities in the order added. A name already present is ignored.
	void addDirectory(const String &name, const FSNode &node, int priority = 0, int depth = 1, bool flat = false);
	void addDirectory(const String &name, const Path &path, int priority = 0, int depth = 1, bool flat = false) {
		addDirectory(name, FSNode(path), priority, depth, flat);
	}
	// Takes ownership of the archive.
	void add(const String &name, Archive *archive, int priority = 0);
	void remove(const String &name);
	bool hasArchive(const String &name) const;
	void clear();

	bool hasFile(const Path &path) const override;
	int listMatchingMembers(Array<Path> &list, const Path &pattern) const override;
	int listMembers(Array<Path> &list) const override;
	SeekableReadStream *createReadStreamForMember(const Path &path) const override;

private:
	struct Entry {
		String name;
		int priority;
		SharedPtr<Archive> archive;
	};
	List<Entry> _entries;
};

} // namespace Common

#define SearchMan Common::SearchManager::instance()

#endif
