/*
 * Finds, reads, writes and locks the tool's settings file. A caller resolves the path first and
 * hands it to the other functions, which report failure by returning false with a message ready to
 * show. saveSettings takes no lock itself, so a caller that changes the file should hold one from
 * lockSettings across its load and save.
 */
#include "tools/tarvex-detect/settings-file.h"

#include "common/config-manager.h"
#include "common/whole-file.h"
#include "common/xdg.h"

#include <cerrno>
#include <sys/stat.h>

namespace TarvexDetect {

namespace {

const char kSettingsSubpath[] = "/tarvex/tarvex.ini";

// "a.ini" gives ".", "/a.ini" gives "/" and "/x/a.ini" gives "/x".
std::string directoryOf(const std::string &path) {
	const size_t slash = path.rfind('/');
	if (slash == std::string::npos)
		return ".";
	return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p, private like the configuration directory it usually makes.
bool makeDirectories(const std::string &dir, std::string &reason) {
	Common::String failed;
	Common::String why;
	if (Common::makePrivateDirectories(Common::String(dir), failed, why))
		return true;
	reason = failed.std() + ": " + why.std();
	return false;
}

} // namespace

bool resolveSettingsPath(const std::string &configOption, std::string &path, std::string &message) {
	// The option wins over the environment and is taken as given; whether the file exists is left
	// to loadSettings.
	if (!configOption.empty()) {
		path = configOption;
		return true;
	}
	const Common::String configHome = Common::userBaseDirectory(Common::UserBaseDirectory::kConfig);
	if (configHome.empty()) {
		message = "no settings file: give --config, or set XDG_CONFIG_HOME or HOME";
		return false;
	}
	path = configHome.std() + kSettingsSubpath;
	return true;
}

bool loadSettings(const std::string &path, bool missingIsEmpty, Common::INIDocument &document, std::string &message) {
	struct stat st;
	// Only ENOENT counts as missing. Any other stat failure goes on to the real load, so that an
	// existing file that cannot be reached is not taken for empty settings.
	if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
		if (!missingIsEmpty) {
			message = "no settings file '" + path + "'";
			return false;
		}
		document.loadFromString("");
		return true;
	}
	if (!document.loadFromFile(path.c_str())) {
		message = "cannot load settings from '" + path + "': " + document.errorText().std();
		return false;
	}
	// The file is read a second time, into the global configuration. If that fails, the caller's
	// document has already been filled.
	Common::String hostMessage;
	if (!ConfMan.loadConfigFile(path.c_str(), hostMessage)) {
		message = hostMessage.std();
		return false;
	}
	return true;
}

bool saveSettings(const std::string &path, const Common::INIDocument &document, std::string &message) {
	std::string reason;
	Common::String hostReason;
	// When the directories cannot be made the save is not tried, so a non-empty reason tells which
	// of the two steps failed.
	if (!makeDirectories(directoryOf(path), reason) || !document.saveToFile(path.c_str(), hostReason)) {
		message = "cannot write settings file '" + path + "': " + (reason.empty() ? hostReason.std() : reason);
		return false;
	}
	return true;
}

bool lockSettings(const std::string &path, std::chrono::milliseconds wait, SettingsLock &lock, std::string &message) {
	std::string reason;
	// The directory is made before the lock is asked for, as on a first run it may not exist yet.
	if (!makeDirectories(directoryOf(path), reason)) {
		message = "cannot lock the settings file '" + path + "': " + reason;
		return false;
	}
	if (!lock.acquire(path, wait, message))
		return false;
	// Every writer of the file holds this lock: a temporary file there now
	// is one a killed writer left.
	Common::removeLeftTemporaries(Common::String(path));
	return true;
}

} // namespace TarvexDetect
