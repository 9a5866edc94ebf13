#include "common/path-at.h"

#include "common/io-calls.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace Common {

namespace {

// Enough to walk through and to use as the directory of *at calls; no read
// permission is needed on the directories passed.
#ifdef O_PATH
const int kStepFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
const int kStepFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// The end of the next step from `start`: the longest run of whole
// components below PATH_MAX bytes; `start` itself when one component is
// longer than that.
size_t stepEnd(const String &dir, size_t start) {
	const size_t limit = start + PATH_MAX - 1;
	if (dir.size() <= limit)
		return dir.size();
	const size_t slash = dir.std().rfind('/', limit);
	return slash == String::npos || slash <= start ? start : slash;
}

// Opens a directory path of any length in steps; -1 with errno set on failure.
int openDirectoryInSteps(const String &dir) {
	size_t pos = 0;
	int fd = AT_FDCWD;
	if (!dir.empty() && dir[0] == '/') {
		fd = Io::openAt(AT_FDCWD, "/", kStepFlags);
		if (fd < 0)
			return -1;
		pos = 1;
	}
	while (pos < dir.size()) {
		if (dir[pos] == '/') {
			++pos;
			continue;
		}
		const size_t end = stepEnd(dir, pos);
		if (end == pos) {
			if (fd != AT_FDCWD)
				Io::close(fd);
			errno = ENAMETOOLONG;
			return -1;
		}
		const int next = Io::openAt(fd, dir.substr(pos, end - pos).c_str(), kStepFlags);
		const int saved = errno;
		if (fd != AT_FDCWD)
			Io::close(fd);
		if (next < 0) {
			errno = saved;
			return -1;
		}
		fd = next;
		pos = end;
	}
	return fd == AT_FDCWD ? Io::openAt(AT_FDCWD, ".", kStepFlags) : fd;
}

} // namespace

// A long path with a trailing "/" is refused rather than guessed at: paths
// here come normalized.
PathAt::PathAt(const String &path) : _dirFd(AT_FDCWD), _name(path) {
	if (path.size() < PATH_MAX)
		return;
	const size_t slash = path.findLastOf('/');
	if (slash == String::npos || slash + 1 == path.size()) {
		_error = ENAMETOOLONG;
		return;
	}
	_name = path.substr(slash + 1);
	_dirFd = openDirectoryInSteps(slash == 0 ? String("/") : path.substr(0, slash));
	if (_dirFd < 0) {
		_error = errno;
		return;
	}
	_ownsFd = true;
}

PathAt::~PathAt() {
	if (_ownsFd)
		Io::close(_dirFd);
}

} // namespace Common
