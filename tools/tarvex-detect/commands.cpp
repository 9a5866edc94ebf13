#include "tools/tarvex-detect/commands.h"

#include "common/textconsole.h"
#include "tools/tarvex-detect/output.h"
#include "tools/tarvex-detect/scan.h"

#include <iostream>

namespace TarvexDetect {

namespace {

const MetaEngineDetection &moduleOf(const Plugin *plugin) {
	return plugin->get<MetaEngineDetection>();
}

std::string trimmed(const std::string &text) {
	size_t begin = text.find_first_not_of(" \t");
	if (begin == std::string::npos)
		return std::string();
	size_t end = text.find_last_not_of(" \t");
	return text.substr(begin, end - begin + 1);
}

bool channelBitsOf(const std::string &name, const PluginList &plugins, uint32_t &bits) {
	Common::String wanted(name);
	if (wanted.equalsIgnoreCase("all")) {
		bits = 0xFFFFFFFFu;
		return true;
	}
	if (wanted.equalsIgnoreCase("detection")) {
		bits = Common::kDebugGlobalDetection;
		return true;
	}
	bool known = false;
	bits = 0;
	for (const Plugin *plugin : plugins) {
		const DebugChannelInfo *channel = moduleOf(plugin).getDebugChannels();
		for (; channel && channel->name; ++channel) {
			if (wanted.equalsIgnoreCase(channel->name)) {
				bits |= channel->channel;
				known = true;
			}
		}
	}
	return known;
}

void reportUnknownEngine(const std::string &engineId) {
	std::cerr << "tarvex-detect: unknown engine '" << engineId << "'; run 'tarvex-detect engines' to see the valid ids\n";
}

void printDocument(const Json &document) {
	std::cout << dumpJson(document) << '\n';
}

int listEngines(const Options &options, const PluginList &plugins) {
	if (options.json)
		printDocument(registryToJson(plugins));
	else
		printRegistry(std::cout, plugins);
	return kExitSuccess;
}

int listGames(const Options &options, const MetaEngineDetection &module) {
	PlainGameList games = module.getSupportedGames();
	if (options.json)
		printDocument(gamesToJson(games));
	else
		printGames(std::cout, games);
	return kExitSuccess;
}

int findGame(const Options &options, const MetaEngineDetection &module) {
	PlainGameDescriptor game = module.findGame(options.gameId.c_str());
	if (options.json)
		printDocument(gameDescriptorToJson(game));
	else if (game.gameId)
		printGameDescriptor(std::cout, game);
	if (!game.gameId) {
		std::cerr << "tarvex-detect: engine '" << module.getEngineId() << "' knows no game '" << options.gameId << "'\n";
		return kExitFailure;
	}
	return kExitSuccess;
}

int listChannels(const Options &options, const MetaEngineDetection &module) {
	const DebugChannelInfo *channels = module.getDebugChannels();
	if (options.json)
		printDocument(channelsToJson(channels));
	else
		printChannels(std::cout, channels);
	return kExitSuccess;
}

int listOptions(const Options &options, const MetaEngineDetection &module) {
	ExtraOptionList extra = module.getExtraGuiOptions(Common::String(options.target.value_or(std::string())));
	if (options.json)
		printDocument(optionsToJson(extra));
	else
		printOptions(std::cout, extra);
	return kExitSuccess;
}

// The modules to ask, in registry order whatever the order of --engine.
bool selectModules(const Options &options, const PluginList &plugins, ModuleList &modules) {
	for (const std::string &engineId : options.engines) {
		if (!findModule(plugins, engineId)) {
			reportUnknownEngine(engineId);
			return false;
		}
	}
	for (const Plugin *plugin : plugins) {
		const MetaEngineDetection &module = moduleOf(plugin);
		bool wanted = options.engines.empty();
		for (const std::string &engineId : options.engines)
			wanted = wanted || Common::String(engineId).equalsIgnoreCase(module.getEngineId());
		if (wanted)
			modules.push_back(&module);
	}
	return true;
}

int scan(const Options &options, const PluginList &plugins) {
	ModuleList modules;
	if (!selectModules(options, plugins, modules))
		return kExitFailure;
	ScanReport report;
	for (const std::string &path : options.paths)
		scanPath(path, options.recursive, modules, report);
	for (const std::string &path : report.unreadablePaths)
		std::cerr << "tarvex-detect: " << path << ": not a readable directory\n";
	if (options.json)
		printDocument(scanReportToJson(report));
	else
		printScanReport(std::cout, report);
	return scanStatus(report);
}

} // namespace

const MetaEngineDetection *findModule(const PluginList &plugins, const std::string &engineId) {
	for (const Plugin *plugin : plugins) {
		const char *id = plugin->getEngineId();
		if (id && Common::String(engineId).equalsIgnoreCase(id))
			return &moduleOf(plugin);
	}
	return nullptr;
}

bool resolveDebugFlags(const std::string &list, const PluginList &plugins, uint32_t &channels, std::string &unknown) {
	channels = 0;
	size_t start = 0;
	while (start <= list.size()) {
		size_t comma = list.find(',', start);
		if (comma == std::string::npos)
			comma = list.size();
		std::string name = trimmed(list.substr(start, comma - start));
		start = comma + 1;
		if (name.empty())
			continue;
		uint32_t bits = 0;
		if (!channelBitsOf(name, plugins, bits)) {
			unknown = name;
			return false;
		}
		channels |= bits;
	}
	return true;
}

int runCommand(const Options &options, const PluginList &plugins) {
	if (options.command == "engines")
		return listEngines(options, plugins);
	if (options.command == "scan")
		return scan(options, plugins);

	const MetaEngineDetection *module = findModule(plugins, options.engine);
	if (!module) {
		reportUnknownEngine(options.engine);
		return kExitFailure;
	}
	if (options.command == "games")
		return listGames(options, *module);
	if (options.command == "find")
		return findGame(options, *module);
	if (options.command == "channels")
		return listChannels(options, *module);
	if (options.command == "options")
		return listOptions(options, *module);
	std::cerr << "tarvex-detect: unknown command '" << options.command << "'\n";
	return kExitFailure;
}

} // namespace TarvexDetect
