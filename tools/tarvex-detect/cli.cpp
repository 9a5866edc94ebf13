#include "tools/tarvex-detect/cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <thread>

namespace TarvexDetect {

namespace {

const char *const kProgramDescription =
	"tarvex-detect loads the detection plugin of Tarvex as the application does and asks its\n"
	"engine modules about themselves and about the games in directories.\n"
	"Data goes to standard output, messages and debug output to standard error.";

#ifndef TARVEX_VERSION
#define TARVEX_VERSION "unknown"
#endif

const char *const kExitSuccessLine = "  0  success\n";
const char *const kExitUsageLine =
	"  1  usage error (also an unknown engine id or debug channel), or a settings file or\n"
	"     plugin that cannot be loaded\n";
const char *const kExitModuleLine = "  3  a module raised a fatal error\n";
const char *const kExitUnreadablePathLine =
	"  2  a path (or a subdirectory met while descending) is not a readable\n"
	"     directory\n";
const char *const kExitWriteLine = "  4  standard output cannot be written\n";

std::string exitStatuses(const std::string &between = std::string(), const char *moduleLine = kExitModuleLine) {
	return std::string("Exit status:\n") + kExitSuccessLine + kExitUsageLine + between + moduleLine + kExitWriteLine;
}

std::string allExitStatuses() {
	return exitStatuses("     (for 'find' also no such game)\n"
	                    "  2  scan: a path (or a subdirectory met while descending) is not a readable\n"
	                    "     directory; identify: a file cannot be examined\n",
	                    "  3  a module raised a fatal error; for scan and identify, the run still\n"
	                    "     completed and this outranks 2\n");
}

// An empty path would silently mean the default.
std::string refuseEmpty(const std::string &value) {
	return value.empty() ? "an empty path names no file" : std::string();
}

const unsigned kMaxJobs = 1024;
const double kMaxTimeoutSeconds = 1e6;

unsigned processorCount() {
	return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxJobs);
}

const char *const kReportFooter =
	"Scans the directories as 'scan' does and prints, for every unknown variant and\n"
	"every copy a fallback recognised with its files' details, a ready row in the rows\n"
	"format (docs/ROWS.md): saved as a .json file in $XDG_DATA_HOME/tarvex/rows/ (or\n"
	"given with --rows), it makes the next scan recognise the copy as a known one.\n"
	"Engines that read no user rows get their row too, as the values to send in.\n"
	"\n"
	"JSON: [{\"path\", \"engineId\", \"gameId\", \"description\", \"kind\" (\"unknown variant\" or\n"
	"  \"fallback\"), \"acceptsRows\" (boolean), \"problem\" (why the row would be refused, or\n"
	"  null), \"rowsFile\": {\"engine\", \"rows\": [row]}}, ...]";

void addCommonOptions(CLI::App &app, Options &options) {
	app.add_flag("--json", options.json, "Print a JSON document instead of text");
	app.add_option("--config", options.configFile,
	               "Load settings from this INI file: section [tarvex] holds\n"
	               "the application settings, every other section is a target")
		->type_name("FILE")
		->check(refuseEmpty);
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
	app.add_option_function<std::vector<std::string>>(
		   "--rows",
		   [&options](const std::vector<std::string> &files) {
			   options.rowsFiles.insert(options.rowsFiles.end(), files.begin(), files.end());
		   },
		   "Also match the rows of this rows file (repeatable; see\n"
		   "docs/ROWS.md); the *.json files of\n"
		   "$XDG_DATA_HOME/tarvex/rows/ are always read")
		->type_name("FILE")
		->allow_extra_args(false);
	app.add_flag("--no-user-rows", options.noUserRows, "Do not read the rows files of $XDG_DATA_HOME/tarvex/rows/");
	app.add_option("--plugin", options.pluginPath, "The detection plugin to load (default: detection.so beside\n"
	               "this program, else ../lib/tarvex/detection.so from its\n"
	               "directory; links to the program are resolved first)")
		->type_name("PATH")
		->check(refuseEmpty);
}

CLI::App *addCommand(CLI::App &app, Options &options, const char *name, const char *description, const std::string &footer,
                     const std::string &statuses = exitStatuses()) {
	CLI::App *command = app.add_subcommand(name, description);
	command->footer(footer + "\n\n" + statuses);
	command->callback([&options, name] { options.command = name; });
	addCommonOptions(*command, options);
	return command;
}

void addEngineArgument(CLI::App &command, Options &options) {
	command.add_option("ENGINE", options.engine, "Engine id, as 'tarvex-detect engines' lists them (case does not matter)")->required();
}

const char *const kSettingsFileHelp =
	"The settings file is the one --config names, or $XDG_CONFIG_HOME/tarvex/tarvex.ini\n"
	"($HOME/.config/tarvex/tarvex.ini without XDG_CONFIG_HOME). It is edited in place:\n"
	"every other section, key, comment and blank line stays as it was, and the file is\n"
	"replaced atomically. A malformed file is refused with its line number.";

void defineSettingsCommands(CLI::App &app, Options &options) {
	CLI::App *add = addCommand(app, options, "add", "Add the games found in directories as targets",
	                           std::string("Every game a module says can be added becomes a section named after its\n"
	                                       "suggested target (\"-2\", \"-3\" ... when taken) with engineid, gameid,\n"
	                                       "description, path, language, platform, extra, guioptions and the game's extra\n"
	                                       "entries. A game already present with the same path, engine and game id is not\n"
	                                       "added again. The file and its directory are created when missing.\n\n") +
	                               kSettingsFileHelp,
	                           exitStatuses(kExitUnreadablePathLine));
	add->add_flag("-r,--recursive", options.recursive, "Also scan every subdirectory");
	add->add_flag("-n,--dry-run", options.dryRun, "Print what would be added; change nothing");
	add->add_option("PATH", options.paths, "Directories to scan")->required();

	CLI::App *panel = addCommand(app, options, "panel", "Show and change a target's engine options",
	                             std::string("Builds the engine's option panel for the target (the engine's own, or its\n"
	                                         "extra options as check boxes), loads the target's settings into it, prints\n"
	                                         "its widgets, applies each --set to the widget of that key (check boxes take\n"
	                                         "true or false, pop-ups an entry's label, its unique beginning or its tag), then\n"
	                                         "lets the panel save.\n\n") +
	                                 kSettingsFileHelp);
	panel->add_option("TARGET", options.panelTarget, "A target of the settings file")->required();
	panel->add_option("--set", options.assignments, "Set a widget (repeatable)")
		->type_name("KEY=VALUE")
		->allow_extra_args(false);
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
	                            "the id (exit status 1).",
	                            exitStatuses("     or no such game\n"));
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
	                            "Text: per directory its path, one aligned line per game (engine:game id, title,\n"
	                            "variant, language, platform, suggested target), the names, sizes and digests\n"
	                            "of an unknown variant's files, then warnings and errors; at the end a summary\n"
	                            "line (directories examined, games found, errors) and the run's notices.\n"
	                            "Control characters and bytes that are not UTF-8 are shown escaped (\\n, \\t,\n"
	                            "\\xHH); colour is used when standard output is a terminal and NO_COLOR is unset.\n"
	                            "\n"
	                            "JSON: {\"directories\": [{\"path\": absolute path, \"games\": [game, ...],\n"
	                            "  \"warnings\": [text, ...], \"errors\": [{\"engineId\", \"message\"}, ...]}, ...],\n"
	                            "  \"notices\": [text, ...]}\n"
	                            "A game has exactly these keys: engineId, gameId, description, extra,\n"
	                            "language (integer code, -1 none), languageCode (\"en\", \"\" for none),\n"
	                            "platform (integer code), platformCode (\"pc\", \"\" for none), guiOptions (the\n"
	                            "option code bytes as integers), suggestedTarget, supportLevel (integer),\n"
	                            "unsupported, hasUnknownFiles, canBeAdded (booleans), matchedFiles ({name:\n"
	                            "{\"size\", \"md5\"}}) and extraEntries ({key: text}, for example \"filename\").\n"
	                            "'tarvex-detect codes' lists the codes. Texts that are not valid UTF-8 hold\n"
	                            "U+FFFD; a directory's exact path bytes are then in \"pathHex\", a matched\n"
	                            "file's name bytes in \"nameHex\", and a game has one more key, after\n"
	                            "extraEntries: \"extraEntriesHex\" ({key: the value's bytes}), all hexadecimal.\n"
	                            "'warnings' holds every warning and log message raised while the directory\n"
	                            "was examined; 'errors' the fatal errors of modules, each of which ended only\n"
	                            "that module's answer for that directory. A path that cannot be listed has\n"
	                            "no games and the one error {\"engineId\": null, \"message\": \"PATH: REASON\"}.\n"
	                            "'notices' holds what modules say once per run rather than about one\n"
	                            "directory: before the first directory every module is asked about an empty\n"
	                            "one, and what it says then is a notice.\n"
	                            "\n"
	                            "NDJSON (--ndjson): the same directory records, one per line, each printed as\n"
	                            "soon as it and every directory before it are done, then {\"notices\": [...]}.\n"
	                            "\n"
	                            "While a recursive scan runs, a progress line (directories examined, games\n"
	                            "found, the current directory) is kept on standard error when that is a\n"
	                            "terminal, unless --quiet.\n"
	                            "\n"
	                            "Directories are examined by -j worker processes, each with its own copy of\n"
	                            "the modules; the output is the same whatever their number. A worker that\n"
	                            "crashes or exceeds --timeout costs only the directory it was examining,\n"
	                            "which gets the error \"detection crashed (signal N)\" or \"detection timed\n"
	                            "out\" (exit status 3), and a new worker takes over.",
	                            exitStatuses(kExitUnreadablePathLine,
	                                         "  3  a module raised a fatal error; the scan still completed, and this\n"
	                                         "     outranks 2\n"));
	CLI::Option *recursive = scan->add_flag("-r,--recursive", options.recursive,
	                                        "Also scan every subdirectory, depth-first in name order;\n"
	                                        "directories with no game, warning or error are then\n"
	                                        "left out");
	scan->add_option("--max-depth", options.maxDepth,
	                 "With --recursive, descend at most N levels below each\n"
	                 "path given (0: only the paths themselves)")
		->type_name("N")
		->check(CLI::NonNegativeNumber.description(""))
		->needs(recursive);
	scan->add_option("--exclude", options.excludes,
	                 "With --recursive, do not descend into directories whose\n"
	                 "name matches this shell pattern (a pattern with a '/'\n"
	                 "is matched against the whole path, * matching '/' too);\n"
	                 "repeatable")
		->type_name("GLOB")
		->allow_extra_args(false)
		->needs(recursive);
	scan->add_flag("--ndjson", options.ndjson,
	               "Print one JSON directory record per line, streamed as\n"
	               "the scan goes on, instead of one document at the end");
	scan->add_flag("-q,--quiet", options.quiet, "No progress line on standard error");
	scan->add_option("-j,--jobs", options.jobs,
	                 "Examine directories in N worker processes (default:\n"
	                 "the number of processors, at most 1024); 0 examines\n"
	                 "them in this process, without crash isolation or\n"
	                 "timeout, for debugging")
		->type_name("N")
		->check(CLI::Range(0u, kMaxJobs).description(""));
	scan->add_option("--timeout", options.timeoutSeconds,
	                 "Give up on a directory whose detection takes longer\n"
	                 "than this (default 60, at most 1000000); its worker is\n"
	                 "replaced")
		->type_name("SECONDS")
		->check(CLI::Range(0.001, kMaxTimeoutSeconds).description(""));
	scan->add_option("--engine", options.engines, "Ask only this engine (repeatable; case does not matter)")
		->type_name("ID")
		->allow_extra_args(false);
	scan->add_option("PATH", options.paths, "Directories to scan")->required();

	CLI::App *report = addCommand(app, options, "report", "Print rows for the copies no row knows",
	                              kReportFooter, exitStatuses(kExitUnreadablePathLine));
	report->add_flag("-r,--recursive", options.recursive, "Also examine every subdirectory");
	report->add_option("--engine", options.engines, "Ask only this engine (repeatable; case does not matter)")
		->type_name("ID")
		->allow_extra_args(false);
	report->add_option("PATH", options.paths, "Directories to examine")->required();

	defineSettingsCommands(app, options);

	CLI::App *identify = addCommand(app, options, "identify", "Say which games the given files belong to",
	                                "Each file's directory is examined as 'scan' examines it (in this process), and\n"
	                                "per file the games are printed whose matched files or \"filename\" entry name\n"
	                                "that file, or that name no file and whose module opened it (a disk image's\n"
	                                "game): \"FILE: engine:gameId title (extra) [language, platform]\", or\n"
	                                "\"FILE: no game\". A story file, a disk image or a data file can be asked about\n"
	                                "directly.\n"
	                                "JSON: [{\"file\": FILE, \"games\": [game, ...]}, ...], games as 'scan' gives them.",
	                                exitStatuses("  2  a file is not a regular file or its directory cannot be listed\n"));
	identify->add_option("FILE", options.paths, "Files to identify")->required();

	addCommand(app, options, "codes", "List the language, platform and GUI-option codes",
	           "The numbers that JSON game records and detection tables use, with the text\n"
	           "codes that settings store and a description of each.\n"
	           "JSON: {\"languages\": [{\"number\", \"code\", \"description\"}, ...], \"platforms\": [...],\n"
	           "  \"guiOptions\": [...]}",
	           exitStatuses(std::string(), ""));
}

