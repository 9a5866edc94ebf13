#include "tools/tarvex-detect/command-support.h"

#include "tools/tarvex-detect/standard-output.h"

#include <CLI/CLI.hpp>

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

} // namespace TarvexDetect
