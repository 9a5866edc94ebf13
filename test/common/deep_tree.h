#ifndef TEST_COMMON_DEEP_TREE_H
#define TEST_COMMON_DEEP_TREE_H

// A chain of directories deeper than PATH_MAX below a scratch root, with a
// file in the deepest. Each level is named `level` ("d" unless told). The kernel takes no path that long, so the chain is
// made with mkdirat one level at a time, and removed by moving its levels up
// one by one (std::filesystem::remove_all cannot reach the bottom).

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class DeepChain {
public:
	static constexpr const char *kLevel = "d";

	DeepChain(const std::string &root, int levels, const std::string &file, const std::string &contents,
	          const std::string &level = kLevel)
		: _root(root), _level(level) {
		int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		for (int i = 0; fd >= 0 && i < levels; ++i) {
			const int next = ::mkdirat(fd, _level.c_str(), 0755) == 0 ? ::openat(fd, _level.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
			::close(fd);
			fd = next;
			_bottom += "/" + _level;
		}
		if (fd < 0)
			return;
		const int out = ::openat(fd, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
		_valid = out >= 0 && ::write(out, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
		if (out >= 0)
			::close(out);
		::close(fd);
		_file = file;
	}

	~DeepChain() {
		const int root = ::open(_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		if (root < 0)
			return;
		const std::string below = _level + "/" + _level;
		const char *lifted = "d.lifted";
		while (::renameat(root, below.c_str(), root, lifted) == 0) {
			if (::unlinkat(root, _level.c_str(), AT_REMOVEDIR) != 0 || ::renameat(root, lifted, root, _level.c_str()) != 0)
				break;
		}
		const std::string last = _level + "/" + _file;
		::unlinkat(root, last.c_str(), 0);
		::unlinkat(root, _level.c_str(), AT_REMOVEDIR);
		::close(root);
	}
	DeepChain(const DeepChain &) = delete;
	DeepChain &operator=(const DeepChain &) = delete;

	bool valid() const { return _valid; }
	// The absolute path of the deepest directory.
	std::string bottom() const { return _root + _bottom; }

private:
	std::string _root;
	std::string _level;
	std::string _bottom;
	std::string _file;
	bool _valid = false;
};

// The descriptors the process has open, to show that walking a chain keeps
// them bounded.
inline int openDescriptorCount() {
	std::error_code failure;
	int count = 0;
	for (std::filesystem::directory_iterator it("/proc/self/fd", failure), end; !failure && it != end; it.increment(failure))
		++count;
	return count;
}

#endif