const CLI::App *findCommand(const CLI::App &app, const std::string &name) {
	std::vector<const CLI::App *> found =
		app.get_subcommands([&name](const CLI::App *command) { return command->get_name() == name; });
	return found.empty() ? nullptr : found.front();
}

std::vector<std::string> commandNames(const CLI::App &app) {
	std::vector<std::string> names;
	for (const CLI::App *command : app.get_subcommands([](const CLI::App *) { return true; }))
		names.push_back(command->get_name());
	return names;
}

size_t editDistance(const std::string &a, const std::string &b) {
	std::vector<size_t> row(b.size() + 1);
	for (size_t j = 0; j <= b.size(); ++j)
		row[j] = j;
	for (size_t i = 1; i <= a.size(); ++i) {
		size_t diagonal = row[0];
		row[0] = i;
		for (size_t j = 1; j <= b.size(); ++j) {
			size_t above = row[j];
			row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
			diagonal = above;
		}
	}
	return row[b.size()];
}

// The candidate nearest to `word`, when it is near enough to be a slip.
std::string nearest(const std::string &word, const std::vector<std::string> &candidates) {
	std::string best;
	size_t bestDistance = std::max<size_t>(2, word.size() / 3) + 1;
	for (const std::string &candidate : candidates) {
		size_t distance = editDistance(word, candidate);
		if (distance < bestDistance) {
			best = candidate;
			bestDistance = distance;
		}
	}
	return best;
}

