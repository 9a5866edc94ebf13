/*
 * Turns the words of the command line into a CommandLine that is ready to run, or into an exit
 * status when there is nothing to run. parseCommandLine() builds a CLI11 parser from the command
 * table, has joinNegativeValues() prepare the words, and parses them; option callbacks fill one
 * shared GlobalOptions while the command's callback records its position in the table. When CLI11
 * refuses the words, describeUnknownWord() walks them again to name the culprit and a near match.
 * Help texts take their exit statuses from a single table, filtered by what a command needs and by
 * its own status.
 */
#include "tools/tarvex-detect/cli.h"

#include "tools/tarvex-detect/commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <optional>
#include <sstream>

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
enum class StatusScope {
	kEveryCommand,
	// Those that load the plugin (and the settings).
	kPluginCommands,
	// Those whose own status it is (CommandRow::ownStatus).
	kOwnStatus
};

struct ExitStatusRow {
	ExitStatus status;
	StatusScope scope;
	const char *meaning;
};

// The one table of exit statuses: the program's help lists every row, a
// command's help the rows that command can end with. README.md and the
// manual page hold the same table.
const ExitStatusRow kExitStatusTable[] = {
	{kExitSuccess, StatusScope::kEveryCommand, "success"},
	{kExitNotFound, StatusScope::kOwnStatus, "find: the engine knows no such game"},
	{kExitUnreadablePath, StatusScope::kOwnStatus,
	 "a path given to scan, report, explain, add or identify (or a subdirectory met while descending) cannot be "
	 "examined; the other paths still are"},
	{kExitModuleError, StatusScope::kPluginCommands,
	 "a module raised a fatal error, or a scan's worker crashed or timed out on a directory; scan, "
	 "report, explain, add and identify still complete the run, and 3 outranks 2"},
	{kExitWriteError, StatusScope::kEveryCommand,
	 "standard output cannot be written (a full disk, a closed descriptor), report --save cannot write "
	 "its rows file, or cache cannot read or change the result cache; a reader that goes away, such as head, "
	 "ends the program quietly"},
	{kExitSettingsError, StatusScope::kPluginCommands, "the settings file cannot be loaded, locked or saved"},
	{kExitPluginError, StatusScope::kPluginCommands, "the detection plugin cannot be found or loaded"},
	{kExitUsage, StatusScope::kEveryCommand,
	 "usage error: an unknown command, option, engine id or debug channel, a bad value, or a --rows "
	 "file that cannot be read"},
};

// The scope picks the test: no condition, a command that needs something loaded, or an exact match
// with ownStatus. A command whose ownStatus is kExitSuccess gets no kOwnStatus row, since no such
// row carries that status.
bool canEndWith(const ExitStatusRow &row, CommandNeeds needs, ExitStatus ownStatus) {
	switch (row.scope) {
	case StatusScope::kEveryCommand:
		return true;
	case StatusScope::kPluginCommands:
		return needs != CommandNeeds::kNothing;
	case StatusScope::kOwnStatus:
		return row.status == ownStatus;
	}
	return false;
}

const size_t kHelpWidth = 80;

