#include "common/whole-file.h"

#include "common/fd-io.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Common {

namespace {

String errnoText() {
	return String(std::strerror(errno));
}

// The file a save replaces: the target of a symbolic link rather than the
// link itself, so that a linked settings file stays linked.
String resolveSaveTarget(const String &path) {
	struct stat st;
	if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
		return path;
	char *real = ::realpath(path.c_str(), nullptr);
	if (!real)
		return path;
	String resolved(real);
	std::free(real);
	return resolved;
}

String directoryOf(const String &path) {
	const size_t slash = path.findLastOf('/');
	if (slash == String::npos)
		return ".";
	if (slash == 0)
		return "/";
	return path.substr(0, slash);
}

String baseNameOf(const String &path) {
	const size_t slash = path.findLastOf('/');
	return slash == String::npos ? path : path.substr(slash + 1);
}

// Who the replacement belongs to, and its permissions: those of the file
// being replaced, or for a new file the writer and what the umask allows.
struct Ownership {
	uid_t owner;
	gid_t group;
	mode_t permissions;
	bool keepOwner; // the file being replaced had an owner to keep
};

Ownership ownershipFor(const String &target) {
	struct stat st;
	if (::stat(target.c_str(), &st) == 0)
		return Ownership{st.st_uid, st.st_gid, static_cast<mode_t>(st.st_mode & 07777), true};
	const mode_t mask = ::umask(0);
	::umask(mask);
	return Ownership{::geteuid(), ::getegid(), static_cast<mode_t>(0666 & ~mask), false};
}

// Gives the temporary file the owner, group and permissions it is to have.
// Only root may give a file away, and a user only to a group of theirs:
// failing that, the replacement belongs to the writer, which is no reason
// to lose the save. The owner goes first, as changing it may clear the
// set-id bits.
void applyOwnership(int fd, const Ownership &ownership) {
	if (ownership.keepOwner && ::fchown(fd, ownership.owner, ownership.group) != 0)
		(void)::fchown(fd, static_cast<uid_t>(-1), ownership.group);
	(void)::fchmod(fd, ownership.permissions);
}

// A temporary file of this writer: "." BASE ".partial-" and the six letters
// or digits mkstemp fills in, a name nobody is likely to give a file of
// their own.
const char kTemporaryMark[] = ".partial-";
const size_t kTemporaryUniqueLength = 6;

std::string temporaryPrefix(const String &base) {
	return "." + base.std() + kTemporaryMark;
}

bool isTemporaryName(const std::string &name, const std::string &prefix) {
	if (name.size() != prefix.size() + kTemporaryUniqueLength || name.compare(0, prefix.size(), prefix) != 0)
		return false;
	for (size_t i = prefix.size(); i < name.size(); ++i)
		if (!std::isalnum(static_cast<unsigned char>(name[i])))
			return false;
	return true;
}

// Makes the rename itself durable; failure here loses nothing already written.
void syncDirectory(const String &dir) {
	const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return;
	::fsync(fd);
	::close(fd);
}

// Writes the text to a new temporary file of `dir` named after `base`,
// with the ownership given, flushed to disk: its path, or "" with the
// reason. On failure no temporary file is left (unless the writer is killed
// meanwhile: see removeLeftTemporaries).
String writeTemporary(const String &dir, const String &base, const Ownership &ownership, const String &text,
                      String &reason) {
	std::string tempName = dir.std() + "/" + temporaryPrefix(base) + std::string(kTemporaryUniqueLength, 'X');
	const int fd = ::mkstemp(tempName.data());
	if (fd < 0) {
		reason = "cannot create a temporary file in " + dir + ": " + errnoText();
		return String();
	}
	// mkstemp makes the file private, and the writer's.
	applyOwnership(fd, ownership);
	bool ok = writeAll(fd, text.std());
	if (!ok)
		reason = "write failed: " + errnoText();
	if (ok && ::fsync(fd) != 0) {
		reason = "flush failed: " + errnoText();
		ok = false;
	}
	if (::close(fd) != 0 && ok) {
		reason = "close failed: " + errnoText();
		ok = false;
	}
	if (!ok) {
		::unlink(tempName.c_str());
		return String();
	}
	return String(tempName);
}

// Writes the text to a temporary file in the target's directory and renames
// it over the target. On failure the temporary file is gone and the target
// untouched; `reason` says what went wrong.
bool replaceFile(const String &target, const String &text, String &reason) {
	struct stat st;
	if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
		reason = "not a regular file";
		return false;
	}
	const String dir = directoryOf(target);
	// The file keeps the owner and permissions it has (or would get).
	const String tempName = writeTemporary(dir, baseNameOf(target), ownershipFor(target), text, reason);
	if (tempName.empty())
		return false;
	if (::rename(tempName.c_str(), target.c_str()) != 0) {
		reason = "cannot replace the file: " + errnoText();
		::unlink(tempName.c_str());
		return false;
	}
	syncDirectory(dir);
	return true;
}

