#include "tools/tarvex-detect/cli.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace TarvexDetect {

namespace {

const char *const kProgramDescription =
	"tarvex-detect loads the detection plugin of Tarvex as the application does and asks its\n"
	"engine modules about themselves and about the games in directories.\n"
	"Data goes to standard output, messages and debug output to standard error.";

const char *const kExitStatuses =
	"Exit status:\n"
	"  0  success\n"
	"  1  usage error (also an unknown engine id or debug channel), a settings file or plugin\n"
	"     that cannot be loaded, or no such game for 'find'\n"
	"  2  scan: a path (or a subdirectory met while descending) is not a readable directory\n"
	"  3  a module raised a fatal error; for scan, the scan still completed and this\n"
	"     outranks 2";

void addCommonOptions(CLI::App &app, Options &options) {
	app.add_flag("--json", options.json, "Print a JSON document instead of text");
	app.add_option("--config", options.configFile,
	               "Load settings from this INI file: section [tarvex] holds\n"
	               "the application settings, every other section is a target")
		->type_name("FILE");
	app.add_option_function<std::string>("--target", [&options](const std::string &value) { options.target = value; },
	                                     "Make this target's settings the active domain (without\n"
	                                     "it the application domain is active); 'options' then\n"
	                                     "lists the options this target offers, and 'scan' keeps to\n"
	                                     "copies matching its \"language\", \"platform\" and \"extra\"\n"
	                                     "settings")
		->type_name("T");
	app.add_option_function<int>("-d,--debuglevel", [&options](const int &value) { options.debugLevel = value; },
	                             "Print debug messages up to this level on standard error")
		->type_name("LEVEL");
	app.add_option("--debugflags", options.debugFlags,
	               "Enable debug channels: comma-separated names as\n"
	               "'channels ENGINE' lists them, 'detection' for traces of\n"
	               "detection as a whole, 'all' for every channel; the debug\n"
	               "level is 0 unless -d says otherwise")
		->type_name("LIST");
	app.add_option("--plugin", options.pluginPath, "The detection plugin to load (default: detection.so\n"
	               "beside this program)")
		->type_name("PATH");
}

CLI::App *addCommand(CLI::App &app, Options &options, const char *name, const char *description, const std::string &footer) {
	CLI::App *command = app.add_subcommand(name, description);
	command->footer(footer + "\n\n" + kExitStatuses + "\n");
	command->callback([&options, name] { options.command = name; });
	addCommonOptions(*command, options);
	return command;
}

void addEngineArgument(CLI::App &command, Options &options) {
	command.add_option("ENGINE", options.engine, "Engine id, as 'tarvex-detect engines' lists them (case does not matter)")->required();
}

void defineCommands(CLI::App &app, Options &options) {
	addCommand(app, options, "engines", "List the engine modules in registry order",
	           "Text: one row per module: position, tag, engine id, plugin type, name.\n"
	           "JSON: [{\"position\": 1, \"tag\": \"SCUMM\", \"engineId\": \"scumm\", \"name\": \"...\", \"pluginType\": 0}, ...]");

	CLI::App *games = addCommand(app, options, "games", "List the games an engine supports",
	                             "JSON: [{\"gameId\": \"...\", \"description\": \"...\"}, ...]");
	addEngineArgument(*games, options);

	CLI::App *find = addCommand(app, options, "find", "Look a game id up in an engine (obsolete ids included)",
	                            "JSON: {\"gameId\": \"...\", \"description\": \"...\"}, or null when the engine does not know\n"
	                            "the id (exit status 1).");
	addEngineArgument(*find, options);
	find->add_option("GAMEID", options.gameId, "The game id to look up")->required();

	CLI::App *channels = addCommand(app, options, "channels", "List an engine's debug channels",
	                                "Their names are what --debugflags accepts.\n"
	                                "JSON: [{\"channel\": 1, \"name\": \"...\", \"description\": \"...\"}, ...], or null when\n"
	                                "the engine has no debug channels.");
	addEngineArgument(*channels, options);

	CLI::App *extra = addCommand(app, options, "options", "List the extra game options an engine offers",
	                             "With --target, the options offered to that target; without it, all of them.\n"
	                             "JSON: [{\"label\": \"...\", \"tooltip\": \"...\", \"configKey\": \"...\", \"defaultValue\": false}, ...]");
	addEngineArgument(*extra, options);

	CLI::App *scan = addCommand(app, options, "scan", "Detect the games in directories",
	                            "Each directory is listed and handed to every engine module in registry order (or\n"
	                            "to the modules named with --engine). Directory links are not followed and\n"
	                            "only regular files are ever opened; hidden entries are skipped.\n"
	                            "\n"
	                            "Text: per directory its path, one line per game (engine:game id, title,\n"
	                            "variant, language and platform, suggested target), the sizes and digests of\n"
	                            "an unknown variant's files, then warnings and module errors.\n"
	                            "\n"
	                            "JSON: {\"directories\": [{\"path\": absolute path, \"games\": [game, ...],\n"
	                            "  \"warnings\": [text, ...], \"errors\": [{\"engineId\", \"message\"}, ...]}, ...]}\n"
	                            "A game has exactly these keys: engineId, gameId, description, extra,\n"
	                            "language (integer code, -1 none), platform (integer code), guiOptions (the\n"
	                            "option code bytes as integers), suggestedTarget, supportLevel (integer),\n"
	                            "unsupported, hasUnknownFiles, canBeAdded (booleans), matchedFiles ({name:\n"
	                            "{\"size\", \"md5\"}}) and extraEntries ({key: text}, for example \"filename\").\n"
	                            "'warnings' holds every warning and log message raised while the directory\n"
	                            "was examined; 'errors' the fatal errors of modules, each of which ended only\n"
	                            "that module's answer for that directory.");
	scan->add_flag("-r,--recursive", options.recursive,
	               "Also scan every subdirectory, depth-first in name order;\n"
	               "directories with no game, warning or error are then\n"
	               "left out");
	scan->add_option("--engine", options.engines, "Ask only this engine (repeatable; case does not matter)")
		->type_name("ID")
		->allow_extra_args(false);
	scan->add_option("PATH", options.paths, "Directories to scan")->required();
}

} // namespace

bool parseCommandLine(int argc, char **argv, Options &options, int &exitStatus) {
	CLI::App app(kProgramDescription, "tarvex-detect");
	app.footer(std::string("Run 'tarvex-detect COMMAND --help' for a command's arguments and output.\n\n") + kExitStatuses + std::string("\n"));
	app.require_subcommand(1);
	// Common options may come before or after the command.
	app.fallthrough();
	addCommonOptions(app, options);
	defineCommands(app, options);

	try {
		app.parse(argc, argv);
	} catch (const CLI::CallForHelp &e) {
		exitStatus = app.exit(e, std::cout, std::cerr) == 0 ? kExitSuccess : kExitFailure;
		return false;
	} catch (const CLI::CallForAllHelp &e) {
		exitStatus = app.exit(e, std::cout, std::cerr) == 0 ? kExitSuccess : kExitFailure;
		return false;
	} catch (const CLI::ParseError &e) {
		std::cerr << "tarvex-detect: " << e.what() << "\nRun 'tarvex-detect --help' for usage.\n";
		exitStatus = kExitFailure;
		return false;
	}
	return true;
}

} // namespace TarvexDetect
