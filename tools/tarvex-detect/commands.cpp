#include "tools/tarvex-detect/commands.h"

#include "common/textconsole.h"
#include "tools/tarvex-detect/add.h"
#include "tools/tarvex-detect/panel.h"
#include "tools/tarvex-detect/output.h"
#include "tools/tarvex-detect/codes.h"
#include "tools/tarvex-detect/identify.h"
#include "scan/parallel-scan.h"
#include "tools/tarvex-detect/progress.h"
#include "tools/tarvex-detect/report.h"
#include "scan/scan.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

#include <unistd.h>

using namespace Scan;

namespace TarvexDetect {

namespace {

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
	writeStandardOutput(dumpJson(document) + '\n');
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
		return kExitNotFound;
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

void reportUnreadable(const std::string &path, const std::string &reason) {
	std::cerr << "tarvex-detect: " << printable(path) << ": " << reason << '\n';
}

// Prints each directory record on its own line as soon as it is handed on.
class NdjsonPrinter : public ScanSink {
public:
	void directoryScanned(DirectoryReport report) override {
		_moduleErrors = _moduleErrors || !report.errors.empty();
		printLine(directoryToJson(report));
	}
	void directoryUnreadable(const std::string &path, const std::string &reason) override {
		_unreadablePaths = true;
		reportUnreadable(path, reason);
		printLine(directoryToJson(unreadableDirectory(path, reason)));
	}
	void finish(const std::vector<std::string> &notices) { printLine(noticesToJson(notices)); }
	int status() const { return scanStatus(_moduleErrors, _unreadablePaths); }

private:
	// Stops the scan when the output is lost anyway.
	static void printLine(const Json &record) { writeStandardOutput(dumpJsonLine(record) + '\n'); }

	bool _moduleErrors = false;
	bool _unreadablePaths = false;
};

// Walks the paths and returns the run's notices.
std::vector<std::string> walk(const Options &options, const ModuleList &modules, ScanSink &sink) {
	std::vector<std::string> notices = primeModules(modules);
	WalkLimits limits;
	limits.maxDepth = options.maxDepth;
	limits.excludes = options.excludes;
	std::unique_ptr<ProgressLine> progress;
	if (options.recursive && ProgressLine::wanted(options.quiet))
		progress = std::make_unique<ProgressLine>(sink, STDERR_FILENO);
	ScanSink &target = progress ? *progress : sink;
	if (options.jobs == 0) {
		for (const std::string &path : options.paths)
			scanPath(path, options.recursive, limits, modules, target);
		return notices;
	}
	std::vector<std::string> paths;
	for (const std::string &path : options.paths)
		paths.push_back(absolutePath(path));
	ParallelScanSettings settings;
	settings.jobs = options.jobs;
	settings.timeout = std::chrono::milliseconds(static_cast<int64_t>(std::ceil(options.timeoutSeconds * 1000)));
	settings.recursive = options.recursive;
	settings.limits = limits;
	scanInWorkers(paths, modules, settings, target);
	return notices;
}

int scan(const Options &options, const PluginList &plugins) {
	ModuleList modules;
	if (!selectModules(options, plugins, modules))
		return kExitUsage;
	if (options.ndjson) {
		NdjsonPrinter printer;
		printer.finish(walk(options, modules, printer));
		return printer.status();
	}
	ScanReport report;
	ScanCollector collector(report);
	std::vector<std::string> notices = walk(options, modules, collector);
	for (const DirectoryReport &directory : report.directories) {
		if (directory.unreadable)
			std::cerr << "tarvex-detect: " << printable(directory.errors.front().message) << '\n';
	}
	if (options.json) {
		printDocument(scanReportToJson(report, notices));
	} else {
		std::ostringstream text;
		printScanReport(text, report, standardOutputStyle(options.colour));
		writeStandardOutput(text.str());
		printScanEnd(std::cerr, report, notices, options.quiet);
	}
	return scanStatus(report);
}

} // namespace

bool selectModules(const Options &options, const PluginList &plugins, ModuleList &modules) {
	std::string unknown;
	if (Scan::selectModules(options.engines, plugins, modules, unknown))
		return true;
	reportUnknownEngine(unknown);
	return false;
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
	if (options.command == "add")
		return runAdd(options, plugins);
	if (options.command == "panel")
		return runPanel(options, plugins);
	if (options.command == "identify")
		return identifyFiles(options, plugins);
	if (options.command == "codes")
		return listCodes(options);
	if (options.command == "report")
		return report(options, plugins);

	const MetaEngineDetection *module = findModule(plugins, options.engine);
	if (!module) {
		reportUnknownEngine(options.engine);
		return kExitUsage;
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
	return kExitUsage;
}

} // namespace TarvexDetect
