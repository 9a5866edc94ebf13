#ifndef TOOLS_TARVEX_DETECT_CLI_H
#define TOOLS_TARVEX_DETECT_CLI_H

// The command line of tarvex-detect: the global options, one command of the
// command table (commands.h) and that command's own options.

#include "tools/tarvex-detect/command.h"

namespace TarvexDetect {

struct CommandLine {
	GlobalOptions global;
	const CommandRow *command = nullptr;
	// Runs the command with the options it was given.
	CommandRun run;
};

// Parses the command line. Returns true when a command should run; false
// when it should not, with the status to exit with (0 after --help).
bool parseCommandLine(int argc, char **argv, CommandLine &line, int &exitStatus);

} // namespace TarvexDetect

#endif
