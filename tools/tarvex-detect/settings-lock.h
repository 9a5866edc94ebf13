#ifndef TOOLS_TARVEX_DETECT_SETTINGS_LOCK_H
#define TOOLS_TARVEX_DETECT_SETTINGS_LOCK_H

// The lock that makes the commands which change the settings file (add,
// panel --set) edit it one after the other, even when a script starts many
// at once: each takes the lock, reads the file afresh, makes its edits,
// replaces the file and lets go, so no edit is lost.
//
// It is an advisory flock(2) on "FILE.lock" beside the settings file (beside
// the file a symbolic link points to, so that the link and its target share
// one lock). The settings file itself cannot carry it: every save replaces
// that file with a new one. The lock file is made when missing and left in
// place afterwards, since removing it would let two processes hold locks on
// two different files of the same name. Read access is enough to take it.
// Only a regular file is opened as the lock file. Since only a holder of
// the lock writes the settings file, a holder may remove the temporary
// files of writers killed before they let go (lockSettings does).

#include <chrono>
#include <string>

namespace TarvexDetect {

// How long a command waits for another one to finish with the file.
constexpr std::chrono::milliseconds kSettingsLockWait{5000};

class SettingsLock {
public:
	SettingsLock() = default;
	SettingsLock(const SettingsLock &) = delete;
	SettingsLock &operator=(const SettingsLock &) = delete;
	~SettingsLock();

	// Takes the lock, waiting at most `wait` for whoever holds it; false with
	// a message naming the settings file and the reason. The file's
	// directory must exist.
	bool acquire(const std::string &settingsPath, std::chrono::milliseconds wait, std::string &message);
	void release();

	// "FILE.lock", beside the file a link at `settingsPath` points to.
	static std::string lockPathFor(const std::string &settingsPath);

private:
	int _fd = -1;
};

} // namespace TarvexDetect

#endif
