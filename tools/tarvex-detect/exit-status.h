#ifndef TOOLS_TARVEX_DETECT_EXIT_STATUS_H
#define TOOLS_TARVEX_DETECT_EXIT_STATUS_H

// How tarvex-detect ends. The help lists these with their meanings (cli.cpp),
// each command's help the ones that command can end with.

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

} // namespace TarvexDetect

#endif
