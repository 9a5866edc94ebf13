#include "tools/tarvex-detect/add.h"

#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/ini-file.h"
#include "tools/tarvex-detect/command-support.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/scan-text.h"
#include "tools/tarvex-detect/settings-file.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <optional>
#include <tuple>

using namespace Scan;

namespace TarvexDetect {

namespace {

enum class Outcome { kAdded, kPresent, kNotAddable, kRefused };

struct Placement {
	const DetectedGame *game;
	std::string path;
	std::string target;
	Outcome outcome;
	std::string reason; // kRefused: why the file cannot hold the target
};

// The extra entries that name the game's own file: one directory may hold
// several games told apart only by them (story files side by side).
const char *const kFileEntries[] = {"filename"};

std::string lowered(const Common::String &text) {
	Common::String copy(text);
	copy.toLowercase();
	return copy.std();
}

// What makes two targets the same game copy: engine and game id, the
// directory, and the file entries (absent ones too).
typedef std::optional<std::string> EntryValue;
typedef std::tuple<std::string, std::string, std::string, std::vector<EntryValue>> CopyKey;

// `valueOf` gives a file entry's value, or none when it is absent.
template <typename ValueOf>
CopyKey copyKey(const Common::String &engineId, const Common::String &gameId, const std::string &path, ValueOf valueOf) {
	std::vector<EntryValue> files;
	for (const char *entry : kFileEntries)
		files.push_back(valueOf(Common::String(entry)));
	return CopyKey(lowered(engineId), lowered(gameId), absolutePath(path), files);
}

CopyKey gameCopyKey(const DetectedGame &game, const std::string &path) {
	return copyKey(game.engineId, game.gameId, path, [&game](const Common::String &key) {
		return game.extraEntries.contains(key) ? EntryValue(game.extraEntries.getVal(key).std()) : std::nullopt;
	});
}

std::map<CopyKey, std::string> targetsByCopy(const Common::INIDocument &document) {
	std::map<CopyKey, std::string> copies;
	for (const Common::String &section : document.getSectionNames()) {
		Common::String engineId, gameId, path;
		if (!document.getKey("engineid", section, engineId) || !document.getKey("gameid", section, gameId) ||
		    !document.getKey("path", section, path) || path.empty())
			continue;
		const CopyKey key = copyKey(engineId, gameId, path.std(), [&](const Common::String &entry) {
			Common::String value;
			return document.getKey(entry, section, value) ? EntryValue(value.std()) : std::nullopt;
		});
		copies.emplace(key, section.std());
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

const char *whyNotHeld(const std::string &value) {
	return value.find_first_of("\r\n") != std::string::npos ? "holds a line break"
	                                                         : "begins or ends with white space";
}

// Why the settings file cannot hold the target exactly, or empty. A path
// or file name it would read back as another one would point the target
// at another file, and would not be found again by the next `add`.
std::string unholdable(const DetectedGame &game, const std::string &path) {
	if (!Common::INIDocument::holdsExactly(path))
		return std::string("not added: the path ") + whyNotHeld(path) + ", which the settings file cannot hold";
	for (const Common::String &key : game.extraEntryKeys) {
		const std::string value = game.extraEntries.getVal(key).std();
		if (!Common::INIDocument::holdsExactly(value))
			return "not added: the \"" + key.std() + "\" entry '" + printable(value) + "' " + whyNotHeld(value) +
			       ", which the settings file cannot hold";
	}
	return std::string();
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

// Places every game found: added to the document, already present, or not added and why.
std::vector<Placement> placeGames(const ScanReport &report, Common::INIDocument &document) {
	std::map<CopyKey, std::string> copies = targetsByCopy(document);
	std::vector<Placement> placements;
	for (const DirectoryReport &directory : report.directories) {
		for (const DetectedGame &game : directory.games) {
			Placement placement{&game, directory.path, std::string(), Outcome::kNotAddable, std::string()};
			const CopyKey key = gameCopyKey(game, directory.path);
			auto present = copies.find(key);
			if (!game.canBeAdded || !Common::INIFile::isValidSectionName(game.gameId)) {
				placement.outcome = Outcome::kNotAddable;
			} else if (!(placement.reason = unholdable(game, directory.path)).empty()) {
				placement.outcome = Outcome::kRefused;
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

bool anyWith(const std::vector<Placement> &placements, Outcome outcome) {
	for (const Placement &placement : placements)
		if (placement.outcome == outcome)
			return true;
	return false;
}

const char *outcomeName(Outcome outcome, bool dryRun) {
	switch (outcome) {
	case Outcome::kAdded:
		return dryRun ? "would add" : "added";
	case Outcome::kPresent:
		return "present";
	case Outcome::kRefused:
		return "refused";
	case Outcome::kNotAddable:
		break;
	}
	return "cannot be added";
}

std::string gameLabel(const DetectedGame &game) {
	std::string label = game.engineId.std() + ":" + game.gameId.std() + " " + game.description.std();
	if (!game.extra.empty())
		label += " (" + game.extra.std() + ")";
	return printable(label);
}

void printRefusals(std::ostream &err, const std::vector<Placement> &placements) {
	for (const Placement &placement : placements)
		if (placement.outcome == Outcome::kRefused)
			err << "tarvex-detect: " << printable(placement.path) << ": " << gameLabel(*placement.game) << ": "
			    << placement.reason << '\n';
}

void printPlacements(std::ostream &out, const std::vector<Placement> &placements, const AddRequest &request) {
	size_t added = 0;
	for (const Placement &placement : placements) {
		const DetectedGame &game = *placement.game;
		const std::string path = printable(placement.path);
		switch (placement.outcome) {
		case Outcome::kAdded:
			++added;
			out << (request.dryRun ? "Would add [" : "Added [") << placement.target << "] " << gameLabel(game)
			    << " in " << path << '\n';
			break;
		case Outcome::kPresent:
			out << "Already present as [" << placement.target << "]: " << gameLabel(game) << " in " << path << '\n';
			break;
		case Outcome::kNotAddable:
			out << "Not added: " << gameLabel(game) << " in " << path << " cannot be added\n";
			break;
		case Outcome::kRefused:
			break; // said on standard error, with the reason
		}
	}
	out << (request.dryRun ? "Would add " : "Added ") << added << (added == 1 ? " target to " : " targets to ")
	    << printable(request.settingsPath) << '\n';
}

Json placementsToJson(const std::vector<Placement> &placements, const AddRequest &request) {
	Json targets = Json::array();
	for (const Placement &placement : placements) {
		const DetectedGame &game = *placement.game;
		Json record{{"target", placement.target.empty() ? Json(nullptr) : Json(placement.target)},
		            {"status", outcomeName(placement.outcome, request.dryRun)},
		            {"engineId", game.engineId.std()},
		            {"gameId", game.gameId.std()},
		            {"description", game.description.std()},
		            {"path", placement.path}};
		if (placement.outcome == Outcome::kRefused)
			record["reason"] = placement.reason;
		targets.push_back(record);
	}
	return Json{{"settingsFile", request.settingsPath}, {"dryRun", request.dryRun}, {"targets", targets}};
}

// Places the games in the file as it is now, under its lock, and saves it;
// false with the message when the file cannot be locked, read or saved.
bool placeAndSave(const AddRequest &request, const ScanReport &report, std::vector<Placement> &placements,
                  std::string &message) {
	SettingsLock lock;
	if (!lockSettings(request.settingsPath, request.lockWait, lock, message))
		return false;
	Common::INIDocument document;
	if (!loadSettings(request.settingsPath, true, document, message))
		return false;
	placements = placeGames(report, document);
	return !anyWith(placements, Outcome::kAdded) || saveSettings(request.settingsPath, document, message);
}

} // namespace

int addTargets(const AddRequest &request, const ModuleList &modules, std::ostream &out, std::ostream &err) {
	// A file that cannot be loaded is refused before the scan, which may be long.
	Common::INIDocument document;
	std::string message;
	if (!loadSettings(request.settingsPath, true, document, message)) {
		err << "tarvex-detect: " << message << "; nothing was added\n";
		return kExitSettingsError;
	}
	const std::vector<std::string> notices = primeModules(modules);
	ScanReport report;
	for (const std::string &path : request.paths)
		scanPath(path, request.recursive, modules, report);
	printScanProblems(err, report, notices);

	std::vector<Placement> placements = placeGames(report, document);
	// Another command may have changed the file during the scan: the games
	// are placed again in the file as it is once locked.
	if (anyWith(placements, Outcome::kAdded) && !request.dryRun && !placeAndSave(request, report, placements, message)) {
		err << "tarvex-detect: " << message << "; nothing was added\n";
		return kExitSettingsError;
	}
	printRefusals(err, placements);
	if (request.json)
		out << dumpJson(placementsToJson(placements, request)) << '\n';
	else
		printPlacements(out, placements, request);
	const int status = scanStatus(report);
	return status == kExitSuccess && anyWith(placements, Outcome::kRefused) ? kExitUnreadablePath : status;
}

namespace {

struct AddOptions {
	bool recursive = false;
	bool dryRun = false;
	std::vector<std::string> paths;
};

void defineAdd(CLI::App &command, AddOptions &options) {
	command.add_flag("-r,--recursive", options.recursive, "Also scan every subdirectory");
	command.add_flag("-n,--dry-run", options.dryRun, "Print what would be added; change nothing");
	command.add_option("PATH", options.paths, "Directories to scan")->required();
}

int runAdd(const GlobalOptions &global, const AddOptions &options, const PluginList &plugins) {
	AddRequest request;
	std::string message;
	if (!resolveSettingsPath(global.configFile, request.settingsPath, message)) {
		std::cerr << "tarvex-detect: " << message << '\n';
		return kExitSettingsError;
	}
	request.paths = options.paths;
	request.recursive = options.recursive;
	request.dryRun = options.dryRun;
	request.json = global.json;
	return addTargets(request, Scan::everyModule(plugins), std::cout, std::cerr);
}

} // namespace

const CommandRow kAddCommand = {
	"add", "Add the games found in directories as targets",
	"Every game a module says can be added becomes a section named after its\n"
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
	"  \"engineId\", \"gameId\", \"description\", \"path\", and for \"refused\" \"reason\"}, ...]}",
	CommandNeeds::kPluginEditingSettings, kExitUnreadablePath, withOptions<AddOptions, defineAdd, runAdd>};

} // namespace TarvexDetect
