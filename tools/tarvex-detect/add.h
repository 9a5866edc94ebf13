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
// A game whose directory lies inside an archive or disc image is refused
// ("inside an archive: extract it first, or use --extract-to DIR"), since a
// target's path must be a directory on disk; with an extraction directory
// the game's directory is copied there first (extract.h), once for all its
// games, under the name extractedName gives, and the copy is the target's
// path. A directory whose games are all targets at that copy already is not
// extracted again; a copy that cannot be made (the name is taken, a member
// cannot be read) refuses its games with the reason. A dry run extracts
// nothing.
//
// A malformed file is refused before anything is scanned. After the scan
// the file is locked (settings-lock.h), read again, and every game placed
// in it as it is then; it is written once, atomically, and unlocked, so
// that adds run at the same time all keep their targets.

#include "common/fs.h"
#include "scan/scan.h"
#include "tools/tarvex-detect/command.h"
#include "tools/tarvex-detect/extract.h"
#include "tools/tarvex-detect/settings-lock.h"

#include <chrono>
#include <functional>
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
	// Where games found inside an archive are extracted; empty: they are refused.
	std::string extractTo;
	// The directory node of a location the scan reported.
	std::function<Common::FSNode(const std::string &location)> directoryAt = directoryAtLocation;
};

// Exit status: 0; 5 when the settings file cannot be loaded, locked or
// written (nothing is added); else the scan's 2 or 3, and 2 when a game was
// refused for its path.
int addTargets(const AddRequest &request, const Scan::ModuleList &modules, std::ostream &out, std::ostream &err);
// The same for the games of a scan already made (its problems already said).
int addFoundGames(const AddRequest &request, const Scan::ScanReport &report, std::ostream &out, std::ostream &err);

extern const CommandRow kAddCommand;

} // namespace TarvexDetect

#endif
