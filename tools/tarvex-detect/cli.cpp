#include "tools/tarvex-detect/cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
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

// Which commands can end with a status.
enum class CommandSet { kEvery, kWithPlugin, kWithPaths, kFind };

struct ExitStatusRow {
	int status;
	CommandSet commands;
	const char *meaning;
};

// The one table of exit statuses: the program's help lists every row, a
// command's help the rows that command can end with. README.md and the
// manual page hold the same table.
const ExitStatusRow kExitStatusTable[] = {
	{kExitSuccess, CommandSet::kEvery, "success"},
	{kExitNotFound, CommandSet::kFind, "find: the engine knows no such game"},
	{kExitUnreadablePath, CommandSet::kWithPaths,
	 "a path given to scan, report, add or identify (or a subdirectory met while descending) cannot be "
	 "examined; the other paths still are"},
	{kExitModuleError, CommandSet::kWithPlugin,
	 "a module raised a fatal error, or a scan's worker crashed or timed out on a directory; scan, "
	 "report, add and identify still complete the run, and 3 outranks 2"},
	{kExitWriteError, CommandSet::kEvery,
	 "standard output cannot be written (a full disk, a closed descriptor); a reader that goes away, "
	 "such as head, ends the program quietly"},
	{kExitSettingsError, CommandSet::kWithPlugin, "the settings file cannot be loaded, locked or saved"},
	{kExitPluginError, CommandSet::kWithPlugin, "the detection plugin cannot be found or loaded"},
	{kExitUsage, CommandSet::kEvery,
	 "usage error: an unknown command, option, engine id or debug channel, a bad value, or a --rows "
	 "file that cannot be read"},
};

// `codes` and `help` load neither settings nor the plugin.
bool canEndWith(const ExitStatusRow &row, const std::string &command) {
	switch (row.commands) {
	case CommandSet::kEvery:
		return true;
	case CommandSet::kWithPlugin:
		return command != "codes" && command != "help";
	case CommandSet::kWithPaths:
		return command == "scan" || command == "report" || command == "add" || command == "identify";
	case CommandSet::kFind:
		return command == "find";
	}
	return false;
}

const size_t kHelpWidth = 80;

// "  64  meaning", wrapped under the meaning.
std::string exitStatusLines(const ExitStatusRow &row) {
	std::string number = std::to_string(row.status);
	std::string text = std::string(4 - number.size(), ' ') + number + "  ";
	const std::string indent(6, ' ');
	size_t column = text.size();
	std::istringstream words(row.meaning);
	bool first = true;
	for (std::string word; words >> word; first = false) {
		if (!first && column + 1 + word.size() > kHelpWidth) {
			text += "\n" + indent;
			column = indent.size();
		} else if (!first) {
			text += ' ';
			++column;
		}
		text += word;
		column += word.size();
	}
	return text + "\n";
}

// The statuses `command` can end with; every status for the program itself ("").
std::string exitStatuses(const std::string &command) {
	std::string text = "Exit status:\n";
	for (const ExitStatusRow &row : kExitStatusTable) {
		if (command.empty() || canEndWith(row, command))
			text += exitStatusLines(row);
	}
	return text;
}

// An empty path would silently mean the default.
std::string refuseEmpty(const std::string &value) {
	return value.empty() ? "an empty path names no file" : std::string();
}

const unsigned kMaxJobs = 1024;
const double kMaxTimeoutSeconds = 1e6;

// The whole number `text` spells, without surrounding blanks.
std::optional<long long> wholeNumber(const std::string &text) {
	if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
		return std::nullopt;
	char *end = nullptr;
	errno = 0;
	long long value = std::strtoll(text.c_str(), &end, 10);
	if (errno != 0 || *end != '\0')
		return std::nullopt;
	return value;
}

std::string checkMaxDepth(const std::string &text) {
	std::optional<long long> depth = wholeNumber(text);
	if (depth && *depth < 0)
		return "N must be 0 or more";
	if (!depth || *depth > INT_MAX)
		return "N must be a whole number, 0 or more, at most " + std::to_string(INT_MAX);
	return std::string();
}

