#ifndef COMMON_FS_CACHE_H
#define COMMON_FS_CACHE_H

// What the file layer (listings and getChild in common/fs.cpp, digests in
// common/file-digests.cpp, the descriptors of common/posix-read-stream.cpp)
// asks of a cache that outlives single calls. A detection scope
// (common/detection-scope.h) is one: it installs itself on its thread while
// it is open. Without an installed cache every call goes to the file system
// as it comes.

#include "common/path.h"
#include "common/str.h"

namespace Common {

class DescriptorCache;
class FileDigestCache;
class FSList;

class TARVEX_API FSCache {
public:
	// A directory's entries as first read while the cache was installed
	// (every entry, sorted, each with what its reading saw), or null when it
	// has not been read yet. `readable` tells whether that reading succeeded.
	virtual const FSList *findListing(const String &path, bool &readable) const = 0;
	virtual void storeListing(const String &path, bool readable, FSList entries) = 0;

	// Sizes and digests of the files read while the cache is installed.
	virtual FileDigestCache &digests() = 0;

	// True the first time it is asked about `path`: whether a failure to read
	// that file is still to be warned of.
	virtual bool firstFailureOf(const String &path) = 0;

	// The directories and files kept open while the cache is installed
	// (common/descriptor-cache.h), or null when it keeps none.
	virtual DescriptorCache *descriptors() { return nullptr; }

protected:
	~FSCache() = default;
};

// The cache installed on this thread, or null. The installer keeps it alive
// while installed and removes it (null) before it goes.
TARVEX_API FSCache *installedFSCache();
TARVEX_API void installFSCache(FSCache *cache);

// Warns "cannot read 'NAME': REASON" of a regular file that could not be
// opened or read (NAME the last component of its path, REASON the
// system's): once per file while a cache is installed, at every call
// otherwise.
TARVEX_API void warnUnreadableFile(const Path &path, const String &reason);

} // namespace Common

#endif
