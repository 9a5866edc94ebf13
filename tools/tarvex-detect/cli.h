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
	// `find`: the engine knows no such game.
	kExitNotFound = 1,
	// A path given (or a subdirectory met while descending) cannot be examined.
	kExitUnreadablePath = 2,
	// A module raised a fatal error (for scan: the scan still completed).
	kExitModuleError = 3,
	// Standard output could not be written.
	kExitWriteError = 4,
	// The settings file cannot be loaded, locked or saved.
	kExitSettingsError = 5,
	// The detection plugin cannot be found or loaded.
	kExitPluginError = 6,
	// A usage error: unknown command, option, engine id or debug channel, or a bad value.
	kExitUsage = 64
};

// When text output is coloured (--color).
enum class ColourChoice { kAuto, kAlways, kNever };

struct Options {
	std::string command; // engines, games, find, channels, options, scan, identify, codes, add, panel, report
	bool json = false;
	ColourChoice colour = ColourChoice::kAuto;

	std::string configFile;
	std::optional<std::string> target;
	std::optional<int> debugLevel;
	std::string debugFlags;
	std::string pluginPath;
	std::vector<std::string> rowsFiles; // --rows, in the order given
	bool noUserRows = false;

	std::string engine;              // games, find, channels, options
	std::string gameId;              // find
	std::vector<std::string> engines; // scan, report --engine, comma-separated lists split
	bool recursive = false;          // scan, report
	bool ndjson = false;             // scan
	unsigned jobs = 1;               // scan: worker processes, 0 for none
	double timeoutSeconds = 60;      // scan: per directory, with workers
	bool quiet = false;              // scan: no progress line
	int maxDepth = -1;               // scan --recursive
	std::vector<std::string> excludes; // scan --recursive
	std::vector<std::string> paths;  // scan, add, report: directories; identify: files
	bool dryRun = false;             // add
	std::string panelTarget;         // panel
	std::vector<std::string> assignments; // panel --set KEY=VALUE
};

// Commands that edit the settings file themselves rather than have it loaded for them.
bool editsSettings(const std::string &command);

// Parses the command line. Returns true when a command should run; false
// when it should not, with the status to exit with (0 after --help).
bool parseCommandLine(int argc, char **argv, Options &options, int &exitStatus);

} // namespace TarvexDetect

#endif