std::string suggestion(const std::string &word, const std::vector<std::string> &candidates) {
	std::string best = nearest(word, candidates);
	return best.empty() ? std::string() : "; did you mean '" + best + "'?";
}

std::vector<std::string> optionNames(const CLI::App &app) {
	std::vector<std::string> names;
	for (const CLI::Option *option : app.get_options()) {
		for (const std::string &name : option->get_lnames())
			names.push_back("--" + name);
		for (const std::string &name : option->get_snames())
			names.push_back("-" + name);
	}
	return names;
}

bool takesValue(const CLI::App &app, const std::string &name) {
	for (const CLI::Option *option : app.get_options()) {
		if (option->check_name(name))
			return option->get_type_size() != 0 && option->get_positional() == false;
	}
	return false;
}

// Finds the first word of the command line that names no command or option
// of the command it belongs to, and says so; empty when there is none.
std::string describeUnknownWord(const CLI::App &app, int argc, char **argv) {
	const CLI::App *command = nullptr;
	for (int i = 1; i < argc; ++i) {
		std::string arg = argv[i];
		if (arg == "--")
			return std::string();
		const CLI::App &scope = command ? *command : app;
		if (arg.size() > 1 && arg[0] == '-') {
			std::string name = arg.substr(0, arg.find('='));
			bool known = scope.get_option_no_throw(name) || app.get_option_no_throw(name) || name == "--help" || name == "-h";
			if (!known && name.size() > 2 && name[1] != '-')
				known = scope.get_option_no_throw(name.substr(0, 2)) || app.get_option_no_throw(name.substr(0, 2));
			if (!known) {
				std::vector<std::string> names = optionNames(scope);
				return "unknown option '" + name + "'" + suggestion(name, names);
			}
			if (arg.find('=') == std::string::npos && name.size() == arg.size() && (takesValue(scope, name) || takesValue(app, name)))
				++i;
			continue;
		}
		if (!command) {
			command = findCommand(app, arg);
			if (!command)
				return "unknown command '" + arg + "'" + suggestion(arg, commandNames(app));
		}
	}
	return std::string();
}

