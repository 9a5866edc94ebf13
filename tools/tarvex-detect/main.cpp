// tarvex-detect: the command-line host of the detection plugin.
//
// It loads the plugin as the application does, applies the settings and
// debug options, and runs one subcommand. Nothing a module does may end the
// process: fatal errors unwind to the host boundary here.

#include "common/config-manager.h"
#include "common/textconsole.h"
#include "engines/plugin-loader.h"
#include "tools/tarvex-detect/cli.h"
#include "tools/tarvex-detect/debug-flags.h"
#include "tools/tarvex-detect/standard-output.h"
#include "tools/tarvex-detect/user-rows.h"

#include <exception>
#include <cstdlib>
#include <iostream>
#include <string>

#include <climits>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace TarvexDetect {

namespace {

// The directory of the program file itself: a symbolic link to the program
// or a copy of it must find the plugin of the tree it lies in.
std::string programDirectory() {
	char buffer[PATH_MAX];
	ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
	if (length <= 0)
		return ".";
	std::string executable(buffer, static_cast<size_t>(length));
	size_t slash = executable.rfind('/');
	return slash == std::string::npos ? std::string(".") : executable.substr(0, slash);
}

bool isRegularFile(const std::string &path) {
	struct stat status;
	return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// In the build tree the plugin is built beside the program; installed, it
// lies in ../lib/tarvex. Empty when neither holds one.
std::string defaultPluginPath(std::string &tried) {
	std::string directory = programDirectory();
	const std::string candidates[] = {directory + "/detection.so", directory + "/../lib/tarvex/detection.so"};
	for (const std::string &candidate : candidates) {
		if (isRegularFile(candidate))
			return candidate;
	}
	tried = "'" + candidates[0] + "' or '" + candidates[1] + "'";
	return std::string();
}

// dlopen searches the library path for a bare name; a user means the file.
std::string pluginFile(const std::string &path) {
	return path.find('/') == std::string::npos ? "./" + path : path;
}

// The host's message names the file already; say it once, as `add` does.
std::string settingsLoadMessage(const std::string &path, const std::string &hostMessage) {
	const std::string hostPrefix = "Could not load settings file \"" + path + "\": ";
	std::string reason = hostMessage.rfind(hostPrefix, 0) == 0 ? hostMessage.substr(hostPrefix.size()) : hostMessage;
	return "cannot load settings from '" + path + "': " + reason;
}

// `loadFile`: false for the commands that edit the settings file themselves.
bool applySettings(const GlobalOptions &options, bool loadFile) {
	if (!options.configFile.empty() && loadFile) {
		Common::String message;
		if (!ConfMan.loadConfigFile(Common::String(options.configFile), message)) {
			std::cerr << "tarvex-detect: " << settingsLoadMessage(options.configFile, message.c_str()) << '\n';
			return false;
		}
	}
	if (options.target) {
		Common::String target(*options.target);
		if (!ConfMan.hasGameDomain(target))
			std::cerr << "tarvex-detect: warning: '" << *options.target << "' is not a target of the loaded settings\n";
		ConfMan.setActiveDomain(target);
	}
	return true;
}

bool applyDebugOptions(const GlobalOptions &options, const PluginList &plugins) {
	if (options.debugLevel)
		Common::setDebugLevel(*options.debugLevel);
	if (options.debugFlags.empty())
		return true;
	uint32_t channels = 0;
	std::string unknown;
	if (!resolveDebugFlags(options.debugFlags, plugins, channels, unknown)) {
		std::cerr << "tarvex-detect: unknown debug channel '" << unknown
		          << "'; run 'tarvex-detect channels ENGINE' to see an engine's channels\n";
		return false;
	}
	if (!options.debugLevel)
		Common::setDebugLevel(0);
	Common::enableDebugChannels(channels);
	return true;
}

int run(const CommandLine &line) {
	const GlobalOptions &options = line.global;
	if (line.command->needs == CommandNeeds::kNothing)
		return line.run(options, PluginList());
	if (!applySettings(options, line.command->needs == CommandNeeds::kPlugin))
		return kExitSettingsError;

	PluginLoader loader;
	Common::String message;
	std::string path = pluginFile(options.pluginPath);
	if (options.pluginPath.empty()) {
		std::string tried;
		path = defaultPluginPath(tried);
		if (path.empty()) {
			std::cerr << "tarvex-detect: no detection plugin found at " << tried << "; name one with --plugin\n";
			return kExitPluginError;
		}
	}
	if (!loader.load(Common::String(path), message)) {
		std::cerr << "tarvex-detect: " << message.c_str() << '\n';
		return kExitPluginError;
	}
	if (!applyDebugOptions(options, loader.getPlugins()))
		return kExitUsage;
	// Before any scan, and so before its worker processes are started.
	if (!loadUserRows(options, loader.getPlugins()))
		return kExitUsage;

	int status = kExitSuccess;
	if (!Common::callGuarded([&] { status = line.run(options, loader.getPlugins()); }, message)) {
		std::cerr << "tarvex-detect: fatal error: " << message.c_str() << '\n';
		return kExitModuleError;
	}
	return status;
}

} // namespace

} // namespace TarvexDetect

// libarchive converts each ZIP member's time with mktime, and the C library
// looks at /etc/localtime again at every such call unless TZ names the
// zone: a stat per member. Naming the file it would read anyway keeps the
// same zone and spares the stats.
void nameTheLocalTimeZone() {
	if (!std::getenv("TZ"))
		::setenv("TZ", ":/etc/localtime", 0);
}

// Under a file-size limit, a write past it kills the process unless the
// signal is ignored; ignored, the write fails with EFBIG, and the command
// that made it says so and leaves the file it was replacing whole.
void reportWritesPastTheFileSizeLimit() {
	::signal(SIGXFSZ, SIG_IGN);
}

int main(int argc, char **argv) {
	using namespace TarvexDetect;
	nameTheLocalTimeZone();
	reportWritesPastTheFileSizeLimit();
	try {
		CommandLine line;
		int status = kExitSuccess;
		if (!parseCommandLine(argc, argv, line, status)) {
			flushStandardOutput();
			return status;
		}
		status = run(line);
		flushStandardOutput();
		return status;
	} catch (const OutputError &e) {
		std::cerr << "tarvex-detect: " << e.what() << '\n';
		return kExitWriteError;
	} catch (const std::exception &e) {
		std::cerr << "tarvex-detect: fatal error: " << e.what() << '\n';
	} catch (...) {
		std::cerr << "tarvex-detect: fatal error: unexpected failure\n";
	}
	// The tool's own failure (out of memory, say) ends the run as a module's fatal error does.
	return kExitModuleError;
}
