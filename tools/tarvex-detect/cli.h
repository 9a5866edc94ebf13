#ifndef TOOLS_TARVEX_DETECT_CLI_H
#define TOOLS_TARVEX_DETECT_CLI_H

// The command line of tarvex-detect: one subcommand and its arguments, and
// the options every subcommand accepts.

#include <optional>
#include <string>
#include <vector>

namespace TarvexDetect {

enum ExitStatus {
	kExitSuccess = 0,
	// A usage error, settings or a plugin that cannot be loaded, or no game for `find`.
	kExitFailure = 1,
	// A module raised a fatal error (for scan: the scan still completed).
	kExitModuleError = 3
};

struct Options {
	std::string command; // engines, games, find, channels, options, scan
	bool json = false;

	std::string configFile;
	std::optional<std::string> target;
	std::optional<int> debugLevel;
	std::string debugFlags;
	std::string pluginPath;

	std::string engine;              // games, find, channels, options
	std::string gameId;              // find
	std::vector<std::string> engines; // scan --engine
	bool recursive = false;          // scan
	std::vector<std::string> paths;  // scan
};

// Parses the command line. Returns true when a command should run; false
// when it should not, with the status to exit with (0 after --help).
bool parseCommandLine(int argc, char **argv, Options &options, int &exitStatus);

} // namespace TarvexDetect

#endif
