#ifndef TOOLS_TARVEX_DETECT_USER_ROWS_H
#define TOOLS_TARVEX_DETECT_USER_ROWS_H

// The rows files a run reads (scan/rows.h): the system's rows directories
// and then the user's, unless --no-user-rows, then each --rows file.

#include "engines/plugins.h"
#include "tools/tarvex-detect/global-options.h"

namespace TarvexDetect {

// Registers the rows files for `options`, reporting refused files on
// standard error. False, after saying why, when a --rows file cannot be
// read at all; then nothing is registered.
bool loadUserRows(const GlobalOptions &options, const PluginList &plugins);

} // namespace TarvexDetect

#endif
