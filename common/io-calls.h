#ifndef COMMON_IO_CALLS_H
#define COMMON_IO_CALLS_H

// The system calls the file layer makes on what it reads: directories it
// lists, files it examines and opens, their bytes. Each wrapper makes the
// call again when the kernel interrupts it (EINTR), so that no caller needs
// a loop of its own for that; close is the exception and is made once, as
// on Linux the descriptor is gone whatever it answers. Short counts are
// returned as they come: callers that want a whole transfer continue it.
//
// Results and errno are those of the call. A test may make the calls fail
// through the hook of common/io-faults.h. A call (other than close) that
// fails for another reason than namesNothing is told to the dependency
// recorder installed on the thread (common/dependency-recorder.h).

#include "common/api.h"

#include <cerrno>
#include <cstddef>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace Common {
class DependencyRecorder;
class String;
}

namespace Common::Io {

// openat(2); plain open(2) with AT_FDCWD. Flags that create a file are not
// meant here: no mode is passed.
TARVEX_API int openAt(int dirFd, const char *name, int flags);
TARVEX_API ssize_t read(int fd, void *buffer, size_t size);
TARVEX_API ssize_t pread(int fd, void *buffer, size_t size, off_t offset);
// fstatat(2) and fstat(2).
TARVEX_API int statAt(int dirFd, const char *name, struct stat &st, int flags);
TARVEX_API int statDescriptor(int fd, struct stat &st);
// getdents64(2): whole entries of an open directory into `buffer`, 0 at its end.
TARVEX_API ssize_t readDirectory(int fd, void *buffer, size_t size);
TARVEX_API int close(int fd);

// Whether a failure of a call given a path says that the path names
// nothing (ENOENT, ENOTDIR, ELOOP, ENAMETOOLONG), rather than that what it
// names could not be reached or read.
inline bool namesNothing(int error) {
	return error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG;
}

// The entries of an open directory, straight from getdents64 (opendir would
// check the descriptor once more, fstat and fcntl, for every directory
// read), "." and ".." left out. A thread reads one directory at a time: the
// readings share its buffer.
class TARVEX_API DirectoryEntries {
public:
	explicit DirectoryEntries(int fd) : _fd(fd) {}

	// The next entry, or null at the end or on an error (see error()).
	const struct dirent64 *next();
	// The errno value of a failed read, or 0.
	int error() const { return _error; }

private:
	int _fd;
	size_t _length = 0;
	size_t _offset = 0;
	bool _done = false;
	int _error = 0;
};

// Tells `recorder` (nothing when null) what a stat of `path` found, from its
// `result` (errno set when it failed): the path's status, or that it names
// nothing; any other failure the call told already. Keeps errno.
TARVEX_API void recordStat(DependencyRecorder *recorder, const String &path, bool followLinks, int result, const struct stat &st);

} // namespace Common::Io

#endif