std::string checkJobs(const std::string &text) {
	std::optional<long long> jobs = wholeNumber(text);
	if (!jobs || *jobs < 0 || *jobs > kMaxJobs)
		return "N must be a whole number from 0 to " + std::to_string(kMaxJobs);
	return std::string();
}

std::string checkTimeout(const std::string &text) {
	char *end = nullptr;
	double seconds = text.empty() ? 0 : std::strtod(text.c_str(), &end);
	if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || *end != '\0' || !std::isfinite(seconds) ||
	    seconds <= 0 || seconds > kMaxTimeoutSeconds)
		return "SECONDS must be more than 0 seconds and at most " + std::to_string(static_cast<long long>(kMaxTimeoutSeconds));
	return std::string();
}

std::string checkColour(const std::string &text) {
	return text == "auto" || text == "always" || text == "never" ? std::string() : "WHEN must be auto, always or never";
}

ColourChoice colourChoiceOf(const std::string &text) {
	if (text == "always")
		return ColourChoice::kAlways;
	return text == "never" ? ColourChoice::kNever : ColourChoice::kAuto;
}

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
	app.add_option_function<std::string>(
		   "--color,--colour", [&options](const std::string &value) { options.colour = colourChoiceOf(value); },
		   "Colour text output: auto (the default: when standard\n"
		   "output is a terminal, NO_COLOR is unset or empty and\n"
		   "TERM is not dumb), always or never")
		->type_name("WHEN")
		->check(checkColour);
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

CLI::App *addCommand(CLI::App &app, Options &options, const char *name, const char *description, const std::string &footer) {
	CLI::App *command = app.add_subcommand(name, description);
	command->footer(footer + "\n\n" + exitStatuses(name));
	command->callback([&options, name] { options.command = name; });
	addCommonOptions(*command, options);
	return command;
}

// --engine sky,queen as well as --engine sky --engine queen, as --debugflags takes lists.
void addEngineOption(CLI::App &command, Options &options) {
	command.add_option("--engine", options.engines,
	                   "Ask only this engine; a comma-separated list names\n"
	                   "several (repeatable; case does not matter)")
		->type_name("ID")
		->delimiter(',')
		->allow_extra_args(false);
}

void addEngineArgument(CLI::App &command, Options &options) {
	command.add_option("ENGINE", options.engine, "Engine id, as 'tarvex-detect engines' lists them (case does not matter)")->required();
}

const char *const kSettingsFileHelp =
	"The settings file is the one --config names, or $XDG_CONFIG_HOME/tarvex/tarvex.ini\n"
	"($HOME/.config/tarvex/tarvex.ini without XDG_CONFIG_HOME). It is edited in place:\n"
	"every other section, key, comment and blank line stays as it was, and the file is\n"
	"replaced atomically. A malformed file is refused with its line number. While a\n"
	"command changes the file it holds the lock FILE.lock beside it, and a command that\n"
	"finds it held waits up to 5 seconds, then gives up with exit status 5.";

void defineSettingsCommands(CLI::App &app, Options &options) {
	CLI::App *add = addCommand(app, options, "add", "Add the games found in directories as targets",
	                           std::string("Every game a module says can be added becomes a section named after its\n"
	                                       "suggested target (\"-2\", \"-3\" ... when taken) with engineid, gameid,\n"
	                                       "description, path, language, platform, extra, guioptions and the game's extra\n"
	                                       "entries. A game already present with the same path, engine and game id and the\n"
	                                       "same \"filename\" entry is not added again, so each story file of a directory\n"
	                                       "is a target of its own. A game whose path or file name begins or ends with\n"
	                                       "white space or holds a line break is not added (exit status 2): the settings\n"
	                                       "file would read it back as another one. Names are shown escaped as 'scan'\n"
	                                       "shows them. The file and its directory are created when missing.\n"
	                                       "JSON: {\"settingsFile\", \"dryRun\", \"targets\": [{\"target\" (null when none),\n"
	                                       "  \"status\" (\"added\", \"would add\", \"present\", \"cannot be added\" or \"refused\"),\n"
	                                       "  \"engineId\", \"gameId\", \"description\", \"path\", and for \"refused\" \"reason\"}, ...]}\n\n") +
	                               kSettingsFileHelp);
	add->add_flag("-r,--recursive", options.recursive, "Also scan every subdirectory");
	add->add_flag("-n,--dry-run", options.dryRun, "Print what would be added; change nothing");
	add->add_option("PATH", options.paths, "Directories to scan")->required();

	CLI::App *panel = addCommand(app, options, "panel", "Show and change a target's engine options",
	                             std::string("Builds the engine's option panel for the target (the engine's own, or its\n"
	                                         "extra options as check boxes), loads the target's settings into it, prints\n"
	                                         "its widgets and changes nothing. With --set it applies each to the widget of\n"
	                                         "that key (check boxes take true or false, pop-ups an entry's label, its unique\n"
	                                         "beginning or its tag), lets the panel save, and writes the keys the set widgets\n"
	                                         "decide; the settings the panel only loaded stay as the file has them, unless\n"
	                                         "keeping an older form of one would undo the change.\n\n") +
	                                 kSettingsFileHelp);
	panel->add_option("TARGET", options.panelTarget, "A target of the settings file")->required();
	panel->add_option("--set", options.assignments, "Set a widget (repeatable)")
		->type_name("KEY=VALUE")
		->allow_extra_args(false);
}

