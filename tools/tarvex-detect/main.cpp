// tarvex-detect: the command-line host of the detection plugin.
//
// It loads the plugin as the application does, applies the settings and
// debug options, and runs one subcommand. Nothing a module does may end the
// process: fatal errors unwind to the host boundary here.

#include "common/config-manager.h"
#include "common/textconsole.h"
#include "engines/plugin-loader.h"
#include "tools/tarvex-detect/cli.h"
#include "tools/tarvex-detect/commands.h"

#include <exception>
#include <iostream>
#include <string>

#include <climits>
#include <unistd.h>

namespace TarvexDetect {

namespace {

// The plugin is built next to the program.
std::string defaultPluginPath() {
	char buffer[PATH_MAX];
	ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
	if (length <= 0)
		return "detection.so";
	std::string executable(buffer, static_cast<size_t>(length));
	size_t slash = executable.rfind('/');
	return (slash == std::string::npos ? std::string(".") : executable.substr(0, slash)) + "/detection.so";
}

// dlopen searches the library path for a bare name; a user means the file.
std::string pluginFile(const std::string &path) {
	return path.find('/') == std::string::npos ? "./" + path : path;
}

bool applySettings(const Options &options) {
	if (!options.configFile.empty()) {
		Common::String message;
		if (!ConfMan.loadConfigFile(Common::String(options.configFile), message)) {
			std::cerr << "tarvex-detect: cannot load settings from '" << options.configFile << "': " << message.c_str() << '\n';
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

bool applyDebugOptions(const Options &options, const PluginList &plugins) {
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

int run(const Options &options) {
	if (!applySettings(options))
		return kExitFailure;

	PluginLoader loader;
	Common::String message;
	std::string path = options.pluginPath.empty() ? defaultPluginPath() : pluginFile(options.pluginPath);
	if (!loader.load(Common::String(path), message)) {
		std::cerr << "tarvex-detect: " << message.c_str() << '\n';
		return kExitFailure;
	}
	if (!applyDebugOptions(options, loader.getPlugins()))
		return kExitFailure;

	int status = kExitFailure;
	if (!Common::callGuarded([&] { status = runCommand(options, loader.getPlugins()); }, message)) {
		std::cerr << "tarvex-detect: fatal error: " << message.c_str() << '\n';
		return kExitModuleError;
	}
	return status;
}

} // namespace

} // namespace TarvexDetect

int main(int argc, char **argv) {
	using namespace TarvexDetect;
	try {
		Options options;
		int status = kExitSuccess;
		if (!parseCommandLine(argc, argv, options, status))
			return status;
		return run(options);
	} catch (const std::exception &e) {
		std::cerr << "tarvex-detect: " << e.what() << '\n';
	} catch (...) {
		std::cerr << "tarvex-detect: unexpected failure\n";
	}
	return kExitFailure;
}
