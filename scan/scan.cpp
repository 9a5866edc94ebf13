#include "scan/scan.h"

#include "common/detection-scope.h"
#include "common/file-digests.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace Scan {

bool ScanReport::hasModuleErrors() const {
	for (const DirectoryReport &directory : directories) {
		if (!directory.unreadable && !directory.errors.empty())
			return true;
	}
	return false;
}

DirectoryReport unreadableDirectory(const std::string &path, const std::string &reason) {
	DirectoryReport report;
	report.path = path;
	report.unreadable = true;
	report.errors.push_back(ModuleError{std::string(), path + ": " + reason});
	return report;
}

int scanStatus(const ScanReport &report) {
	return scanStatus(report.hasModuleErrors(), !report.unreadablePaths.empty());
}

int scanStatus(bool moduleErrors, bool unreadablePaths) {
	if (moduleErrors)
		return kScanModuleError;
	if (unreadablePaths)
		return kScanUnreadablePath;
	return kScanOk;
}

namespace {

// Collects the log of one directory. `error` reports its text to the log
// before it unwinds; that text is recorded as the module's error instead, so
// it is set aside here until the call is known to have ended with it.
class DirectoryLog {
public:
	explicit DirectoryLog(std::vector<std::string> &warnings) : _warnings(warnings) {
		Common::setLogObserver([this](Common::LogKind kind, const Common::String &text) { record(kind, text); });
	}
	~DirectoryLog() { Common::setLogObserver(nullptr); }
	DirectoryLog(const DirectoryLog &) = delete;
	DirectoryLog &operator=(const DirectoryLog &) = delete;

	void beginCall() { _lastError.reset(); }

	// The call ended with the error `message`: drop its log entry.
	void callFailedWith(const std::string &message) {
		if (_lastError && *_lastError < _warnings.size() && _warnings[*_lastError] == message)
			_warnings.erase(_warnings.begin() + static_cast<std::ptrdiff_t>(*_lastError));
		_lastError.reset();
	}

private:
	void record(Common::LogKind kind, const Common::String &text) {
		if (kind == Common::LogKind::kDebug)
			return;
		if (kind == Common::LogKind::kError)
			_lastError = _warnings.size();
		// An error-level log message that does not unwind stays a message.
		_warnings.push_back(text.std());
	}

	std::vector<std::string> &_warnings;
	std::optional<size_t> _lastError;
};

const char *engineIdOf(const MetaEngineDetection *module) {
	const char *id = module->getEngineId();
	return id ? id : "";
}

// One module's answer, behind the host boundary. Returns false with the
// message when the module raised a fatal error.
bool askModule(const MetaEngineDetection *module, const Common::FSList &listing, DetectedGames &found, std::string &message) {
	Common::String hostMessage;
	try {
		if (Common::callGuarded([&] { found = module->detectGames(listing); }, hostMessage))
			return true;
		message = hostMessage.std();
	} catch (const std::bad_alloc &) {
		message = "out of memory";
	} catch (const std::exception &e) {
		message = e.what();
	}
	found.clear();
	return false;
}

// Warnings of the listings read in a detection scope, kept there until the
// report of the directory takes them.
class ListingWarnings : public Common::ScopeCache {
public:
	std::vector<std::string> warnings;
};

const char kListingWarningsTag = 0;

// What the modules said when primed. Some modules repeat such a message at
// every call (a fallback the user switched off); it stays the run's notice
// and is not made a warning of each directory as well. Workers inherit it.
std::vector<std::string> &runNotices() {
	static std::vector<std::string> notices;
	return notices;
}

void dropRunNotices(std::vector<std::string> &warnings) {
	const std::vector<std::string> &notices = runNotices();
	std::erase_if(warnings, [&](const std::string &warning) {
		return std::find(notices.begin(), notices.end(), warning) != notices.end();
	});
}

ListingWarnings &listingWarningsOf(Common::DetectionScope &scope) {
	if (Common::ScopeCache *cache = scope.findCache(&kListingWarningsTag))
		return static_cast<ListingWarnings &>(*cache);
	return static_cast<ListingWarnings &>(scope.storeCache(&kListingWarningsTag, std::make_unique<ListingWarnings>()));
}

} // namespace

DirectoryReport scanListing(const std::string &path, const Common::FSList &listing, const ModuleList &modules,
                            const ModuleHook &beforeEachModule) {
	DirectoryReport report;
	report.path = path;
	// Joins the scope of a caller that listed the directory inside one.
	Common::DetectionScope scope;
	scope.digests().watchLengths(matcherDigestLengths(modules));
	report.warnings.swap(listingWarningsOf(scope).warnings);
	DirectoryLog log(report.warnings);
	for (size_t position = 0; position < modules.size(); ++position) {
		const MetaEngineDetection *module = modules[position];
		if (beforeEachModule)
			beforeEachModule(position);
		DetectedGames found;
		std::string message;
		log.beginCall();
		if (!askModule(module, listing, found, message)) {
			log.callFailedWith(message);
			report.errors.push_back(ModuleError{engineIdOf(module), message});
			continue;
		}
		for (const DetectedGame &game : found)
			report.games.push_back(game);
	}
	dropRunNotices(report.warnings);
	return report;
}

