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
};

// The map of `listing` searched as `key` says. Inside a detection scope it
// is the scope's map for that listing and key, filled by `compose` when
// first asked for and valid until the scope ends; outside a scope `compose`
// fills `own`, which is returned.
const FileNodeMap &cachedFileMap(const Common::FSList &listing, const FileMapKey &key,
                                 const std::function<void(FileNodeMap &)> &compose, FileNodeMap &own);

#endif