// Reads an opened file into `text`; the system's reason is set for kSystem only.
WholeFileFailure readOpened(int fd, int64_t maxSize, std::string &text, String &reason) {
	struct stat st;
	// The file may have been swapped for something else since the stat.
	if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
		return WholeFileFailure::kNotRegular;
	if (maxSize < 0 || st.st_size > maxSize)
		return WholeFileFailure::kTooLarge;
	switch (readAll(fd, static_cast<size_t>(maxSize), text)) {
	case ReadAllResult::kComplete:
		return WholeFileFailure::kNone;
	case ReadAllResult::kTooLarge:
		return WholeFileFailure::kTooLarge;
	case ReadAllResult::kFailed:
		break;
	}
	reason = errnoText();
	return WholeFileFailure::kSystem;
}

// Reads the file into `text`; the system's reason is set for kSystem only.
WholeFileFailure readWhole(const String &path, int64_t maxSize, std::string &text, String &reason) {
	struct stat st;
	if (::stat(path.c_str(), &st) != 0) {
		reason = errnoText();
		return WholeFileFailure::kSystem;
	}
	if (!S_ISREG(st.st_mode))
		return WholeFileFailure::kNotRegular;
	const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	if (fd < 0) {
		reason = errnoText();
		return WholeFileFailure::kSystem;
	}
	const WholeFileFailure failure = readOpened(fd, maxSize, text, reason);
	::close(fd);
	return failure;
}

} // namespace

bool readRegularFile(const String &path, int64_t maxSize, String &contents, String &reason) {
	WholeFileFailure failure;
	return readRegularFile(path, maxSize, contents, reason, failure);
}

bool readRegularFile(const String &path, int64_t maxSize, String &contents, String &reason, WholeFileFailure &failure) {
	contents.clear();
	std::string text;
	failure = readWhole(path, maxSize, text, reason);
	if (failure == WholeFileFailure::kNotRegular)
		reason = "not a regular file";
	else if (failure == WholeFileFailure::kTooLarge)
		reason = "file too large";
	if (failure != WholeFileFailure::kNone)
		return false;
	contents = String(text);
	return true;
}

bool writeFileAtomically(const String &path, const String &text, String &reason) {
	return replaceFile(resolveSaveTarget(path), text, reason);
}

String writeNewFileAtomically(const String &directory, const std::function<String(int)> &nameFor, int attempts,
                              const String &text, String &reason) {
	const String tempName = writeTemporary(directory, "new", Ownership{::geteuid(), ::getegid(), 0600, false}, text, reason);
	if (tempName.empty())
		return String();
	String written;
	// A link never replaces a file: a name taken meanwhile is passed over.
	for (int n = 1; written.empty() && n <= attempts; ++n) {
		const String path = directory + "/" + nameFor(n);
		if (::link(tempName.c_str(), path.c_str()) == 0)
			written = path;
		else if (errno != EEXIST) {
			reason = "cannot write '" + path + "': " + errnoText();
			break;
		}
	}
	::unlink(tempName.c_str());
	if (written.empty()) {
		if (reason.empty())
			reason = "every name it may have is taken";
		return String();
	}
	syncDirectory(directory);
	return written;
}

int removeLeftTemporaries(const String &path) {
	const String target = resolveSaveTarget(path);
	const String dir = directoryOf(target);
	const std::string prefix = temporaryPrefix(baseNameOf(target));
	DIR *listing = ::opendir(dir.c_str());
	if (!listing)
		return 0;
	const int dirFd = ::dirfd(listing);
	int removed = 0;
	while (const struct dirent *entry = ::readdir(listing)) {
		struct stat st;
		// A link or anything else of that name is not a file this writer made.
		if (isTemporaryName(entry->d_name, prefix) && ::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
		    S_ISREG(st.st_mode) && ::unlinkat(dirFd, entry->d_name, 0) == 0)
			++removed;
	}
	::closedir(listing);
	return removed;
}

bool makePrivateDirectories(const String &path, String &failed, String &reason) {
	struct stat st;
	if (::stat(path.c_str(), &st) == 0) {
		if (S_ISDIR(st.st_mode))
			return true;
		failed = path;
		reason = "not a directory";
		return false;
	}
	const String parent = directoryOf(path);
	if (parent != path && !makePrivateDirectories(parent, failed, reason))
		return false;
	if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
		failed = path;
		reason = errnoText();
		return false;
	}
	return true;
}

} // namespace Common
