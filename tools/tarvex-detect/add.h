#ifndef TOOLS_TARVEX_DETECT_ADD_H
#define TOOLS_TARVEX_DETECT_ADD_H

// `add`: the games found in directories become targets of the settings
// file, one section each, named after the game's suggested target (made
// unique with "-2", "-3", ...) and holding what the host reads back:
// engineid, gameid, description, path, language and platform (text codes),
// extra, guioptions (stored form), then the game's extra entries. A game is
// already present, and not added again, when a target has its engine and
// game id, its path and the same file entry ("filename", or none), so the
// story files of one directory are targets of their own. Not added either:
// a game its module says cannot be added, and one whose path or file entry
// the settings file cannot hold exactly (a line break, white space at either
// end), since it would read back as another file.
//
// A malformed file is refused before anything is scanned. After the scan
// the file is locked (settings-lock.h), read again, and every game placed
// in it as it is then; it is written once, atomically, and unlocked, so
// that adds run at the same time all keep their targets.

#include "scan/scan.h"
#include "tools/tarvex-detect/command.h"
#include "tools/tarvex-detect/settings-lock.h"

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace TarvexDetect {

struct AddRequest {
	std::string settingsPath;
	std::vector<std::string> paths;
	bool recursive = false;
	bool dryRun = false;
	bool json = false;
	std::chrono::milliseconds lockWait = kSettingsLockWait;
};

// Exit status: 0; 5 when the settings file cannot be loaded, locked or
// written (nothing is added); else the scan's 2 or 3, and 2 when a game was
// refused for its path.
int addTargets(const AddRequest &request, const Scan::ModuleList &modules, std::ostream &out, std::ostream &err);

extern const CommandRow kAddCommand;

} // namespace TarvexDetect

#endif
