#ifndef TOOLS_TARVEX_DETECT_COMMAND_H
#define TOOLS_TARVEX_DETECT_COMMAND_H

// What a command of tarvex-detect is: a row of the command table
// (commands.h) that names it, says what it needs loaded, gives its help,
// and sets up its own options on its CLI11 subcommand. Each command's file
// defines its row; its options structure, how they are added and how the
// command runs with them stay in that file.

#include "engines/plugins.h"
#include "tools/tarvex-detect/exit-status.h"
#include "tools/tarvex-detect/global-options.h"

#include <functional>
#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace TarvexDetect {

// What main() prepares before a command runs.
enum class CommandNeeds {
	// Neither settings nor the plugin.
	kNothing,
	// The settings --config names, loaded, and the plugin.
	kPlugin,
	// The plugin; the command edits the settings file itself, and its help
	// says how that file is found and changed.
	kPluginEditingSettings
};

// Runs the command with its parsed options; returns the exit status.
typedef std::function<int(const GlobalOptions &global, const PluginList &plugins)> CommandRun;

// A command whose options are added to its subcommand, bound to storage of
// its own.
struct BoundCommand {
	CommandRun run;
	// After parsing, a combination of options the command refuses as a
	// usage error, with the message; unset when it refuses none.
	std::function<std::string(const GlobalOptions &global)> refusal;
};

struct CommandRow {
	const char *name;
	// One line, for the program's list of commands.
	const char *summary;
	// What its --help says below the options and above its exit statuses.
	const char *help;
	CommandNeeds needs;
	// The status that only commands of its kind end with (kExitNotFound,
	// kExitUnreadablePath), or kExitSuccess.
	ExitStatus ownStatus;
	BoundCommand (*setUp)(CLI::App &command);
};

// The set-up of a command with options of its own: `Define` adds them to
// the subcommand, bound to an `Own` that the command keeps until it has
// run, and `Run` gets them. An `Own` with a member
// `std::string refusal(const GlobalOptions &) const` refuses combinations.
template <typename Own, void (*Define)(CLI::App &, Own &), int (*Run)(const GlobalOptions &, const Own &, const PluginList &)>
BoundCommand withOptions(CLI::App &command) {
	auto own = std::make_shared<Own>();
	Define(command, *own);
	BoundCommand bound;
	bound.run = [own](const GlobalOptions &global, const PluginList &plugins) { return Run(global, *own, plugins); };
	if constexpr (requires(const Own &options, const GlobalOptions &global) { options.refusal(global); })
		bound.refusal = [own](const GlobalOptions &global) { return own->refusal(global); };
	return bound;
}

// The set-up of a command that has only the global options.
template <int (*Run)(const GlobalOptions &, const PluginList &)>
BoundCommand withoutOptions(CLI::App &) {
	return BoundCommand{Run, nullptr};
}

} // namespace TarvexDetect

#endif
