#ifndef TOOLS_TARVEX_DETECT_SCAN_COMMAND_H
#define TOOLS_TARVEX_DETECT_SCAN_COMMAND_H

// `scan PATH...`: the games in directories, found by the modules in worker
// processes (or in this one with -j 0), printed as readable records, one
// JSON document or NDJSON lines streamed as the scan goes on.

#include "tools/tarvex-detect/command.h"

namespace TarvexDetect {

extern const CommandRow kScanCommand;

} // namespace TarvexDetect

#endif