void reportUsageError(const std::string &message) {
	std::cerr << "tarvex-detect: " << message << "\nRun 'tarvex-detect --help' for usage.\n";
}

// `help [COMMAND]`: the help of the program or of one command.
bool printHelp(CLI::App &app, const std::string &name, int &exitStatus) {
	if (name.empty()) {
		// app.help() would describe the command chosen, which is "help".
		std::cout << app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
		exitStatus = kExitSuccess;
		return false;
	}
	const CLI::App *command = findCommand(app, name);
	if (!command) {
		reportUsageError("unknown command '" + name + "'" + suggestion(name, commandNames(app)));
		exitStatus = kExitFailure;
		return false;
	}
	std::cout << command->help(app.get_name());
	exitStatus = kExitSuccess;
	return false;
}

} // namespace

bool editsSettings(const std::string &command) {
	return command == "add" || command == "panel";
}

bool parseCommandLine(int argc, char **argv, Options &options, int &exitStatus) {
	CLI::App app(kProgramDescription, "tarvex-detect");
	app.footer(std::string("Run 'tarvex-detect help COMMAND' or 'tarvex-detect COMMAND --help' for a command's\n"
	                       "arguments and output.\n\n") +
	           allExitStatuses());
	app.set_version_flag("--version", std::string("tarvex-detect ") + TARVEX_VERSION);
	app.require_subcommand(1);
	// Common options may come before or after the command.
	app.fallthrough();
	addCommonOptions(app, options);
	defineCommands(app, options);
	std::string helpTopic;
	CLI::App *help = app.add_subcommand("help", "Show the help of the program or of one command");
	help->add_option("COMMAND", helpTopic, "The command to describe");
	help->footer("Exit status:\n" + std::string(kExitSuccessLine) + "  1  no such command\n");

	options.jobs = processorCount();
	try {
		app.parse(argc, argv);
	} catch (const CLI::CallForHelp &e) {
		exitStatus = app.exit(e, std::cout, std::cerr) == 0 ? kExitSuccess : kExitFailure;
		return false;
	} catch (const CLI::CallForAllHelp &e) {
		exitStatus = app.exit(e, std::cout, std::cerr) == 0 ? kExitSuccess : kExitFailure;
		return false;
	} catch (const CLI::CallForVersion &e) {
		exitStatus = app.exit(e, std::cout, std::cerr) == 0 ? kExitSuccess : kExitFailure;
		return false;
	} catch (const CLI::ParseError &e) {
		std::string unknown = describeUnknownWord(app, argc, argv);
		if (!unknown.empty())
			reportUsageError(unknown);
		else if (argc <= 1 || (dynamic_cast<const CLI::RequiredError *>(&e) && app.get_subcommands().empty()))
			reportUsageError("a command is required");
		else
			reportUsageError(e.what());
		exitStatus = kExitFailure;
		return false;
	}
	if (help->parsed())
		return printHelp(app, helpTopic, exitStatus);
	if (options.json && options.ndjson) {
		reportUsageError("--json and --ndjson exclude each other");
		exitStatus = kExitFailure;
		return false;
	}
	return true;
}

} // namespace TarvexDetect
