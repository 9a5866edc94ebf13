#ifndef COMMON_DEPENDENCY_RECORDER_H
#define COMMON_DEPENDENCY_RECORDER_H

// A hook that learns what one directory's examination depended on, so that
// a kept result can later be checked against the tree without examining it
// again. A host installs a recorder on the thread that examines the
// directory, for the whole of its detection scope (common/detection-scope.h);
// the file layer then reports to it, with the stat data it has anyway:
//   - directoryListed: a directory read from the file system (once per
//     scope), its descriptor's fstat taken before its entries were read, and
//     a digest of its entries' names and kinds, hidden ones included;
//   - pathExamined: a stat of a path (an entry of a listing, or a path named
//     outside one), found or naming nothing; also the on-disk file an archive
//     location is opened from, whether its volume is read or reused, and a
//     cue sheet's BIN file when its volume is reused;
//   - fileOpened: a regular file opened for reading, its descriptor's fstat
//     just after the open (also when the scope hands out the descriptor it
//     holds);
//   - digestComputed: a digest of a file on disk the digest code answered;
//     knownDigest is asked first, so that a recorder holding digests from
//     an earlier examination answers them without the file being opened;
//   - callFailed: a system call that failed for another reason than its
//     path naming nothing (common/io-calls.h), whose answer may not be the
//     tree's lasting one.
// Paths inside archives are never reported: the on-disk archive file stands
// for them. Without a recorder the layer only checks a pointer where it
// would report, and nothing it does depends on whether a recorder is there.
// The recorder is separate from the observer of common/fs-observer.h, which
// counts calls for tests and `identify` and sees no stat data.

#include "common/str.h"

#include <cstdint>
#include <sys/stat.h>

namespace Common {

// A digest of a directory's entries, the same whatever order they are read
// in: each entry's name bytes and the kind its directory gives it (d_type).
class TARVEX_API EntriesDigest {
public:
	static const size_t kSize = 16;

	void add(const char *name, unsigned char type);
	void bytes(uint8_t out[kSize]) const;

private:
	uint64_t _sum[2] = {0, 0};
	uint64_t _count = 0;
};

class TARVEX_API DependencyRecorder {
public:
	// `followLinks`: whether the descriptor was opened following a link.
	virtual void directoryListed(const String &path, bool followLinks, const struct stat &status, const EntriesDigest &entries) = 0;
	// A stat (lstat without `followLinks`): null `status` when the path names nothing.
	virtual void pathExamined(const String &path, bool followLinks, const struct stat *status) = 0;
	virtual void fileOpened(const String &path, const struct stat &status) = 0;
	// The digest of the first `length` bytes (0: all) of a file of `size` bytes.
	virtual void digestComputed(const String &path, uint32_t length, int64_t size, const String &md5) = 0;
	// True, with `size` and `md5`, when the digest is known without reading the file.
	virtual bool knownDigest(const String &path, uint32_t length, int64_t &size, String &md5) = 0;
	virtual void callFailed(int error) = 0;

protected:
	~DependencyRecorder() = default;
};

// The recorder installed on this thread, or null. The installer keeps it
// alive while installed and removes it (null) before it goes.
TARVEX_API DependencyRecorder *dependencyRecorder();
TARVEX_API void setDependencyRecorder(DependencyRecorder *recorder);

} // namespace Common

#endif