void defineCommands(CLI::App &app, Options &options) {
	addCommand(app, options, "engines", "List the engine modules in registry order",
	           "Text: a table with the columns # (position), TAG, ENGINE (engine id), TYPE\n"
	           "(plugin type: engine-detection, as every module of this plugin is) and NAME.\n"
	           "JSON: [{\"position\": 1, \"tag\": \"SCUMM\", \"engineId\": \"scumm\", \"name\": \"...\",\n"
	           "  \"pluginType\": 0, \"pluginTypeName\": \"engine-detection\"}, ...]");

	CLI::App *games = addCommand(app, options, "games", "List the games an engine supports",
	                             "JSON: [{\"gameId\": \"...\", \"description\": \"...\"}, ...]");
	addEngineArgument(*games, options);

	CLI::App *find = addCommand(app, options, "find", "Look a game id up in an engine (obsolete ids included)",
	                            "JSON: {\"gameId\": \"...\", \"description\": \"...\"}, or null when the engine does not know\n"
	                            "the id (exit status 1).");
	addEngineArgument(*find, options);
	find->add_option("GAMEID", options.gameId, "The game id to look up (case does not matter)")->required();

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
	                            "variant, language, platform, suggested target), under it \"(could not read\n"
	                            "NAME)\" when the game was recognised although a file of it could not be read,\n"
	                            "the names, sizes and digests of an unknown variant's files (\"md5 of the first\n"
	                            "N bytes\" when the engine digests only the leading bytes, so md5sum of the whole\n"
	                            "file differs), then warnings and errors. Standard output holds only these\n"
	                            "records: the summary line (directories examined, games found, errors) and the\n"
	                            "run's notices go to standard error, each line starting \"tarvex-detect: \";\n"
	                            "--quiet leaves the notices out. The modules' word that an engine plugin is\n"
	                            "not present (no engine comes with this tool, so those engines' fallback\n"
	                            "detection does not run) is one notice line. A message asking to report a copy\n"
	                            "is followed by a line saying how.\n"
	                            "Control characters and bytes that are not UTF-8 are shown escaped (\\n, \\t,\n"
	                            "\\xHH). --color says when colour is used; by default when standard output is a\n"
	                            "terminal, NO_COLOR is unset or empty and TERM is not \"dumb\".\n"
	                            "\n"
	                            "JSON: {\"directories\": [{\"path\": absolute path, \"games\": [game, ...],\n"
	                            "  \"warnings\": [text, ...], \"errors\": [{\"engineId\", \"message\"}, ...]}, ...],\n"
	                            "  \"notices\": [text, ...]}\n"
	                            "A game has exactly these keys: engineId, gameId, description, extra,\n"
	                            "language (integer code, -1 none), languageCode (\"en\", \"\" for none),\n"
	                            "platform (integer code), platformCode (\"pc\", \"\" for none), guiOptions (the\n"
	                            "option code bytes as integers), suggestedTarget, supportLevel (integer),\n"
	                            "unsupported, hasUnknownFiles, canBeAdded (booleans), matchedFiles ({name:\n"
	                            "{\"size\", \"md5\", \"md5Bytes\"}}: md5Bytes is how many leading bytes the md5\n"
	                            "covers, the size for a whole file, left out when the module does not say; a\n"
	                            "file that could not be read has size -1 and md5 \"\"), unreadableFiles (the\n"
	                            "names of those), and extraEntries ({key: text}, for example \"filename\").\n"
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
	                            "one, and what it says then is a notice, in the module's own words, and never\n"
	                            "also a directory's warning.\n"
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
	                            "out\" (exit status 3), and a new worker takes over.");
	CLI::Option *recursive = scan->add_flag("-r,--recursive", options.recursive,
	                                        "Also scan every subdirectory, depth-first in name order;\n"
	                                        "directories with no game, warning or error are then\n"
	                                        "left out");
	scan->add_option("--max-depth", options.maxDepth,
	                 "With --recursive, descend at most N levels below each\n"
	                 "path given (0: only the paths themselves)")
		->type_name("N")
		->check(checkMaxDepth)
		->needs(recursive);
	scan->add_option("--exclude", options.excludes,
	                 "With --recursive, do not descend into directories whose\n"
	                 "name matches this shell pattern. A pattern with a '/'\n"
	                 "is matched against the path below the PATH given\n"
	                 "(\"if/old\", \"./if\") and against the absolute path, *\n"
	                 "matching '/' too; a trailing '/' is ignored.\n"
	                 "Repeatable")
		->type_name("GLOB")
		->allow_extra_args(false)
		->needs(recursive);
	scan->add_flag("--ndjson", options.ndjson,
	               "Print one JSON directory record per line, streamed as\n"
	               "the scan goes on, instead of one document at the end");
	scan->add_flag("-q,--quiet", options.quiet, "No progress line and no notices on standard error");
	scan->add_option("-j,--jobs", options.jobs,
	                 "Examine directories in N worker processes (default:\n"
	                 "the number of processors, at most 1024); 0 examines\n"
	                 "them in this process, without crash isolation or\n"
	                 "timeout, for debugging")
		->type_name("N")
		->check(checkJobs);
	scan->add_option("--timeout", options.timeoutSeconds,
	                 "Give up on a directory whose detection takes longer\n"
	                 "than this (default 60, at most 1000000); its worker is\n"
	                 "replaced")
		->type_name("SECONDS")
		->check(checkTimeout);
	addEngineOption(*scan, options);
	scan->add_option("PATH", options.paths, "Directories to scan")->required();

	CLI::App *report = addCommand(app, options, "report", "Print rows for the copies no row knows",
	                              kReportFooter);
	report->add_flag("-r,--recursive", options.recursive, "Also examine every subdirectory");
	addEngineOption(*report, options);
	report->add_option("PATH", options.paths, "Directories to examine")->required();

	defineSettingsCommands(app, options);

	CLI::App *identify = addCommand(app, options, "identify", "Say which games the given files belong to",
	                                "Each file's directory is examined as 'scan' examines it (in this process), and\n"
	                                "per file the games are printed whose matched files or \"filename\" entry name\n"
	                                "that file, or that name no file and whose module opened it (a disk image's\n"
	                                "game): \"FILE: engine:gameId title (extra) [language, platform]\", or\n"
	                                "\"FILE: no game\". A story file, a disk image or a data file can be asked about\n"
	                                "directly.\n"
	                                "JSON: [{\"file\": FILE, \"games\": [game, ...]}, ...], games as 'scan' gives them.");
	identify->add_option("FILE", options.paths, "Files to identify")->required();

	addCommand(app, options, "codes", "List the language, platform and GUI-option codes",
	           "The numbers that JSON game records and detection tables use, with the text\n"
	           "codes that settings store and a description of each.\n"
	           "JSON: {\"languages\": [{\"number\", \"code\", \"description\"}, ...], \"platforms\": [...],\n"
	           "  \"guiOptions\": [...]}");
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
			return option->get_expected_max() != 0 && !option->get_positional();
	}
	return false;
}

