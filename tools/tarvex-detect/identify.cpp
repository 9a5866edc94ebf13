#include "tools/tarvex-detect/identify.h"

#include "common/detection-scope.h"
#include "common/fs-observer.h"
#include "tools/tarvex-detect/output.h"
#include "scan/scan.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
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

bool sameName(const std::string &a, const std::string &b) {
	return Common::String(lastComponent(a)).equalsIgnoreCase(Common::String(b));
}

// Empty when the file can be asked about.
std::string unexaminableReason(const std::string &path) {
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

struct Examined {
	DirectoryReport report;
	FilesOpened files;
};

struct FileAnswer {
	std::string file; // as given
	std::string problem;
	DetectedGames games;
};

class Identifier {
public:
	explicit Identifier(const PluginList &plugins) {
		for (const Plugin *plugin : plugins)
			_modules.push_back(&plugin->get<MetaEngineDetection>());
		_notices = primeModules(_modules);
	}

	FileAnswer identify(const std::string &file) {
		FileAnswer answer;
		answer.file = file;
		answer.problem = unexaminableReason(file);
		if (!answer.problem.empty()) {
			_unexaminable = true;
			return answer;
		}
		std::string path = absolutePath(file);
		const Examined &directory = examined(path.substr(0, path.rfind('/')));
		if (directory.report.unreadable) {
			answer.problem = directory.report.errors.front().message;
			_unexaminable = true;
			return answer;
		}
		for (const DetectedGame &game : directory.report.games) {
			if (gameNamesFile(game, lastComponent(path)) ||
			    (gameNamesNoFile(game) && directory.files.opened(game.engineId.std(), path)))
				answer.games.push_back(game);
		}
		return answer;
	}

	const std::vector<std::string> &notices() const { return _notices; }
	int status() const { return scanStatus(_moduleErrors, _unexaminable); }

private:
	const Examined &examined(const std::string &directory) {
		auto known = _directories.find(directory);
		if (known != _directories.end())
			return *known->second;
		auto result = std::make_unique<Examined>();
		{
			Common::DetectionScope scope;
			Common::FSList listing;
			Common::FSObserverGuard watching(result->files);
			if (listDirectory(directory.empty() ? "/" : directory, listing))
				result->report = scanListing(directory, listing, _modules, [&](size_t position) {
					const char *engineId = _modules[position]->getEngineId();
					result->files.setEngine(engineId ? engineId : "");
				});
			else
				result->report = unreadableDirectory(directory, unlistableReason(directory));
		}
		reportProblems(result->report);
		return *_directories.emplace(directory, std::move(result)).first->second;
	}

	void reportProblems(const DirectoryReport &report) {
		if (report.unreadable)
			return;
		for (const std::string &warning : report.warnings)
			std::cerr << "tarvex-detect: " << printable(report.path) << ": warning: " << printable(warning) << '\n';
		for (const ModuleError &error : report.errors) {
			_moduleErrors = true;
			std::cerr << "tarvex-detect: " << printable(report.path) << ": error in " << printable(error.engineId) << ": "
			          << printable(error.message) << '\n';
		}
	}

	ModuleList _modules;
	std::vector<std::string> _notices;
	std::map<std::string, std::unique_ptr<Examined>> _directories;
	bool _moduleErrors = false;
	bool _unexaminable = false;
};

void printAnswer(std::ostream &out, const FileAnswer &answer) {
	std::string file = printable(answer.file) + ": ";
	if (!answer.problem.empty())
		out << file << "cannot be examined (" << printable(answer.problem) << ")\n";
	else if (answer.games.empty())
		out << file << "no game\n";
	for (const DetectedGame &game : answer.games)
		out << file << gameSummary(game) << '\n';
}

Json answerToJson(const FileAnswer &answer) {
	Json games = Json::array();
	for (const DetectedGame &game : answer.games)
		games.push_back(gameToJson(game));
	return Json{{"file", answer.file}, {"games", games}};
}

} // namespace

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

int identifyFiles(const Options &options, const PluginList &plugins) {
	Identifier identifier(plugins);
	Json list = Json::array();
	std::ostringstream text;
	for (const std::string &file : options.paths) {
		FileAnswer answer = identifier.identify(file);
		if (!answer.problem.empty())
			std::cerr << "tarvex-detect: " << printable(file) << ": " << printable(answer.problem) << '\n';
		if (options.json)
			list.push_back(answerToJson(answer));
		else
			printAnswer(text, answer);
	}
	writeStandardOutput(options.json ? dumpJson(list) + '\n' : text.str());
	printRunNotices(std::cerr, identifier.notices());
	return identifier.status();
}

} // namespace TarvexDetect