// "  64  meaning", wrapped under the meaning.
std::string exitStatusLines(const ExitStatusRow &row) {
	std::string number = std::to_string(row.status);
	// Right-aligns the number in four columns: 3 becomes three spaces, the digit and two spaces,
	// six columns in all, the same as indent below. With more than four digits the unsigned
	// subtraction would wrap.
	std::string text = std::string(4 - number.size(), ' ') + number + "  ";
	const std::string indent(6, ' ');
	size_t column = text.size();
	std::istringstream words(row.meaning);
	bool first = true;
	for (std::string word; words >> word; first = false) {
		// The 1 is the space before the word, so a word that ends exactly in column 80 stays on
		// the line. A word too long for any line is printed whole.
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

// "Exit status:" and the rows of the table that `keep` keeps.
template <typename Keep>
std::string exitStatusList(Keep keep) {
	std::string text = "Exit status:\n";
	for (const ExitStatusRow &row : kExitStatusTable) {
		if (keep(row))
			text += exitStatusLines(row);
	}
	return text;
}

std::string programExitStatuses() {
	return exitStatusList([](const ExitStatusRow &) { return true; });
}

std::string commandExitStatuses(CommandNeeds needs, ExitStatus ownStatus) {
	return exitStatusList([&](const ExitStatusRow &row) { return canEndWith(row, needs, ownStatus); });
}

// An empty path would silently mean the default.
std::string refuseEmpty(const std::string &value) {
	// CLI11 takes an empty result from a check as acceptance and any other text as the error
	// message.
	return value.empty() ? "an empty path names no file" : std::string();
}

std::string checkColour(const std::string &text) {
	return text == "auto" || text == "always" || text == "never" ? std::string() : "WHEN must be auto, always or never";
}

// CLI11 runs checkColour() before the option's callback, so the fallback to kAuto is reached with
// "auto" alone.
ColourChoice colourChoiceOf(const std::string &text) {
	if (text == "always")
		return ColourChoice::kAlways;
	return text == "never" ? ColourChoice::kNever : ColourChoice::kAuto;
}

// Called for the program and again for each command of the table with the same options object, so
// a value ends up in one place whichever side of the command name it stands on. The object must
// outlive the parse, because the CLI11 options keep references to it.
void addCommonOptions(CLI::App &app, GlobalOptions &options) {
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
	// A vector option would go on taking the words after its file, such as a path meant for the
	// command; allow_extra_args(false) limits each --rows to one value.
	app.add_option_function<std::vector<std::string>>(
		   "--rows",
		   [&options](const std::vector<std::string> &files) {
			   // Appends because the program and the command each have a --rows option of their
			   // own: with `--rows a.json scan --rows b.json` both callbacks run, and an
			   // assignment would keep just one file.
			   options.rowsFiles.insert(options.rowsFiles.end(), files.begin(), files.end());
		   },
		   "Also match the rows of this rows file (repeatable; see\n"
		   "docs/ROWS.md); the *.json files of tarvex/rows/ in each\n"
		   "$XDG_DATA_DIRS directory and in $XDG_DATA_HOME are\n"
		   "always read first")
		->type_name("FILE")
		->allow_extra_args(false);
	app.add_flag("--no-user-rows", options.noUserRows,
	             "Read no rows directory, neither the system's\n"
	             "($XDG_DATA_DIRS) nor the user's ($XDG_DATA_HOME); only\n"
	             "--rows files");
	app.add_option("--plugin", options.pluginPath, "The detection plugin to load (default: detection.so beside\n"
	               "this program, else ../lib/tarvex/detection.so from its\n"
	               "directory; links to the program are resolved first)")
		->type_name("PATH")
		->check(refuseEmpty);
}

const char *const kSettingsFileHelp =
	"The settings file is the one --config names, or $XDG_CONFIG_HOME/tarvex/tarvex.ini\n"
	"($HOME/.config/tarvex/tarvex.ini without XDG_CONFIG_HOME). It is edited in place:\n"
	"every other section, key, comment and blank line stays as it was, and the file is\n"
	"replaced atomically. A malformed file is refused with its line number. While a\n"
	"command changes the file it holds the lock FILE.lock beside it, and a command that\n"
	"finds it held waits up to 5 seconds, then gives up with exit status 5.";

// Adds the exit statuses and, for commands that edit the settings, the shared passage on the
// settings file, so that no row has to repeat them.
std::string helpOf(const CommandRow &row) {
	std::string help = row.help;
	if (row.needs == CommandNeeds::kPluginEditingSettings)
		help += std::string("\n\n") + kSettingsFileHelp;
	return help + "\n\n" + commandExitStatuses(row.needs, row.ownStatus);
}

// The subcommands of the command table, each with the global options and
// its own; `chosen` becomes the position of the one parsed.
std::vector<BoundCommand> defineCommands(CLI::App &app, GlobalOptions &global, std::optional<size_t> &chosen) {
	std::vector<BoundCommand> bound;
	for (const CommandRow *row : commandTable()) {
		CLI::App *command = app.add_subcommand(row->name, row->summary);
		command->footer(helpOf(*row));
		// The position is captured by value before the push below, so it is this command's index
		// both in bound and in commandTable(). chosen is captured by reference and must outlive
		// the parse.
		command->callback([&chosen, position = bound.size()] { chosen = position; });
		addCommonOptions(*command, global);
		bound.push_back(row->setUp(*command));
	}
	return bound;
}

const CLI::App *findCommand(const CLI::App &app, const std::string &name) {
	// With a filter, get_subcommands() searches the subcommands defined; without one, as in
	// commandOf(), it returns those that were parsed.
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

// Levenshtein distance, computed in a single row instead of a whole matrix. "scna" and "scan" are
// 2 apart, since swapped letters count as two substitutions.
size_t editDistance(const std::string &a, const std::string &b) {
	std::vector<size_t> row(b.size() + 1);
	for (size_t j = 0; j <= b.size(); ++j)
		row[j] = j;
	for (size_t i = 1; i <= a.size(); ++i) {
		// Holds the previous row's value at j - 1. The inner loop overwrites row[j], so the old
		// value is saved in above and becomes the next diagonal.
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
	// Starts one above the largest distance accepted: 2 for words of up to 8 characters, a third
	// of the length beyond that. A 12-character word gives max(2, 4) + 1 = 5, so 4 edits still
	// count as a slip.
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
	// CLI11 keeps names without their dashes; they are put back so that distances are measured
	// against what the user types.
	for (const CLI::Option *option : app.get_options()) {
		for (const std::string &name : option->get_lnames())
			names.push_back("--" + name);
		for (const std::string &name : option->get_snames())
			names.push_back("-" + name);
	}
	return names;
}

// A flag has an expected maximum of 0 values. A name that no option has counts as taking none.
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
			// After "--" the words are plain arguments, so the rest is copied untouched, negative
			// numbers included.
			joined.insert(joined.end(), words.begin() + i + 1, words.end());
			break;
		}
		const CLI::App &scope = command ? *command : app;
		// A word with '=' already carries its value and does not claim the next one. The program's
		// options are tried too, because a common option may follow the command name.
		bool withValue = word.size() > 1 && word[0] == '-' && word.find('=') == std::string::npos &&
		                 (takesValue(scope, word) || takesValue(app, word));
		if (withValue && i + 1 < words.size()) {
			// The value is consumed here, so that one spelled like a command, as in `--target
			// scan`, is not mistaken for the command.
			++i;
			// A long name needs '=', a short one takes the value directly: `--archive-depth -1`
			// becomes `--archive-depth=-1`, and `-d -1` becomes `-d-1`.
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
	// The walk mirrors joinNegativeValues(): the scope is the program until a command is found,
	// and an option's value is stepped over. Keep the two in step when either changes.
	const CLI::App *command = nullptr;
	for (size_t i = 1; i < words.size(); ++i) {
		const std::string &arg = words[i];
		if (arg == "--")
			return std::string();
		const CLI::App &scope = command ? *command : app;
		if (arg.size() > 1 && arg[0] == '-') {
			std::string name = arg.substr(0, arg.find('='));
			bool known = scope.get_option_no_throw(name) || app.get_option_no_throw(name) || name == "--help" || name == "-h";
			// A short option may have its value attached: -d5 is no option name, but its first two
			// characters, -d, are.
			if (!known && name.size() > 2 && name[1] != '-')
				known = scope.get_option_no_throw(name.substr(0, 2)) || app.get_option_no_throw(name.substr(0, 2));
			if (!known) {
				std::vector<std::string> names = optionNames(scope);
				return "unknown option '" + name + "'" + suggestion(name, names);
			}
			// The next word is this option's value; without the skip it would be judged as a
			// command or an option.
			if (arg.find('=') == std::string::npos && name.size() == arg.size() && (takesValue(scope, name) || takesValue(app, name)))
				++i;
			continue;
		}
		// The first plain word must name a command. Later ones are that command's arguments and
		// are left alone.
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
	// help counts as no command here, so the usage message points to the program's own --help.
	return parsed.empty() || parsed.front()->get_name() == "help" ? std::string() : parsed.front()->get_name();
}

// `help [COMMAND]`: the help of the program or of one command.
bool printHelp(CLI::App &app, const std::string &name, int &exitStatus) {
	if (name.empty()) {
		// app.help() would describe the command chosen, which is "help".
		std::cout << app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
		exitStatus = kExitSuccess;
		// The result is false on every path, because parseCommandLine() passes it on and false
		// there means that no command runs.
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

bool parseCommandLine(int argc, char **argv, CommandLine &line, int &exitStatus) {
	CLI::App app(kProgramDescription, "tarvex-detect");
	app.footer(std::string("Run 'tarvex-detect help COMMAND' or 'tarvex-detect COMMAND --help' for a command's\n"
	                       "arguments and output.\n\n") +
	           programExitStatuses());
	app.set_version_flag("--version", std::string("tarvex-detect ") + TARVEX_VERSION);
	app.require_subcommand(1);
	// Common options may come before or after the command.
	app.fallthrough();
	// A CLI11 subcommand inherits fallthrough from its parent when it is created, so
	// app.fallthrough() has to come before defineCommands() and the help subcommand.
	addCommonOptions(app, line.global);
	std::optional<size_t> chosen;
	const std::vector<BoundCommand> bound = defineCommands(app, line.global, chosen);
	std::string helpTopic;
	CLI::App *help = app.add_subcommand("help", "Show the help of the program or of one command");
	help->add_option("COMMAND", helpTopic, "The command to describe");
	// Like `codes`, it loads neither settings nor the plugin.
	help->footer(commandExitStatuses(CommandNeeds::kNothing, kExitSuccess));

	std::vector<std::string> words = joinNegativeValues(app, argc, argv);
	// These pointers lead into words, which must therefore stay unchanged until the parse is over.
	std::vector<char *> joinedArgv;
	for (std::string &word : words)
		joinedArgv.push_back(word.data());
	// CLI::Success derives from CLI::ParseError, so its handler comes first; otherwise --help
	// would end as a usage error.
	try {
		app.parse(static_cast<int>(joinedArgv.size()), joinedArgv.data());
	} catch (const CLI::Success &e) {
		// --help, --help-all or --version: CLI11 prints what was asked for.
		exitStatus = app.exit(e, std::cout, std::cerr) == 0 ? kExitSuccess : kExitUsage;
		return false;
	} catch (const CLI::ParseError &e) {
		// An unknown word is the most helpful thing to report, then a missing command. CLI11's own
		// message serves for the rest, such as a value that a check refused.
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
	// Every other parse that succeeds has chosen one command of the table.
	const BoundCommand &command = bound[chosen.value()];
	// One position serves both lists, since defineCommands() adds one entry per row in table
	// order.
	line.command = commandTable()[chosen.value()];
	// The copied function shares ownership of the command's options (see withOptions() in
	// command.h), so they live on after app and bound are destroyed on return.
	line.run = command.run;
	// Asked after the parse, when the global options are complete wherever they stood on the line.
	const std::string refusal = command.refusal ? command.refusal(line.global) : std::string();
	if (!refusal.empty()) {
		reportUsageError(refusal, line.command->name);
		exitStatus = kExitUsage;
		return false;
	}
	return true;
}

} // namespace TarvexDetect
