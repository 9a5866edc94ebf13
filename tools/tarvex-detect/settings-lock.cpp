/*
 * Takes an exclusive flock on a lock file beside the settings file and keeps the descriptor open
 * for as long as the lock is held. acquire() derives the lock's path, opens and checks the file,
 * then polls until it gets the lock or the wait runs out. The descriptor is stored only on
 * success, so release() and the destructor have nothing to close after a failure.
 */
#include "tools/tarvex-detect/settings-lock.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace TarvexDetect {

namespace {

// Short enough that commands queued behind one another follow quickly.
const std::chrono::milliseconds kRetryPause{10};

// Whole seconds read as such, anything else as milliseconds: 5000 gives "5 seconds", 1500 gives
// "1500 ms".
std::string secondsText(std::chrono::milliseconds wait) {
	const long long millis = wait.count();
	if (millis % 1000 == 0)
		return std::to_string(millis / 1000) + (millis == 1000 ? " second" : " seconds");
	return std::to_string(millis) + " ms";
}

} // namespace

SettingsLock::~SettingsLock() {
	release();
}

void SettingsLock::release() {
	if (_fd >= 0)
		::close(_fd); // closing the last descriptor lets go of the lock
	_fd = -1;
}

std::string SettingsLock::lockPathFor(const std::string &settingsPath) {
	char resolved[PATH_MAX];
	struct stat st;
	// A dangling link fails realpath and falls back to the link's own name.
	if (::lstat(settingsPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(settingsPath.c_str(), resolved))
		return std::string(resolved) + ".lock";
	return settingsPath + ".lock";
}

bool SettingsLock::acquire(const std::string &settingsPath, std::chrono::milliseconds wait, std::string &message) {
	// A lock this object still held would conflict with the new descriptor and make the wait time
	// out.
	release();
	const std::string lockPath = lockPathFor(settingsPath);
	const std::string failure = "cannot lock the settings file '" + settingsPath + "': ";
	// Non-blocking, so that a FIFO of that name cannot hold the command up before it is refused.
	const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
	if (fd < 0) {
		message = failure + "cannot open its lock file '" + lockPath + "': " + std::strerror(errno);
		return false;
	}
	struct stat st;
	if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
		::close(fd);
		message = failure + "its lock file '" + lockPath + "' is not a regular file";
		return false;
	}
	const auto deadline = std::chrono::steady_clock::now() + wait;
	while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
		// Saved at once, since later calls may overwrite errno.
		const int error = errno;
		if (error == EINTR)
			continue;
		if (error != EWOULDBLOCK) {
			::close(fd);
			message = failure + "'" + lockPath + "': " + std::strerror(error);
			return false;
		}
		// Checked after a failed try, so a wait of zero still makes one attempt.
		if (std::chrono::steady_clock::now() >= deadline) {
			::close(fd);
			message = failure + "another process has held its lock '" + lockPath + "' for " + secondsText(wait);
			return false;
		}
		std::this_thread::sleep_for(kRetryPause);
	}
	_fd = fd;
	return true;
}

} // namespace TarvexDetect
