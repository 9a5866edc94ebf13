#include "tools/tarvex-detect/add.h"

#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/ini-file.h"
#include "tools/tarvex-detect/cache-options.h"
#include "tools/tarvex-detect/command-support.h"
#include "tools/tarvex-detect/extract.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/scan-text.h"
#include "tools/tarvex-detect/settings-file.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <map>
#include <optional>
#include <set>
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
	std::string reason;        // kRefused: why the game is not added
	std::string extractedFrom; // the directory inside an archive that `path` is a copy of
};

const char kInsideArchive[] = "inside an archive: extract it first, or use --extract-to DIR";

// The copy on disk of a directory inside an archive, whose games are
// added from it.
struct ArchivedDirectory {
	std::string target;  // the copy's path; empty without an extraction directory
	std::string failure; // why the games cannot be added
};
typedef std::map<std::string, ArchivedDirectory> ArchivedDirectories; // by location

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

bool isAddable(const DetectedGame &game) {
	return game.canBeAdded && Common::INIFile::isValidSectionName(game.gameId);
}

// Whether every game of the directory that can be added has a target at
// `path`; false when none can be added.
bool allPresentAt(const DirectoryReport &directory, const std::string &path, const std::map<CopyKey, std::string> &copies) {
	bool any = false;
	for (const DetectedGame &game : directory.games) {
		if (!isAddable(game))
			continue;
		if (!copies.count(gameCopyKey(game, path)))
			return false;
		any = true;
	}
	return any;
}

bool anyAddable(const DirectoryReport &directory) {
	for (const DetectedGame &game : directory.games)
		if (isAddable(game))
			return true;
	return false;
}

