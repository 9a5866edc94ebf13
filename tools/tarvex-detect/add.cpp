#include "tools/tarvex-detect/add.h"

#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/ini-file.h"
#include "tools/tarvex-detect/output.h"
#include "tools/tarvex-detect/settings-file.h"

#include <iostream>
#include <map>
#include <tuple>

namespace TarvexDetect {

namespace {

enum class Outcome { kAdded, kPresent, kNotAddable };

struct Placement {
	const DetectedGame *game;
	std::string path;
	std::string target;
	Outcome outcome;
};

std::string lowered(const Common::String &text) {
	Common::String copy(text);
	copy.toLowercase();
	return copy.std();
}

// What makes two targets the same game copy.
typedef std::tuple<std::string, std::string, std::string> CopyKey;

CopyKey copyKey(const Common::String &engineId, const Common::String &gameId, const std::string &path) {
	return CopyKey(lowered(engineId), lowered(gameId), absolutePath(path));
}

std::map<CopyKey, std::string> targetsByCopy(const Common::INIDocument &document) {
	std::map<CopyKey, std::string> copies;
	for (const Common::String &section : document.getSectionNames()) {
		Common::String engineId, gameId, path;
		if (document.getKey("engineid", section, engineId) && document.getKey("gameid", section, gameId) &&
		    document.getKey("path", section, path) && !path.empty())
			copies.emplace(copyKey(engineId, gameId, path.std()), section.std());
	}
	return copies;
}

bool isFreeName(const Common::INIDocument &document, const Common::String &name) {
	return !document.hasSection(name) && !name.equalsIgnoreCase(Common::ConfigManager::kApplicationDomain);
}

// The suggested target, or "-2", "-3" ... after it until no section has the name.
std::string uniqueTargetName(const Common::INIDocument &document, const DetectedGame &game) {
	Common::String base = game.suggestedTarget();
	if (!Common::INIFile::isValidSectionName(base))
		base = game.gameId;
	if (isFreeName(document, base))
		return base.std();
	for (int suffix = 2;; ++suffix) {
		const Common::String candidate = base + Common::String::format("-%d", suffix);
		if (isFreeName(document, candidate))
			return candidate.std();
	}
}

const char *orEmpty(const char *text) {
	return text ? text : "";
}

void writeTarget(Common::INIDocument &document, const std::string &target, const DetectedGame &game, const std::string &path) {
	const Common::String section(target);
	document.setKey("engineid", section, game.engineId);
	document.setKey("gameid", section, game.gameId);
	document.setKey("description", section, game.description);
	document.setKey("path", section, path);
	document.setKey("language", section, orEmpty(Common::getLanguageCode(game.language)));
	document.setKey("platform", section, orEmpty(Common::getPlatformCode(game.platform)));
	document.setKey("extra", section, game.extra);
	document.setKey("guioptions", section, Common::getGameGUIOptionsDescription(game.getGUIOptions()));
	for (const Common::String &key : game.extraEntryKeys)
		document.setKey(key, section, game.extraEntries.getVal(key));
}

std::vector<Placement> placeGames(const ScanReport &report, Common::INIDocument &document) {
	std::map<CopyKey, std::string> copies = targetsByCopy(document);
	std::vector<Placement> placements;
	for (const DirectoryReport &directory : report.directories) {
		for (const DetectedGame &game : directory.games) {
			Placement placement{&game, directory.path, std::string(), Outcome::kNotAddable};
			const CopyKey key = copyKey(game.engineId, game.gameId, directory.path);
			auto present = copies.find(key);
			if (!game.canBeAdded || !Common::INIFile::isValidSectionName(game.gameId)) {
				placement.outcome = Outcome::kNotAddable;
			} else if (present != copies.end()) {
				placement.outcome = Outcome::kPresent;
				placement.target = present->second;
			} else {
				placement.outcome = Outcome::kAdded;
				placement.target = uniqueTargetName(document, game);
				writeTarget(document, placement.target, game, directory.path);
				copies.emplace(key, placement.target);
			}
			placements.push_back(placement);
		}
	}
	return placements;
}

const char *outcomeName(Outcome outcome, bool dryRun) {
	switch (outcome) {
	case Outcome::kAdded:
		return dryRun ? "would add" : "added";
	case Outcome::kPresent:
		return "present";
	case Outcome::kNotAddable:
		break;
	}
	return "cannot be added";
}

std::string gameLabel(const DetectedGame &game) {
	std::string label = game.engineId.std() + ":" + game.gameId.std() + " " + game.description.std();
	if (!game.extra.empty())
		label += " (" + game.extra.std() + ")";
	return label;
}

void printPlacements(std::ostream &out, const std::vector<Placement> &placements, const AddRequest &request) {
	size_t added = 0;
	for (const Placement &placement : placements) {
		const DetectedGame &game = *placement.game;
		switch (placement.outcome) {
		case Outcome::kAdded:
			++added;
			out << (request.dryRun ? "Would add [" : "Added [") << placement.target << "] " << gameLabel(game)
			    << " in " << placement.path << '\n';
			break;
		case Outcome::kPresent:
			out << "Already present as [" << placement.target << "]: " << gameLabel(game) << " in " << placement.path << '\n';
			break;
		case Outcome::kNotAddable:
			out << "Not added: " << gameLabel(game) << " in " << placement.path << " cannot be added\n";
			break;
		}
	}
	out << (request.dryRun ? "Would add " : "Added ") << added << (added == 1 ? " target to " : " targets to ")
	    << request.settingsPath << '\n';
}

Json placementsToJson(const std::vector<Placement> &placements, const AddRequest &request) {
	Json targets = Json::array();
	for (const Placement &placement : placements) {
		const DetectedGame &game = *placement.game;
		targets.push_back(Json{{"target", placement.target.empty() ? Json(nullptr) : Json(placement.target)},
		                       {"status", outcomeName(placement.outcome, request.dryRun)},
		                       {"engineId", game.engineId.std()},
		                       {"gameId", game.gameId.std()},
		                       {"description", game.description.std()},
		                       {"path", placement.path}});
	}
	return Json{{"settingsFile", request.settingsPath}, {"dryRun", request.dryRun}, {"targets", targets}};
}

} // namespace

int addTargets(const AddRequest &request, const ModuleList &modules, std::ostream &out, std::ostream &err) {
	Common::INIDocument document;
	std::string message;
	if (!loadSettings(request.settingsPath, true, document, message)) {
		err << "tarvex-detect: " << message << "; nothing was added\n";
		return kExitFailure;
	}
	const std::vector<std::string> notices = primeModules(modules);
	ScanReport report;
	for (const std::string &path : request.paths)
		scanPath(path, request.recursive, modules, report);
	printScanProblems(err, report, notices);

	const std::vector<Placement> placements = placeGames(report, document);
	bool added = false;
	for (const Placement &placement : placements)
		added = added || placement.outcome == Outcome::kAdded;
	if (added && !request.dryRun && !saveSettings(request.settingsPath, document, message)) {
		err << "tarvex-detect: " << message << "; nothing was added\n";
		return kExitFailure;
	}
	if (request.json)
		out << dumpJson(placementsToJson(placements, request)) << '\n';
	else
		printPlacements(out, placements, request);
	return scanStatus(report);
}

int runAdd(const Options &options, const PluginList &plugins) {
	AddRequest request;
	std::string message;
	if (!resolveSettingsPath(options.configFile, request.settingsPath, message)) {
		std::cerr << "tarvex-detect: " << message << '\n';
		return kExitFailure;
	}
	request.paths = options.paths;
	request.recursive = options.recursive;
	request.dryRun = options.dryRun;
	request.json = options.json;
	ModuleList modules;
	for (const Plugin *plugin : plugins)
		modules.push_back(&plugin->get<MetaEngineDetection>());
	return addTargets(request, modules, std::cout, std::cerr);
}

} // namespace TarvexDetect
