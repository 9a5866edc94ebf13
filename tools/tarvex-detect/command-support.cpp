/*
 * Holds the steps that several commands share: looking up engine modules, adding the engine and
 * archive options, and printing JSON. The lookups report an unknown engine id themselves, so a
 * caller just has to stop on false or null. Archive options take effect in two steps, filled in by
 * the parse and then copied by applyArchiveOptions() into the process-wide settings.
 */
#include "tools/tarvex-detect/command-support.h"

#include "common/archive-volume.h"
#include "tools/tarvex-detect/standard-output.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

namespace TarvexDetect {

namespace {

void reportUnknownEngine(const std::string &engineId) {
	std::cerr << "tarvex-detect: unknown engine '" << engineId << "'; run 'tarvex-detect engines' to see the valid ids\n";
}

} // namespace

bool selectModules(const std::vector<std::string> &engineIds, const PluginList &plugins, Scan::ModuleList &modules) {
	std::string unknown;
	if (Scan::selectModules(engineIds, plugins, modules, unknown))
		return true;
	reportUnknownEngine(unknown);
	return false;
}

const MetaEngineDetection *moduleNamed(const PluginList &plugins, const std::string &engineId) {
	const MetaEngineDetection *module = Scan::findModule(plugins, engineId);
	if (!module)
		reportUnknownEngine(engineId);
	return module;
}

// --engine sky,queen as well as --engine sky --engine queen, as --debugflags takes lists.
void addEngineOption(CLI::App &command, std::vector<std::string> &engineIds) {
	// The option writes to engineIds during the parse, so the vector must still exist then.
	command.add_option("--engine", engineIds,
	                   "Ask only this engine; a comma-separated list names\n"
	                   "several (repeatable; case does not matter)")
		->type_name("ID")
		->delimiter(',')
		->allow_extra_args(false);
}

void printDocument(const Json &document) {
	writeStandardOutput(dumpJson(document) + '\n');
}

namespace {

std::string checkArchiveDepth(const std::string &text) {
	// Nine digits at most keep the number within a 32-bit int: 999999999 fits. Signs fail the
	// digit test, so -1 is refused here.
	const bool digits = !text.empty() && text.size() <= 9 &&
	                    std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
	return digits ? std::string() : "N must be a whole number, 0 or more";
}

} // namespace

void addArchiveOptions(CLI::App &command, ArchiveOptions &options) {
	// Kept so that the flag below can exclude it: giving both options is a parse error.
	CLI::Option *depth = command.add_option("--archive-depth", options.depth,
	                                        "How many archive levels to enter (default 1: archives\n"
	                                        "and disc images, not the archives inside them; 0 is\n"
	                                        "--no-archives)")
		->type_name("N")
		->check(checkArchiveDepth);
	command.add_flag("--no-archives", options.disabled,
	                 "Enter no archive or disc image: such a file is a file\n"
	                 "like any other")
		->excludes(depth);
}

void applyArchiveOptions(const ArchiveOptions &options) {
	Common::ArchiveSettings &settings = Common::archiveSettings();
	// Depth 0 switches archives off just as --no-archives does; the default depth of 1 leaves them
	// on.
	settings.enabled = !options.disabled && options.depth > 0;
	settings.depth = options.depth;
}

} // namespace TarvexDetect
