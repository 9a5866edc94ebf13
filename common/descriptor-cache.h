#ifndef COMMON_DESCRIPTOR_CACHE_H
#define COMMON_DESCRIPTOR_CACHE_H

// The descriptors a detection scope keeps open, so that every module of one
// directory's detection together opens each file at most once.
//
// Directories: a listing hands over the descriptor it read the directory
// through; files of that directory are then opened, and its entries
// examined, relative to it (whatever the length of its path). Files: the
// first stream over a file leaves its descriptor here, with what fstat said
// of it just after the open, and later streams over the same path share it
// (each reads with pread at its own position); a file that could not be
// opened leaves why, so that it is not tried again.
//
// Both are bounded: past kMaxDirectories or kMaxFiles the oldest is let go.
// A file's descriptor closes when the last of its holders lets go (the cache
// and the streams over it), so neither eviction nor the end of the scope
// pulls a descriptor from under a stream; a directory's closes when it is
// evicted or the cache ends. Paths are keys as they are given, except that
// a directory's trailing '/' is dropped, so a file's directory is the text
// before its last '/'.

#include "common/str.h"

#include <memory>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace Common {

// One open file, closed when the last holder lets go.
class TARVEX_API SharedDescriptor {
public:
	SharedDescriptor(int fd, const struct stat &status, const String &path = String())
	    : _fd(fd), _status(status), _path(path) {}
	~SharedDescriptor();
	SharedDescriptor(const SharedDescriptor &) = delete;
	SharedDescriptor &operator=(const SharedDescriptor &) = delete;

	int fd() const { return _fd; }
	// What fstat said of the file just after it was opened.
	const struct stat &status() const { return _status; }
	// The path it was opened by, for the warnings of its readers.
	const String &path() const { return _path; }

private:
	int _fd;
	struct stat _status;
	String _path;
};

class TARVEX_API DescriptorCache {
public:
	static const size_t kMaxDirectories = 16;
	static const size_t kMaxFiles = 32;

	DescriptorCache(size_t maxDirectories = kMaxDirectories, size_t maxFiles = kMaxFiles);
	~DescriptorCache();
	DescriptorCache(const DescriptorCache &) = delete;
	DescriptorCache &operator=(const DescriptorCache &) = delete;

	// Takes over the descriptor of the directory at `path` (one it already
	// holds for that path is closed). `unread`: a descriptor opened to learn
	// that the path is a directory, which its listing may take over, with
	// the fstat taken of it when there was one (`status`).
	void keepDirectory(const String &path, int fd, bool unread = false, const struct stat *status = nullptr);
	// Hands back an unread descriptor of the directory at `path`, which the
	// caller then owns, or -1. `status` gets the fstat kept with it, and
	// `statted` whether there was one.
	int takeUnreadDirectory(const String &path, struct stat *status = nullptr, bool *statted = nullptr);
	// The descriptor of the directory at `path`, or -1.
	int directory(const String &path) const;
	// The descriptor of the directory holding the file at `path`, or -1;
	// `name` then points at the file's name inside `path`.
	int directoryOf(const String &path, const char *&name) const;

	// What the first open of a file gave: its descriptor, or (null) the
	// reason it failed and whether the path was a regular file all the same.
	struct OpenedFile {
		std::shared_ptr<const SharedDescriptor> descriptor;
		String failure;
		bool regular = false;
	};

	void keepFile(const String &path, OpenedFile file);
	// The file's first open in the cache, or null; valid until the next keepFile.
	const OpenedFile *file(const String &path) const;

private:
	struct Directory {
		std::string path;
		int fd;
		bool unread;
		bool statted;
		struct stat status;
	};

	void closeDirectory(size_t index);

	size_t _maxDirectories;
	size_t _maxFiles;
	// Oldest first.
	std::vector<Directory> _directories;
	std::vector<std::pair<std::string, OpenedFile>> _files;
};

} // namespace Common

#endif