std::vector<std::string> primeModules(const ModuleList &modules) {
	// Else scanListing would drop what the modules say now as the notices of an earlier priming.
	runNotices().clear();
	runNotices() = scanListing(std::string(), Common::FSList(), modules).warnings;
	return runNotices();
}

// Inside a detection scope, entries the listing could not examine are warned
// of as it goes; the warnings wait in the scope for the directory's report.
bool listDirectory(const std::string &path, Common::FSList &listing) {
	Common::FSNode node(path.c_str());
	Common::DetectionScope *scope = Common::DetectionScope::current();
	if (!scope)
		return node.isDirectory() && node.getChildren(listing, Common::FSNode::kListAll, false);
	std::vector<std::string> &warnings = listingWarningsOf(*scope).warnings;
	DirectoryLog log(warnings);
	return node.isDirectory() && node.getChildren(listing, Common::FSNode::kListAll, false);
}

std::string unlistableReason(const std::string &path) {
	struct stat status;
	if (stat(path.c_str(), &status) != 0)
		return std::strerror(errno);
	if (!S_ISDIR(status.st_mode))
		return std::strerror(ENOTDIR);
	DIR *directory = opendir(path.c_str());
	if (!directory)
		return std::strerror(errno);
	closedir(directory);
	return "cannot be listed";
}

bool isDirectoryPath(const std::string &path) {
	struct stat status;
	return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool WalkLimits::descendsInto(const std::string &parent, const std::string &name, int depth) const {
	if (maxDepth >= 0 && depth > maxDepth)
		return false;
	const std::string path = parent + "/" + name;
	// The walk follows no links, so the last `depth` components are the
	// path below the one given.
	size_t start = path.size();
	for (int level = 0; level < depth && start != std::string::npos && start > 0; ++level)
		start = path.rfind('/', start - 1);
	const std::string relative = start == std::string::npos ? path : path.substr(start + 1);
	for (std::string pattern : excludes) {
		// As in fd and git: a trailing '/' only says "a directory", which all
		// of these are; a '/' elsewhere ties the pattern to a path.
		while (pattern.size() > 1 && pattern.back() == '/')
			pattern.pop_back();
		if (pattern.find('/') == std::string::npos) {
			if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
				return false;
			continue;
		}
		if (fnmatch(pattern.c_str(), path.c_str(), 0) == 0)
			return false;
		while (pattern.size() > 2 && pattern.compare(0, 2, "./") == 0)
			pattern.erase(0, 2);
		if (fnmatch(pattern.c_str(), relative.c_str(), 0) == 0)
			return false;
	}
	return true;
}

std::vector<std::string> subdirectoriesToDescend(const Common::FSList &listing) {
	// The listing is sorted and holds no directory links.
	std::vector<std::string> names;
	for (const Common::FSNode &child : listing) {
		if (child.isDirectory() && !child.isSymlink())
			names.push_back(child.getName().std());
	}
	return names;
}

bool isWorthReporting(const DirectoryReport &report, bool recursive) {
	return !recursive || !report.isEmpty();
}

namespace {

struct InProcessWalk {
	bool recursive;
	const WalkLimits &limits;
	const ModuleList &modules;
	ScanSink &sink;
};

void scanDirectory(const std::string &path, int depth, const InProcessWalk &walk) {
	Common::FSList listing;
	DirectoryReport directory;
	{
		// One directory's detection: its listing and all modules' reads of it.
		Common::DetectionScope scope;
		if (!listDirectory(path, listing)) {
			if (isDirectoryPath(path))
				walk.sink.directoryExamined(path, 0);
			walk.sink.directoryUnreadable(path, unlistableReason(path));
			return;
		}
		directory = scanListing(path, listing, walk.modules);
	}
	walk.sink.directoryExamined(path, directory.games.size());
	if (isWorthReporting(directory, walk.recursive))
		walk.sink.directoryScanned(std::move(directory));
	if (!walk.recursive)
		return;
	for (const std::string &name : subdirectoriesToDescend(listing)) {
		if (walk.limits.descendsInto(path, name, depth + 1))
			scanDirectory(path + "/" + name, depth + 1, walk);
	}
}

} // namespace

std::string absolutePath(const std::string &path) {
	std::error_code failure;
	std::filesystem::path absolute = std::filesystem::absolute(path, failure);
	if (failure)
		absolute = path;
	std::string text = absolute.lexically_normal().string();
	while (text.size() > 1 && text.back() == '/')
		text.pop_back();
	return text;
}

void scanPath(const std::string &path, bool recursive, const ModuleList &modules, ScanSink &sink) {
	scanPath(path, recursive, WalkLimits(), modules, sink);
}

void scanPath(const std::string &path, bool recursive, const WalkLimits &limits, const ModuleList &modules, ScanSink &sink) {
	scanDirectory(absolutePath(path), 0, InProcessWalk{recursive, limits, modules, sink});
}

void scanPath(const std::string &path, bool recursive, const ModuleList &modules, ScanReport &report) {
	ScanCollector collector(report);
	scanPath(path, recursive, modules, collector);
}

} // namespace Scan
