#ifndef TOOLS_TARVEX_DETECT_IDENTIFY_H
#define TOOLS_TARVEX_DETECT_IDENTIFY_H

// `identify FILE...`: which games the given files belong to. Each file's
// directory is examined once, in this process, by every module; a game
// claims a file when one of its matched files or its "filename" entry has
// the file's name (ignoring case, as the modules match names). A game whose
// record names no file at all (a disk image's game, say) claims the files
// its module opened while examining the directory.

#include "engines/game.h"
#include "engines/plugins.h"
#include "tools/tarvex-detect/cli.h"

#include <string>

namespace TarvexDetect {

// Whether `game` names the file called `name`.
bool gameNamesFile(const DetectedGame &game, const std::string &name);
// Whether `game` names no file at all.
bool gameNamesNoFile(const DetectedGame &game);

int identifyFiles(const Options &options, const PluginList &plugins);

} // namespace TarvexDetect

#endif
