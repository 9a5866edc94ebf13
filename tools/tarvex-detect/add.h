#ifndef TOOLS_TARVEX_DETECT_ADD_H
#define TOOLS_TARVEX_DETECT_ADD_H

// `add`: the games found in directories become targets of the settings
// file, one section each, named after the game's suggested target (made
// unique with "-2", "-3", ...) and holding what the host reads back:
// engineid, gameid, description, path, language and platform (text codes),
// extra, guioptions (stored form), then the game's extra entries. A game
// whose path, engine and game id a target already has is not added again,
// nor is one its module says cannot be added. The file is edited in place
// and written once, atomically, after every game is placed; a malformed
// file is refused before anything is scanned.

#include "tools/tarvex-detect/cli.h"
#include "tools/tarvex-detect/scan.h"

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
};

// Exit status: 0, 1 (settings refused or not written), or the scan's 2 or 3.
int addTargets(const AddRequest &request, const ModuleList &modules, std::ostream &out, std::ostream &err);

int runAdd(const Options &options, const PluginList &plugins);

} // namespace TarvexDetect

#endif
