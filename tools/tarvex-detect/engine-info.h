#ifndef TOOLS_TARVEX_DETECT_ENGINE_INFO_H
#define TOOLS_TARVEX_DETECT_ENGINE_INFO_H

// The commands that ask the modules about themselves: `engines` (the
// registry), and of one engine `games`, `find GAMEID`, `channels` (its debug
// channels) and `options` (its extra game options, those of --target's
// game with --target).

#include "tools/tarvex-detect/command.h"

namespace TarvexDetect {

extern const CommandRow kEnginesCommand;
extern const CommandRow kGamesCommand;
extern const CommandRow kFindCommand;
extern const CommandRow kChannelsCommand;
extern const CommandRow kOptionsCommand;

} // namespace TarvexDetect

#endif
