#ifndef TEST_COMMON_TEMP_TREE_H
#define TEST_COMMON_TEMP_TREE_H

// A scratch directory for file-system tests: made with mkdtemp, filled
// through small helpers, removed with everything in it on destruction.

#include "common/fs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class TempTree {
public:
	TempTree() {
		std::string pattern = (std::filesystem::temp_directory_path() / "tarvex-test-XXXXXX").string();
		if (::mkdtemp(pattern.data()))
			_root = pattern;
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
	std::string path(const std::string &relative) const { return _root + "/" + relative; }

	void file(const std::string &relative, const std::string &contents = std::string()) const {
		std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
		std::ofstream out(path(relative), std::ios::binary);
		out << contents;
	}
	void dir(const std::string &relative) const { std::filesystem::create_directories(path(relative)); }
	// A link at `relative` pointing at `target` (taken as it is).
	void link(const std::string &target, const std::string &relative) const {
		std::filesystem::create_symlink(target, path(relative));
	}
	bool fifo(const std::string &relative) const { return ::mkfifo(path(relative).c_str(), 0600) == 0; }

	// The root's entries as the host hands a directory to detection modules.
	Common::FSList listing() const {
		Common::FSList files;
		Common::FSNode(Common::String(_root.c_str())).getChildren(files, Common::FSNode::kListAll);
		return files;
	}

private:
	std::string _root;
};

#endif
