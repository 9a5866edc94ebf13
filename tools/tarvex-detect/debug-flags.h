#ifndef TOOLS_TARVEX_DETECT_DEBUG_FLAGS_H
#define TOOLS_TARVEX_DETECT_DEBUG_FLAGS_H

// The debug channels --debugflags names.

#include "engines/plugins.h"

#include <cstdint>
#include <string>

namespace TarvexDetect {

// The channel bits a comma-separated list names: channel names of any
// module (ignoring case), "detection" for the host's detection channel,
// "all" for every bit. False with the first unknown name in `unknown`.
bool resolveDebugFlags(const std::string &list, const PluginList &plugins, uint32_t &channels, std::string &unknown);

} // namespace TarvexDetect

#endif
