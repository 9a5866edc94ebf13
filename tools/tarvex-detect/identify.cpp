/*
 * Answers which games a file belongs to by scanning the directory it lies in and keeping the games
 * that claim it. identifyFiles runs one FileIdentifier over the files in the order given.
 * identify() first rules out anything that is not a regular file, then takes the directory's
 * result from examined(), which scans on the first request and serves later ones from
 * _directories. While a scan runs, an observer files each opened path under the engine being
 * asked, for games that name no file. The two error flags are set and not cleared again, so
 * status() is read after the last file.
 */
#include "tools/tarvex-detect/identify.h"

#include "common/archive-volume.h"
#include "common/detection-scope.h"
#include "common/fs-observer.h"
#include "tools/tarvex-detect/command-support.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/scan-text.h"
#include "tools/tarvex-detect/standard-output.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>

#include <sys/stat.h>

using namespace Scan;

namespace TarvexDetect {

namespace {

std::string lastComponent(const std::string &path) {
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only `a` is cut to its last component; `b` must already be a bare name. A matched file recorded
// as "sky/SKY.DNR" therefore equals "sky.dnr".
bool sameName(const std::string &a, const std::string &b) {
	return Common::String(lastComponent(a)).equalsIgnoreCase(Common::String(b));
}

// Empty when the file can be asked about. `location` is `path` made
// absolute; a member of an archive is looked up in its archive.
std::string unexaminableReason(const std::string &path, const std::string &location) {
	if (archiveLevel(location) > 0) {
		Common::String failure;
		const Common::FSNode member = Common::nodeAtLocation(Common::String(location), failure);
		// A lookup that fails without giving a reason is reported with the system's "no such file"
		// text, so the result is not empty, which would mean the file can be asked about.
		if (!member.exists())
			return failure.empty() ? std::strerror(ENOENT) : failure.std();
		return member.isRegularFile() ? std::string() : "not a regular file";
	}
	// stat follows links, so a link to a regular file passes.
	struct stat status;
	if (stat(path.c_str(), &status) != 0)
		return std::strerror(errno);
	if (!S_ISREG(status.st_mode))
		return "not a regular file";
	return std::string();
}

// The files each engine's module opened while a directory was examined.
class FilesOpened : public Common::FSObserver {
public:
	// Files the path under the engine last set, so setEngine has to run before a module starts
	// opening files. Paths are later compared exactly, case included, unlike the names in
	// sameName.
	void opened(const Common::String &path) override { _byEngine[_engineId].insert(path.std()); }
	void setEngine(const std::string &engineId) { _engineId = engineId; }
	bool opened(const std::string &engineId, const std::string &path) const {
		auto files = _byEngine.find(engineId);
		return files != _byEngine.end() && files->second.count(path);
	}

private:
	std::string _engineId;
	std::map<std::string, std::set<std::string>> _byEngine;
};

} // namespace

// A directory's report and the opened files belong to the same scan and are cached together, since
// a later file of that directory needs both.
struct FileIdentifier::Examined {
	DirectoryReport report;
	FilesOpened files;
};

FileIdentifier::FileIdentifier(const ModuleList &modules, std::ostream &err) : _modules(modules), _err(err) {
	_notices = primeModules(_modules);
}

// Defined here, where Examined is complete, because destroying the unique_ptrs in _directories
// needs the whole type.
FileIdentifier::~FileIdentifier() = default;

FileAnswer FileIdentifier::identify(const std::string &file) {
	FileAnswer answer;
	answer.file = file;
	const std::string path = absolutePath(file);
	answer.problem = unexaminableReason(file, path);
	if (!answer.problem.empty()) {
		_unexaminable = true;
		_err << "tarvex-detect: " << printable(file) << ": " << printable(answer.problem) << '\n';
		return answer;
	}
	const Examined &directory = examined(parentLocation(path));
	// The reason is not printed here: examined() has already reported the directory's problems
	// when it was first scanned, and a second file from it would repeat them.
	if (directory.report.unreadable) {
		answer.problem = directory.report.errors.front().message;
		_unexaminable = true;
		return answer;
	}
	for (const DetectedGame &game : directory.report.games) {
		// The opened files count only for a game that names no file. Otherwise a module that
		// merely looked into a file would make its game claim it.
		if (gameNamesFile(game, lastComponent(path)) ||
		    (gameNamesNoFile(game) && directory.files.opened(game.engineId.std(), path)))
			answer.games.push_back(game);
	}
	return answer;
}

int FileIdentifier::status() const {
	return scanStatus(_moduleErrors, _unexaminable);
}

// The reference stays valid while further directories are added, as each result is held by its own
// pointer in the map. Unreadable directories are cached too, so they are neither tried nor
// reported twice.
const FileIdentifier::Examined &FileIdentifier::examined(const std::string &directory) {
	auto known = _directories.find(directory);
	if (known != _directories.end())
		return *known->second;
	auto result = std::make_unique<Examined>();
	{
		Common::DetectionScope scope;
		Common::FSList listing;
		// The observer watches until the end of this block. It refers to the heap object behind
		// `result`, which keeps its address when the pointer moves into the map.
		Common::FSObserverGuard watching(result->files);
		if (listDirectory(directory, listing))
			result->report = scanListing(directory, listing, _modules, [&](size_t position) {
				// `position` indexes the same list that scanListing was given, so the engine set
				// here is the one whose opened files follow.
				const char *engineId = _modules[position]->getEngineId();
				result->files.setEngine(engineId ? engineId : "");
			});
		else
			result->report = unreadableDirectory(directory, unlistableReason(directory));
	}
	// An unreadable directory also carries an error, but not one from a module; identify() counts
	// it through _unexaminable instead.
	_moduleErrors = _moduleErrors || (!result->report.unreadable && !result->report.errors.empty());
	printDirectoryProblems(_err, result->report);
	return *_directories.emplace(directory, std::move(result)).first->second;
}

namespace {

void printAnswer(std::ostream &out, const FileAnswer &answer) {
	std::string file = printable(answer.file) + ": ";
	if (!answer.problem.empty())
		out << file << "cannot be examined (" << printable(answer.problem) << ")\n";
	else if (answer.games.empty())
		out << file << "no game\n";
	for (const DetectedGame &game : answer.games) {
		const std::string marker = matchMarker(game);
		out << file << gameSummary(game) << (marker.empty() ? "" : " " + marker) << '\n';
	}
}

// The problem text is not part of the record: a file that could not be examined has an empty
// "games" list, just like a file without a game.
Json answerToJson(const FileAnswer &answer) {
	Json games = Json::array();
	for (const DetectedGame &game : answer.games)
		games.push_back(gameToJson(game));
	Json record{{"file", answer.file}};
	addArchiveKeys(record, absolutePath(answer.file));
	record["games"] = games;
	return record;
}

struct IdentifyOptions {
	ArchiveOptions archives;
	std::vector<std::string> files;
};

void defineIdentify(CLI::App &command, IdentifyOptions &options) {
	addArchiveOptions(command, options.archives);
	command.add_option("FILE", options.files, "Files to identify; ARCHIVE//MEMBER names a member of\nan archive")->required();
}

int identifyFiles(const GlobalOptions &global, const IdentifyOptions &options, const PluginList &plugins) {
	// Comes before the first identify(), which already looks up archive members.
	applyArchiveOptions(options.archives);
	FileIdentifier identifier(Scan::everyModule(plugins), std::cerr);
	Json list = Json::array();
	std::ostringstream text;
	for (const std::string &file : options.files) {
		FileAnswer answer = identifier.identify(file);
		if (global.json)
			list.push_back(answerToJson(answer));
		else
			printAnswer(text, answer);
	}
	// The whole output is gathered first and written in one go, so the JSON form is a single
	// array; the notices follow on the error stream.
	writeStandardOutput(global.json ? dumpJson(list) + '\n' : text.str());
	printRunNotices(std::cerr, identifier.notices());
	return identifier.status();
}

} // namespace

// Other extra entries do not matter here: a game with no matched files and no "filename" entry
// names no file, whatever else it carries.
bool gameNamesNoFile(const DetectedGame &game) {
	return game.matchedFiles.empty() && !game.extraEntries.contains(Common::String("filename"));
}

bool gameNamesFile(const DetectedGame &game, const std::string &name) {
	for (const auto &file : game.matchedFiles) {
		if (sameName(file._key.std(), name))
			return true;
	}
	Common::String key("filename");
	return game.extraEntries.contains(key) && sameName(game.extraEntries.getVal(key).std(), name);
}

// The extern declaration in the header gives this constant external linkage; a const object at
// namespace scope would otherwise be visible in this file only.
const CommandRow kIdentifyCommand = {
	"identify", "Say which games the given files belong to",
	"Each file's directory is examined as 'scan' examines it (in this process), and\n"
	"per file the games are printed whose matched files or \"filename\" entry name\n"
	"that file, or that name no file and whose module opened it (a disk image's\n"
	"game): \"FILE: engine:gameId title (extra) [language, platform]\" followed,\n"
	"unless a compiled row matched exactly, by how the game was found as in 'scan'\n"
	"(\"(file names only)\", say), or \"FILE: no game\". A story file, a disk image or a data file can be asked about\n"
	"directly. A member of an archive or disc image is named ARCHIVE//MEMBER\n"
	"(games/sky.zip//sky/SKY.DNR); its directory inside the archive is examined.\n"
	"JSON: [{\"file\": FILE, \"archive\", \"pathInArchive\", \"games\": [game, ...]}, ...],\n"
	"\"archive\" and \"pathInArchive\" as 'scan' gives them for a directory (here the\n"
	"member's path inside), games as 'scan' gives them.",
	CommandNeeds::kPlugin, kExitUnreadablePath, withOptions<IdentifyOptions, defineIdentify, identifyFiles>};

} // namespace TarvexDetect
