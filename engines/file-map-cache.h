#ifndef ENGINES_FILE_MAP_CACHE_H
#define ENGINES_FILE_MAP_CACHE_H

// File maps: the files of a listing that a table matcher sees, by the name
// (or path below the listing) that rows give them. Modules that search a
// listing the same way see the same files, so inside a detection scope
// (common/detection-scope.h) the map of a listing is built once per way of
// searching it and shared by every module that searches it so, until the
// scope ends.

#include "common/fs.h"
#include "common/hashmap.h"
#include "common/str.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef Common::HashMap<Common::String, Common::FSNode, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> FileNodeMap;

// How a listing is searched: down to `depth` levels, into the subdirectories
// matching `globs`, files keyed by their path below the listing or by name.
// Without patterns nothing below the listing is read, so the depth and the
// keying then make no difference and the key is that of depth 1.
struct FileMapKey {
	int depth;
	std::vector<std::string> globs;
	bool relativePaths;

	// `globList` ends with a null entry, or is null.
	FileMapKey(int scanDepth, const char *const *globList, bool relative);
	// The listing's own files, by name.
	static FileMapKey flat() { return FileMapKey(1, nullptr, false); }

	bool operator==(const FileMapKey &other) const;

	// The process's one instance of a key equal to `key`: maps are kept by
	// the instance's address, so that finding one costs no comparison of
	// patterns. Instances stay for the process's lifetime.
	static const FileMapKey &interned(const FileMapKey &key);
};

// The directories of a listing, in listing order.
typedef std::vector<const Common::FSNode *> Subdirectories;

// The map of `listing` searched as `key` (an interned key) says, or as FileMapKey::flat()
// says when `descends` answers that the key's patterns pick none of the
// listing's directories (asked only of a key that is not flat, and never
// for a listing without directories; inside a scope the directories are
// found once per listing); `compose` fills a
// map as the key it is given says. Inside a detection scope it is the
// scope's map for that listing and key, composed when first asked for (a
// key whose patterns pick nothing shares the flat map) and valid until the
// scope ends; outside a scope it is composed into `own`, which is returned.
const FileNodeMap &cachedFileMap(const Common::FSList &listing, const FileMapKey &key,
                                 const std::function<bool(const Subdirectories &)> &descends,
                                 const std::function<void(FileNodeMap &, const FileMapKey &)> &compose, FileNodeMap &own);

// What a module derives from a map of the scope, kept with the map (and
// shared by the modules that share the map) until the scope ends.
class TARVEX_API FileMapExtras {
public:
	virtual ~FileMapExtras();
};

// The place of such data for `files` when it is a map of the current
// detection scope (empty until someone fills it); null for any other map.
std::unique_ptr<FileMapExtras> *extrasSlotOf(const FileNodeMap &files);

#endif
