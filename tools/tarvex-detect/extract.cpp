/*
 * Copies a directory, which may lie inside an archive, to a new directory on disk that gets its
 * final name only once the copy has finished. extractDirectory opens the receiving directory,
 * fills a hidden temporary directory there through TreeCopy, syncs it and renames it without
 * replacing an existing entry. When a step fails, the temporary directory is removed as far as
 * possible and `failure` says why. Messages about system calls are built from errno, so the order
 * of calls around a failure matters.
 */
#include "tools/tarvex-detect/extract.h"

#include "common/archive-volume.h"
#include "common/fd-io.h"
#include "common/stream.h"
#include "common/whole-file.h"
#include "scan/scan.h"
#include "tools/tarvex-detect/printable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace TarvexDetect {

namespace {

const size_t kCopyBlock = 64 * 1024;
const int kTemporaryNameAttempts = 100;

std::string lastComponent(const Common::String &path) {
	return Common::Path(path).baseName().std();
}

// "sky.zip" gives "sky", "games.tar.gz" gives "games"; a name that would
// be left empty stays as it is.
std::string withoutArchiveSuffix(const std::string &file) {
	const size_t dot = file.rfind('.');
	if (dot == std::string::npos || dot == 0)
		return file;
	Common::String stem(file.substr(0, dot));
	// The length test spares a stem that is nothing but ".tar": ".tar.gz" gives ".tar" and not an
	// empty name.
	if (stem.size() > 4 && stem.hasSuffixIgnoreCase(".tar"))
		stem = stem.substr(0, stem.size() - 4);
	return stem.std();
}

// Accepts a single path component. A slash or ".." would lead the calls made relative to a
// descriptor out of their directory, and a NUL byte would cut the name short in c_str().
bool isPlainName(const std::string &name) {
	return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
	       name.find('\0') == std::string::npos;
}

std::string quoted(const std::string &relative) {
	return "'" + printable(relative) + "'";
}

// Reads errno, so no other system call may come between the failure and this.
std::string systemFailure(const std::string &what, const std::string &relative) {
	return "cannot " + what + " " + quoted(relative) + ": " + std::strerror(errno);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
	explicit Descriptor(int fd) : _fd(fd) {}
	~Descriptor() {
		if (_fd >= 0)
			::close(_fd);
	}
	// Two copies would close the same number twice, and by the second time it may belong to
	// another file.
	Descriptor(const Descriptor &) = delete;
	Descriptor &operator=(const Descriptor &) = delete;
	int get() const { return _fd; }
	bool valid() const { return _fd >= 0; }

private:
	int _fd;
};

// Copies a tree of nodes below a directory descriptor; the first failure
// ends the copy and is kept in `failure`. Paths in messages are relative to
// the game's directory.
class TreeCopy {
public:
	// Recurses by way of copyDirectory. `relative` is empty at the top level, where messages fall
	// back on the directory's own name.
	bool copyChildren(const Common::FSNode &directory, int into, const std::string &relative) {
		Common::FSList children;
		if (!directory.getChildren(children, Common::FSNode::kListAll, true))
			return fail("cannot list " + quoted(relative.empty() ? directory.getName().std() : relative));
		for (const Common::FSNode &child : children) {
			const std::string name = child.getName().std();
			const std::string path = relative.empty() ? name : relative + "/" + name;
			if (!isPlainName(name))
				return fail(quoted(path) + " is not a plain file name");
			// Tested before isDirectory, so that a link to a directory is refused and not
			// followed.
			if (child.isSymlink())
				return fail(quoted(path) + " is a symbolic link, which is never extracted");
			// Listings hold only directories and regular files.
			const bool copied = child.isDirectory() ? copyDirectory(child, into, name, path)
			                                        : !child.isRegularFile() || copyFile(child, into, name, path);
			if (!copied)
				return false;
		}
		return true;
	}

	std::string failure;

private:
	bool fail(const std::string &why) {
		failure = why;
		return false;
	}