// A word that CLI11 would take for an option, but that is a negative number.
bool isNegativeNumber(const std::string &word) {
	return word.size() > 1 && word[0] == '-' && (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.');
}

// The command line with each negative number that follows an option taking
// a value joined to it ("--max-depth=-1", "-j-1"). CLI11 would read "-1" as
// an unknown option; joined, the option's own check says what is wrong.
std::vector<std::string> joinNegativeValues(const CLI::App &app, int argc, char **argv) {
	std::vector<std::string> words(argv, argv + argc);
	std::vector<std::string> joined;
	const CLI::App *command = nullptr;
	for (size_t i = 0; i < words.size(); ++i) {
		const std::string &word = words[i];
		joined.push_back(word);
		if (i == 0)
			continue;
		if (word == "--") {
			joined.insert(joined.end(), words.begin() + i + 1, words.end());
			break;
		}
		const CLI::App &scope = command ? *command : app;
		bool withValue = word.size() > 1 && word[0] == '-' && word.find('=') == std::string::npos &&
		                 (takesValue(scope, word) || takesValue(app, word));
		if (withValue && i + 1 < words.size()) {
			++i;
			if (isNegativeNumber(words[i]))
				joined.back() += (word[1] == '-' ? "=" : "") + words[i];
			else
				joined.push_back(words[i]);
		} else if (!command && word[0] != '-') {
			command = findCommand(app, word);
		}
	}
	return joined;
}

// Finds the first word of the command line that names no command or option
// of the command it belongs to, and says so; empty when there is none.
std::string describeUnknownWord(const CLI::App &app, const std::vector<std::string> &words) {
	const CLI::App *command = nullptr;
	for (size_t i = 1; i < words.size(); ++i) {
		const std::string &arg = words[i];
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

// The message, and where to read how the program or `command` is used.
void reportUsageError(const std::string &message, const std::string &command = std::string()) {
	std::cerr << "tarvex-detect: " << message << "\nRun 'tarvex-detect " << (command.empty() ? "" : command + " ")
	          << "--help' for usage.\n";
}

// The command being parsed when CLI11 gave up, if it had got that far.
std::string commandOf(const CLI::App &app) {
	std::vector<CLI::App *> parsed = app.get_subcommands();
	return parsed.empty() || parsed.front()->get_name() == "help" ? std::string() : parsed.front()->get_name();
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
		exitStatus = kExitUsage;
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
	           exitStatuses(std::string()));
	app.set_version_flag("--version", std::string("tarvex-detect ") + TARVEX_VERSION);
	app.require_subcommand(1);
	// Common options may come before or after the command.
	app.fallthrough();
	addCommonOptions(app, options);
	defineCommands(app, options);
	std::string helpTopic;
	CLI::App *help = app.add_subcommand("help", "Show the help of the program or of one command");
	help->add_option("COMMAND", helpTopic, "The command to describe");
	help->footer(exitStatuses("help"));

	options.jobs = processorCount();
	std::vector<std::string> words = joinNegativeValues(app, argc, argv);
	std::vector<char *> joinedArgv;
	for (std::string &word : words)
		joinedArgv.push_back(word.data());
	try {
		app.parse(static_cast<int>(joinedArgv.size()), joinedArgv.data());
	} catch (const CLI::CallForHelp &e) {
		exitStatus = app.exit(e, std::cout, std::cerr) == 0 ? kExitSuccess : kExitUsage;
		return false;
	} catch (const CLI::CallForAllHelp &e) {
		exitStatus = app.exit(e, std::cout, std::cerr) == 0 ? kExitSuccess : kExitUsage;
		return false;
	} catch (const CLI::CallForVersion &e) {
		exitStatus = app.exit(e, std::cout, std::cerr) == 0 ? kExitSuccess : kExitUsage;
		return false;
	} catch (const CLI::ParseError &e) {
		std::string unknown = describeUnknownWord(app, words);
		if (!unknown.empty())
			reportUsageError(unknown, commandOf(app));
		else if (argc <= 1 || (dynamic_cast<const CLI::RequiredError *>(&e) && app.get_subcommands().empty()))
			reportUsageError("a command is required");
		else
			reportUsageError(e.what(), commandOf(app));
		exitStatus = kExitUsage;
		return false;
	}
	if (help->parsed())
		return printHelp(app, helpTopic, exitStatus);
	if (options.json && options.ndjson) {
		reportUsageError("--json and --ndjson exclude each other", options.command);
		exitStatus = kExitUsage;
		return false;
	}
	return true;
}

} // namespace TarvexDetect