// Extracts each directory inside an archive that holds a game to add, once,
// unless its games are all targets at the copy already. A dry run only
// says where the copy would go, or why it could not.
ArchivedDirectories extractArchivedDirectories(const AddRequest &request, const ScanReport &report,
                                               const Common::INIDocument &document) {
	const std::map<CopyKey, std::string> copies = targetsByCopy(document);
	ArchivedDirectories archived;
	std::set<std::string> claimed; // copies this run makes
	for (const DirectoryReport &directory : report.directories) {
		if (Scan::archiveLevel(directory.path) == 0 || !anyAddable(directory) || archived.count(directory.path))
			continue;
		ArchivedDirectory &copy = archived[directory.path];
		if (request.extractTo.empty()) {
			copy.failure = kInsideArchive;
			continue;
		}
		const std::string name = extractedName(directory.path);
		copy.target = absolutePath(request.extractTo + "/" + name);
		if (allPresentAt(directory, copy.target, copies))
			continue;
		std::string failure = claimed.count(copy.target) ? std::string("another directory of this run is extracted to '") +
		                                                       printable(copy.target) + "'"
		                                                 : whyNotExtractable(request.extractTo, name);
		if (failure.empty() && !request.dryRun)
			extractDirectory(request.directoryAt(directory.path), request.extractTo, name, failure);
		if (failure.empty())
			claimed.insert(copy.target);
		else
			copy.failure = "not extracted: " + failure;
	}
	return archived;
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

// Places one game found in a directory on disk, or in the copy of one
// inside an archive.
Placement placeGame(const DetectedGame &game, const std::string &path, const ArchivedDirectory *archived,
                    Common::INIDocument &document, std::map<CopyKey, std::string> &copies) {
	Placement placement{&game, path, std::string(), Outcome::kNotAddable, std::string(), std::string()};
	if (!isAddable(game))
		return placement;
	// A copy not made now may hold another directory's files: only one whose
	// games are all targets already stands for this directory.
	if (archived && !archived->failure.empty()) {
		placement.outcome = Outcome::kRefused;
		placement.reason = archived->failure;
		return placement;
	}
	if (archived)
		placement.path = archived->target;
	const CopyKey key = gameCopyKey(game, placement.path);
	auto present = copies.find(key);
	if (!(placement.reason = unholdable(game, placement.path)).empty()) {
		placement.outcome = Outcome::kRefused;
	} else if (present != copies.end()) {
		placement.outcome = Outcome::kPresent;
		placement.target = present->second;
	} else {
		placement.outcome = Outcome::kAdded;
		placement.target = uniqueTargetName(document, game);
		writeTarget(document, placement.target, game, placement.path);
		copies.emplace(key, placement.target);
		if (archived)
			placement.extractedFrom = path;
	}
	return placement;
}

// Places every game found: added to the document, already present, or not added and why.
std::vector<Placement> placeGames(const ScanReport &report, const ArchivedDirectories &archived,
                                  Common::INIDocument &document) {
	std::map<CopyKey, std::string> copies = targetsByCopy(document);
	std::vector<Placement> placements;
	for (const DirectoryReport &directory : report.directories) {
		const auto copy = archived.find(directory.path);
		const ArchivedDirectory *inArchive = copy == archived.end() ? nullptr : &copy->second;
		for (const DetectedGame &game : directory.games)
			placements.push_back(placeGame(game, directory.path, inArchive, document, copies));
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
			    << " in " << path;
			if (!placement.extractedFrom.empty())
				out << (request.dryRun ? " (to be extracted from " : " (extracted from ")
				    << printable(placement.extractedFrom) << ")";
			out << '\n';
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
		if (!placement.extractedFrom.empty())
			record["extractedFrom"] = placement.extractedFrom;
		targets.push_back(record);
	}
	return Json{{"settingsFile", request.settingsPath}, {"dryRun", request.dryRun}, {"targets", targets}};
}

// Places the games in the file as it is now, under its lock, and saves it;
// false with the message when the file cannot be locked, read or saved.
bool placeAndSave(const AddRequest &request, const ScanReport &report, const ArchivedDirectories &archived,
                  std::vector<Placement> &placements, std::string &message) {
	SettingsLock lock;
	if (!lockSettings(request.settingsPath, request.lockWait, lock, message))
		return false;
	Common::INIDocument document;
	if (!loadSettings(request.settingsPath, true, document, message))
		return false;
	placements = placeGames(report, archived, document);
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
	return addFoundGames(request, report, out, err);
}

int addFoundGames(const AddRequest &request, const ScanReport &report, std::ostream &out, std::ostream &err) {
	Common::INIDocument document;
	std::string message;
	if (!loadSettings(request.settingsPath, true, document, message)) {
		err << "tarvex-detect: " << message << "; nothing was added\n";
		return kExitSettingsError;
	}
	// Copies are made before the file is locked, so that a long extraction
	// does not hold up other commands.
	const ArchivedDirectories archived = extractArchivedDirectories(request, report, document);
	std::vector<Placement> placements = placeGames(report, archived, document);
	// Another command may have changed the file during the scan: the games
	// are placed again in the file as it is once locked.
	if (anyWith(placements, Outcome::kAdded) && !request.dryRun &&
	    !placeAndSave(request, report, archived, placements, message)) {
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
	std::string extractTo;
	ArchiveOptions archives;
	CacheOptions cache;
	std::vector<std::string> paths;
};

void defineAdd(CLI::App &command, AddOptions &options) {
	command.add_flag("-r,--recursive", options.recursive, "Also scan every subdirectory");
	command.add_flag("-n,--dry-run", options.dryRun, "Print what would be added; change nothing");
	command.add_option("--extract-to", options.extractTo,
	                   "Copy each game found inside an archive to a directory of its own\n"
	                   "in DIR, and add the copy")
		->type_name("DIR");
	addArchiveOptions(command, options.archives);
	addCacheOptions(command, options.cache);
	command.add_option("PATH", options.paths, "Directories to scan")->required();
}

int runAdd(const GlobalOptions &global, const AddOptions &options, const PluginList &plugins) {
	applyArchiveOptions(options.archives);
	AddRequest request;
	std::string message;
	if (!resolveSettingsPath(global.configFile, request.settingsPath, message)) {
		std::cerr << "tarvex-detect: " << message << '\n';
		return kExitSettingsError;
	}
	request.paths = options.paths;
	request.recursive = options.recursive;
	request.dryRun = options.dryRun;
	request.extractTo = options.extractTo;
	request.json = global.json;
	const Scan::ModuleList modules = Scan::everyModule(plugins);
	const std::unique_ptr<Scan::ResultCache> cache = openResultCache(global, options.cache, modules);
	int status = kExitSuccess;
	{
		const Scan::ExaminationCacheGuard installed(cache.get());
		status = addTargets(request, modules, std::cout, std::cerr);
	}
	finishResultCache(cache.get());
	return status;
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
	"A game found inside an archive or disc image is not added (exit status 2):\n"
	"\"inside an archive: extract it first, or use --extract-to DIR\". With\n"
	"--extract-to DIR its directory is copied to DIR/NAME first (NAME: the\n"
	"directory's name, or the archive's without its suffix for its top), all or\n"
	"nothing, never over an existing file and never as a link, and the copy is\n"
	"added; a dry run extracts nothing.\n"
	"JSON: {\"settingsFile\", \"dryRun\", \"targets\": [{\"target\" (null when none),\n"
	"  \"status\" (\"added\", \"would add\", \"present\", \"cannot be added\" or \"refused\"),\n"
	"  \"engineId\", \"gameId\", \"description\", \"path\", for \"refused\" \"reason\", and\n"
	"  \"extractedFrom\" (the directory inside an archive) for a copy added}, ...]}",
	CommandNeeds::kPluginEditingSettings, kExitUnreadablePath, withOptions<AddOptions, defineAdd, runAdd>};

} // namespace TarvexDetect