	bool copyDirectory(const Common::FSNode &directory, int into, const std::string &name, const std::string &path) {
		// mkdirat fails on an existing name, so two entries of one name end the copy instead of
		// being merged.
		if (::mkdirat(into, name.c_str(), 0777) != 0)
			return fail(systemFailure("make", path));
		Descriptor made(::openat(into, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
		if (!made.valid())
			return fail(systemFailure("open", path));
		if (!copyChildren(directory, made.get(), path))
			return false;
		// Synced after its children, when all its entries have been made.
		return ::fsync(made.get()) == 0 || fail(systemFailure("write", path));
	}

	bool copyFile(const Common::FSNode &file, int into, const std::string &name, const std::string &path) {
		std::unique_ptr<Common::SeekableReadStream> in(file.createReadStream());
		if (!in)
			return fail("cannot read " + quoted(path));
		// O_EXCL insists on a new file, so a name listed twice cannot overwrite the first copy.
		Descriptor out(::openat(into, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
		if (!out.valid())
			return fail(systemFailure("write", path));
		std::vector<char> block(kCopyBlock);
		// With full reads, 150,000 bytes take three rounds: 65,536, 65,536 and 18,928. A short
		// read is fine, as `left` falls by what arrived, but reading nothing while bytes are still
		// due is an error. An empty file skips the loop and is still created.
		for (int64_t left = in->size(); left > 0;) {
			const uint32_t wanted = static_cast<uint32_t>(std::min<int64_t>(left, kCopyBlock));
			const uint32_t got = in->read(block.data(), wanted);
			if (got == 0 || in->err())
				return fail("cannot read " + quoted(path));
			if (!Common::writeAll(out.get(), block.data(), got))
				return fail(systemFailure("write", path));
			left -= got;
		}
		return ::fsync(out.get()) == 0 || fail(systemFailure("write", path));
	}
};

// A hidden directory of `into` no other file has, made for this copy; its
// name, or "" when none could be made.
std::string makeTemporaryDirectory(int into) {
	// The process id keeps parallel runs apart and the attempt number steps past leftovers:
	// process 42 tries ".tarvex-extract-42-1", then "-2". An error other than EEXIST ends the
	// search, as another name would not help.
	for (int attempt = 1; attempt <= kTemporaryNameAttempts; ++attempt) {
		const std::string name = ".tarvex-extract-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
		if (::mkdirat(into, name.c_str(), 0777) == 0)
			return name;
		if (errno != EEXIST)
			return std::string();
	}
	// Leaves a fitting reason for the systemFailure message of the caller.
	errno = EEXIST;
	return std::string();
}

bool existsAt(int directory, const std::string &name) {
	struct stat status;
	return ::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// Renames `from` to `to` in the directory, never over an entry of that name
// (rename alone would replace an empty directory).
bool renameWithoutReplacing(int directory, const std::string &from, const std::string &to) {
	if (::renameat2(directory, from.c_str(), directory, to.c_str(), RENAME_NOREPLACE) == 0)
		return true;
	// These two mean that the flag or the call is not supported. Other errors are real answers and
	// go back with errno untouched.
	if (errno != EINVAL && errno != ENOSYS)
		return false;
	// A file system without the flag: as close as it allows.
	if (existsAt(directory, to)) {
		// The same errno as renameat2 gives, so the caller words both cases alike.
		errno = EEXIST;
		return false;
	}
	return ::renameat(directory, from.c_str(), directory, to.c_str()) == 0;
}

std::string existingTarget(const std::string &target) {
	return quoted(target) + " exists already, and is never overwritten";
}

} // namespace

Common::FSNode directoryAtLocation(const std::string &location) {
	Common::String failure;
	return Common::nodeAtLocation(Common::String(location), failure);
}

std::string extractedName(const std::string &location) {
	const Common::Array<Common::String> parts = Common::splitLocation(Common::String(location));
	// An empty last part stands for the top of an archive, which has no name of its own, so the
	// archive's file name serves without its suffix: the parts "games/sky.zip" and "" give "sky".
	if (parts.size() == 1 || !parts.back().empty())
		return lastComponent(parts.back());
	return withoutArchiveSuffix(lastComponent(parts[parts.size() - 2]));
}

// Asks ahead of the copy and returns "" when nothing is in the way. extractDirectory tests again,
// because the target may appear in the meantime.
std::string whyNotExtractable(const std::string &into, const std::string &name) {
	if (!isPlainName(name))
		return quoted(name) + " is not a plain file name";
	struct stat status;
	const std::string target = Scan::absolutePath(into + "/" + name);
	return ::lstat(target.c_str(), &status) == 0 ? existingTarget(target) : std::string();
}

std::string extractDirectory(const Common::FSNode &source, const std::string &into, const std::string &name,
                             std::string &failure) {
	const std::string target = Scan::absolutePath(into + "/" + name);
	// Name and source are checked before any directory is made, so a refusal here leaves the disk
	// as it was.
	if (!isPlainName(name)) {
		failure = quoted(name) + " is not a plain file name";
		return std::string();
	}
	if (!source.isDirectory()) {
		failure = quoted(source.getPath().toString().std()) + " is not a directory that can be read";
		return std::string();
	}
	Common::String failed, reason;
	if (!Common::makePrivateDirectories(into, failed, reason)) {
		failure = "cannot make " + quoted(failed.std()) + ": " + reason.std();
		return std::string();
	}
	Descriptor directory(::open(into.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
	if (!directory.valid()) {
		failure = systemFailure("open", into);
		return std::string();
	}
	// Spares the copying of a whole tree when the name is already taken; the rename has the final
	// say.
	if (existsAt(directory.get(), name)) {
		failure = existingTarget(target);
		return std::string();
	}
	// Made inside the receiving directory because a rename cannot cross file systems.
	const std::string temporary = makeTemporaryDirectory(directory.get());
	if (temporary.empty()) {
		failure = systemFailure("make a directory in", into);
		return std::string();
	}
	// Becomes true only at the end of the chain below, whose order matters: fill, sync, then
	// rename, so the final name does not appear before the contents were synced.
	bool placed = false;
	{
		Descriptor copy(::openat(directory.get(), temporary.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
		TreeCopy tree;
		if (!copy.valid())
			failure = systemFailure("open", into + "/" + temporary);
		else if (!tree.copyChildren(source, copy.get(), std::string()))
			failure = tree.failure;
		else if (::fsync(copy.get()) != 0)
			failure = systemFailure("write", into + "/" + temporary);
		else if (!renameWithoutReplacing(directory.get(), temporary, name))
			failure = errno == EEXIST || errno == ENOTEMPTY ? existingTarget(target) : systemFailure("make", target);
		else
			placed = true;
	}
	if (!placed) {
		// The form with an error code does not throw, and its result is dropped so that `failure`
		// keeps the first cause.
		std::error_code ignored;
		std::filesystem::remove_all(std::filesystem::path(into) / temporary, ignored);
		return std::string();
	}
	::fsync(directory.get());
	return target;
}

} // namespace TarvexDetect
