#ifndef TEST_COMMON_TEMP_TREE_H
#define TEST_COMMON_TEMP_TREE_H

// A scratch directory for file-system tests: made with mkdtemp, filled
// through small helpers, removed with everything in it on destruction.
//
// Trees are made in TMPDIR (the system's temporary directory when it is not
// set). Two cases take the system's default directory instead: a TMPDIR this
// user cannot write, and, when the tests run as root, a TMPDIR that another
// user cannot reach. The checks that drop root's privileges (see
// unprivileged.h) run as user 65534 in trees root made, and make scratch
// trees of their own; a TMPDIR of mode 0700 would shut them out of both.

#include "common/fs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace TempTreeDetail {

// Whether every directory from the root down to `dir` may be searched by
// users other than its owner.
inline bool searchableByOthers(const std::filesystem::path &dir) {
	std::filesystem::path walked;
	for (const std::filesystem::path &part : std::filesystem::absolute(dir)) {
		walked /= part;
		struct stat info;
		if (::stat(walked.c_str(), &info) != 0 || !(info.st_mode & S_IXOTH))
			return false;
	}
	return true;
}

inline bool usableBase(const std::filesystem::path &dir) {
	if (dir.empty() || ::access(dir.c_str(), W_OK | X_OK) != 0)
		return false;
	return ::geteuid() != 0 || searchableByOthers(dir);
}

} // namespace TempTreeDetail

// The directory scratch trees are made in.
inline std::string scratchBase() {
	std::error_code unset;
	const std::filesystem::path chosen = std::filesystem::temp_directory_path(unset);
	if (!unset && TempTreeDetail::usableBase(chosen))
		return chosen.string();
	if (TempTreeDetail::usableBase(P_tmpdir))
		return P_tmpdir;
	return unset ? std::string(P_tmpdir) : chosen.string();
}

class TempTree {
public:
	TempTree() {
		std::string pattern = scratchBase() + "/tarvex-test-XXXXXX";
		if (::mkdtemp(pattern.data()))
			_root = pattern;
		else
			std::fprintf(stderr, "cannot make a scratch directory '%s': %s\n", pattern.c_str(), std::strerror(errno));
	}
	~TempTree() {
		std::error_code ignored;
		if (!_root.empty())
			std::filesystem::remove_all(_root, ignored);
	}
	TempTree(const TempTree &) = delete;
	TempTree &operator=(const TempTree &) = delete;

	bool valid() const { return !_root.empty(); }
	const std::string &root() const { return _root; }
	// Without a tree, paths lead nowhere rather than to "/".
	std::string path(const std::string &relative) const {
		return valid() ? _root + "/" + relative : std::string("tarvex-no-scratch-tree/") + relative;
	}

	void file(const std::string &relative, const std::string &contents = std::string()) const {
		if (!valid())
			return;
		std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
		std::ofstream out(path(relative), std::ios::binary);
		out << contents;
	}
	void dir(const std::string &relative) const {
		if (valid())
			std::filesystem::create_directories(path(relative));
	}
	// A link at `relative` pointing at `target` (taken as it is).
	void link(const std::string &target, const std::string &relative) const {
		if (valid())
			std::filesystem::create_symlink(target, path(relative));
	}
	bool fifo(const std::string &relative) const { return valid() && ::mkfifo(path(relative).c_str(), 0600) == 0; }

	// The root's entries as the host hands a directory to detection modules.
	Common::FSList listing() const {
		Common::FSList files;
		if (valid())
			Common::FSNode(Common::String(_root.c_str())).getChildren(files, Common::FSNode::kListAll);
		return files;
	}

private:
	std::string _root;
};

#endif
