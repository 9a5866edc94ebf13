#include "common/whole-file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

bool writeAll(int fd, const String &text) {
	const char *data = text.c_str();
	size_t left = text.size();
	while (left > 0) {
		const ssize_t written = ::write(fd, data, left);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return false;
		data += written;
		left -= static_cast<size_t>(written);
	}
	return true;
}

// The permissions a new file would get, or those of the file being replaced.
mode_t permissionsFor(const String &target) {
	struct stat st;
	if (::stat(target.c_str(), &st) == 0)
		return st.st_mode & 07777;
	const mode_t mask = ::umask(0);
	::umask(mask);
	return 0666 & ~mask;
}

// Makes the rename itself durable; failure here loses nothing already written.
void syncDirectory(const String &dir) {
	const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return;
	::fsync(fd);
	::close(fd);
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
	const size_t slash = target.findLastOf('/');
	const String base = slash == String::npos ? target : target.substr(slash + 1);
	std::string tempName = (dir + "/." + base + ".XXXXXX").std();
	const int fd = ::mkstemp(tempName.data());
	if (fd < 0) {
		reason = "cannot create a temporary file in " + dir + ": " + errnoText();
		return false;
	}
	// mkstemp makes the file private; give it the permissions the settings
	// file has (or would get). Failing that is no reason to lose the save.
	(void)::fchmod(fd, permissionsFor(target));
	bool ok = writeAll(fd, text);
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
	if (ok && ::rename(tempName.c_str(), target.c_str()) != 0) {
		reason = "cannot replace the file: " + errnoText();
		ok = false;
	}
	if (!ok) {
		::unlink(tempName.c_str());
		return false;
	}
	syncDirectory(dir);
	return true;
}

} // namespace

bool readRegularFile(const String &path, int64_t maxSize, String &contents, String &reason) {
	contents.clear();
	struct stat st;
	if (::stat(path.c_str(), &st) != 0) {
		reason = errnoText();
		return false;
	}
	if (!S_ISREG(st.st_mode)) {
		reason = "not a regular file";
		return false;
	}
	const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	if (fd < 0) {
		reason = errnoText();
		return false;
	}
	// The file may have been swapped for something else since the stat.
	bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
	if (!ok)
		reason = "not a regular file";
	else if (st.st_size > maxSize) {
		reason = "file too large";
		ok = false;
	}
	std::string text;
	char buffer[8192];
	while (ok) {
		const ssize_t got = ::read(fd, buffer, sizeof(buffer));
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0) {
			reason = errnoText();
			ok = false;
		} else if (got == 0) {
			break;
		} else if (static_cast<int64_t>(text.size()) + got > maxSize) {
			reason = "file too large";
			ok = false;
		} else {
			text.append(buffer, static_cast<size_t>(got));
		}
	}
	::close(fd);
	if (ok)
		contents = String(text);
	return ok;
}

bool writeFileAtomically(const String &path, const String &text, String &reason) {
	return replaceFile(resolveSaveTarget(path), text, reason);
}

} // namespace Common
