#ifndef COMMON_PATH_AT_H
#define COMMON_PATH_AT_H

// Paths of any length for the *at system calls. The kernel refuses a path of
// PATH_MAX bytes or more, while a tree may go deeper than that; PathAt
// reaches the containing directory of such a path in steps below the bound,
// each step opened relative to the directory the step before reached (with
// at most two descriptors open at once, the one kept included), and hands
// out that directory with the last component. A shorter path goes to the
// kernel whole (AT_FDCWD and the path itself), as it would without PathAt.
//
// Steps are resolved as the kernel resolves a path: links in them are
// followed, and only search permission is needed on the way.

#include "common/str.h"

namespace Common {

class TARVEX_API PathAt {
public:
	explicit PathAt(const String &path);
	~PathAt();
	PathAt(const PathAt &) = delete;
	PathAt &operator=(const PathAt &) = delete;

	// False when the containing directory could not be reached; error()
	// then tells why (an errno value).
	bool valid() const { return _error == 0; }
	int error() const { return _error; }
	int dirFd() const { return _dirFd; }
	const char *name() const { return _name.c_str(); }

private:
	int _dirFd;
	bool _ownsFd = false;
	int _error = 0;
	String _name;
};

} // namespace Common

#endif
