#ifndef TOOLS_TARVEX_DETECT_CACHE_COMMAND_H
#define TOOLS_TARVEX_DETECT_CACHE_COMMAND_H

// `cache [clear|prune] [--cache FILE]`: what the result cache file holds,
// and emptying it or dropping the results of directories that are gone.

#include "tools/tarvex-detect/command.h"

namespace TarvexDetect {

extern const CommandRow kCacheCommand;

} // namespace TarvexDetect

#endif
