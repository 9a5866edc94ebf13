#ifndef TOOLS_TARVEX_DETECT_COMMANDS_H
#define TOOLS_TARVEX_DETECT_COMMANDS_H

// The command table: every command of tarvex-detect, in the order the help
// lists them. The command line is parsed (cli.h) and the command run
// (main.cpp) through it alone. A new command is a row in its own file, an
// entry here, and its entries in the manual page and the completions.

#include "tools/tarvex-detect/command.h"

#include <span>

namespace TarvexDetect {

std::span<const CommandRow *const> commandTable();

} // namespace TarvexDetect

#endif
