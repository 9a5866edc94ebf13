/*
 * Answers questions put to the engine modules: the registry as a whole, or one engine's games, a
 * single game id, its debug channels and its extra options. Each command is a row that ties help
 * text to a handler through withOptions or withoutOptions. The handlers about one engine first
 * resolve ENGINE with moduleNamed, stop with a usage status when that gives no module, and then
 * print JSON or text as the global flag says.
 */
#include "tools/tarvex-detect/engine-info.h"

#include "tools/tarvex-detect/command-support.h"
#include "tools/tarvex-detect/text-tables.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace TarvexDetect {

namespace {

int listEngines(const GlobalOptions &global, const PluginList &plugins) {
	if (global.json)
		printDocument(registryToJson(plugins));
	else
		printRegistry(std::cout, plugins);
	return kExitSuccess;
}

// The commands about one engine name it first.
struct EngineArgument {
	std::string engine;
};

// Shared by the rows that take just an engine and by defineFind. CLI11 keeps a reference to
// `options.engine` and fills it while parsing, so the struct must outlive the parse.
void addEngineArgument(CLI::App &command, EngineArgument &options) {
	command.add_option("ENGINE", options.engine, "Engine id, as 'tarvex-detect engines' lists them (case does not matter)")->required();
}

int listGames(const GlobalOptions &global, const EngineArgument &options, const PluginList &plugins) {
	const MetaEngineDetection *module = moduleNamed(plugins, options.engine);
	if (!module)
		return kExitUsage;
	PlainGameList games = module->getSupportedGames();
	if (global.json)
		printDocument(gamesToJson(games));
	else
		printGames(std::cout, games);
	return kExitSuccess;
}

// Inherits `engine`, so addEngineArgument can fill it through a reference to the base.
struct FindOptions : EngineArgument {
	std::string gameId;
};

void defineFind(CLI::App &command, FindOptions &options) {
	// The engine has to be added first: CLI11 fills positionals in the order they were added, so
	// in `find scumm monkey` the engine is "scumm" and the game id "monkey".
	addEngineArgument(command, options);
	command.add_option("GAMEID", options.gameId, "The game id to look up (case does not matter)")->required();
}

int findGame(const GlobalOptions &global, const FindOptions &options, const PluginList &plugins) {
	const MetaEngineDetection *module = moduleNamed(plugins, options.engine);
	if (!module)
		return kExitUsage;
	PlainGameDescriptor game = module->findGame(options.gameId.c_str());
	// A null gameId in the descriptor means the engine does not know the id. JSON still prints a
	// document then, while text leaves standard output empty; both go on to the message on
	// standard error and kExitNotFound.
	if (global.json)
		printDocument(gameDescriptorToJson(game));
	else if (game.gameId)
		printGameDescriptor(std::cout, game);
	if (!game.gameId) {
		std::cerr << "tarvex-detect: engine '" << module->getEngineId() << "' knows no game '" << options.gameId << "'\n";
		return kExitNotFound;
	}
	return kExitSuccess;
}

int listChannels(const GlobalOptions &global, const EngineArgument &options, const PluginList &plugins) {
	const MetaEngineDetection *module = moduleNamed(plugins, options.engine);
	if (!module)
		return kExitUsage;
	const DebugChannelInfo *channels = module->getDebugChannels();
	if (global.json)
		printDocument(channelsToJson(channels));
	else
		printChannels(std::cout, channels);
	return kExitSuccess;
}

int listOptions(const GlobalOptions &global, const EngineArgument &options, const PluginList &plugins) {
	const MetaEngineDetection *module = moduleNamed(plugins, options.engine);
	if (!module)
		return kExitUsage;
	// An absent --target becomes an empty target name, the case the command's help describes as
	// listing all options.
	ExtraOptionList extra = module->getExtraGuiOptions(Common::String(global.target.value_or(std::string())));
	if (global.json)
		printDocument(optionsToJson(extra));
	else
		printOptions(std::cout, extra);
	return kExitSuccess;
}

} // namespace

const CommandRow kEnginesCommand = {
	"engines", "List the engine modules in registry order",
	"Text: a table with the columns # (position), TAG, ENGINE (engine id), TYPE\n"
	"(plugin type: engine-detection, as every module of this plugin is) and NAME.\n"
	"JSON: [{\"position\": 1, \"tag\": \"SCUMM\", \"engineId\": \"scumm\", \"name\": \"...\",\n"
	"  \"pluginType\": 0, \"pluginTypeName\": \"engine-detection\"}, ...]",
	CommandNeeds::kPlugin, kExitSuccess, withoutOptions<listEngines>};

// The define function and the handler must agree on the options type: addEngineArgument fills the
// EngineArgument that listGames reads.
const CommandRow kGamesCommand = {
	"games", "List the games an engine supports",
	"JSON: [{\"gameId\": \"...\", \"description\": \"...\"}, ...]",
	CommandNeeds::kPlugin, kExitSuccess, withOptions<EngineArgument, addEngineArgument, listGames>};

const CommandRow kFindCommand = {
	"find", "Look a game id up in an engine (obsolete ids included)",
	"JSON: {\"gameId\": \"...\", \"description\": \"...\"}, or null when the engine does not know\n"
	"the id (exit status 1).",
	CommandNeeds::kPlugin, kExitNotFound, withOptions<FindOptions, defineFind, findGame>};

const CommandRow kChannelsCommand = {
	"channels", "List an engine's debug channels",
	"Their names are what --debugflags accepts.\n"
	"JSON: [{\"channel\": 1, \"name\": \"...\", \"description\": \"...\"}, ...], or null when\n"
	"the engine has no debug channels.",
	CommandNeeds::kPlugin, kExitSuccess, withOptions<EngineArgument, addEngineArgument, listChannels>};

const CommandRow kOptionsCommand = {
	"options", "List the extra game options an engine offers",
	"With --target, the options offered to that target; without it, all of them.\n"
	"JSON: [{\"label\": \"...\", \"tooltip\": \"...\", \"configKey\": \"...\", \"defaultValue\": false}, ...]",
	CommandNeeds::kPlugin, kExitSuccess, withOptions<EngineArgument, addEngineArgument, listOptions>};

} // namespace TarvexDetect
