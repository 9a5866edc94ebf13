/*
 * Keeps two short lists of open descriptors, searched front to back by path, with new entries
 * appended so that the front is the oldest. Lookups do not move an entry, so eviction follows the
 * order of keeping, not of use. Directory descriptors are plain ints that this code closes itself,
 * while a file's closes with the last shared_ptr to it. Directory paths are trimmed both when kept
 * and when looked up; file paths are compared as given.
 */
#include "common/descriptor-cache.h"

#include "common/io-calls.h"

#include <string_view>
#include <unistd.h>

namespace Common {

namespace {

// The directory's key: its path without trailing separators ("/" stays).
std::string_view directoryKey(std::string_view path) {
	while (path.size() > 1 && path.back() == '/')
		path.remove_suffix(1);
	return path;
}

} // namespace

SharedDescriptor::~SharedDescriptor() {
	Io::close(_fd);
}

// A limit of 0 becomes 1, because a full list drops its front entry before an insert and so must
// have one.
DescriptorCache::DescriptorCache(size_t maxDirectories, size_t maxFiles)
    : _maxDirectories(maxDirectories < 1 ? 1 : maxDirectories), _maxFiles(maxFiles < 1 ? 1 : maxFiles) {}

DescriptorCache::~DescriptorCache() {
	for (const Directory &directory : _directories)
		Io::close(directory.fd);
}

void DescriptorCache::closeDirectory(size_t index) {
	Io::close(_directories[index].fd);
	_directories.erase(_directories.begin() + static_cast<std::ptrdiff_t>(index));
}

void DescriptorCache::keepDirectory(const String &path, int fd, bool unread, const struct stat *status) {
	const std::string_view key = directoryKey(path.std());
	for (size_t i = 0; i < _directories.size(); ++i) {
		if (_directories[i].path == key) {
			closeDirectory(i);
			break;
		}
	}
	// An entry for the same path has already left by now, so replacing one in a full cache evicts
	// no other.
	if (_directories.size() >= _maxDirectories)
		closeDirectory(0);
	Directory kept{std::string(key), fd, unread, status != nullptr, {}};
	if (status)
		kept.status = *status;
	_directories.push_back(std::move(kept));
}

int DescriptorCache::takeUnreadDirectory(const String &path, struct stat *status, bool *statted) {
	const std::string_view key = directoryKey(path.std());
	for (size_t i = 0; i < _directories.size(); ++i) {
		if (_directories[i].path == key && _directories[i].unread) {
			const int fd = _directories[i].fd;
			if (status)
				*status = _directories[i].status;
			if (statted)
				*statted = _directories[i].statted;
			// Erased without closing: the descriptor now belongs to the caller.
			_directories.erase(_directories.begin() + static_cast<std::ptrdiff_t>(i));
			return fd;
		}
	}
	return -1;
}

int DescriptorCache::directory(const String &path) const {
	const std::string_view key = directoryKey(path.std());
	for (const Directory &directory : _directories) {
		if (directory.path == key)
			return directory.fd;
	}
	return -1;
}

int DescriptorCache::directoryOf(const String &path, const char *&name) const {
	const std::string &text = path.std();
	const size_t slash = text.rfind('/');
	if (slash == std::string::npos || slash + 1 == text.size())
		return -1;
	// For "/a.bin" the text before the slash is empty, so the root is named outright; "/cd//a.bin"
	// gives "/cd/", trimmed to "/cd".
	const std::string_view parent = slash == 0 ? std::string_view("/") : directoryKey(std::string_view(text).substr(0, slash));
	for (const Directory &directory : _directories) {
		if (directory.path == parent) {
			name = text.c_str() + slash + 1;
			return directory.fd;
		}
	}
	return -1;
}

void DescriptorCache::keepFile(const String &path, OpenedFile file) {
	for (auto &kept : _files) {
		if (kept.first == path.std()) {
			// A replaced file keeps its place and so its age, while a directory kept again becomes
			// the newest.
			kept.second = std::move(file);
			return;
		}
	}
	if (_files.size() >= _maxFiles)
		_files.erase(_files.begin());
	_files.emplace_back(path.std(), std::move(file));
}

const DescriptorCache::OpenedFile *DescriptorCache::file(const String &path) const {
	for (const auto &kept : _files) {
		if (kept.first == path.std())
			return &kept.second;
	}
	return nullptr;
}

} // namespace Common
