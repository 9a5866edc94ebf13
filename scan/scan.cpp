#include "scan/scan.h"

#include "common/archive-volume.h"
#include "common/detection-scope.h"
#include "common/file-digests.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"
#include "scan/dependencies.h"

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

std::string unreadableReason(const DirectoryReport &report) {
	const std::string prefix = report.path + ": ";
	if (report.errors.empty())
		return std::string();
	const std::string &message = report.errors.front().message;
	return message.compare(0, prefix.size(), prefix) == 0 ? message.substr(prefix.size()) : message;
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

// The digest lengths of the matchers among the modules. A scan asks the same
// list for every directory, so the last answer is kept.
const std::vector<uint32_t> &digestLengthsOf(const ModuleList &modules) {
	static ModuleList asked;
	static std::vector<uint32_t> lengths;
	if (asked != modules) {
		lengths = matcherDigestLengths(modules);
		asked = modules;
	}
	return lengths;
}

} // namespace

DirectoryReport scanListing(const std::string &path, const Common::FSList &listing, const ModuleList &modules,
                            const ModuleHook &beforeEachModule) {
	DirectoryReport report;
	report.path = path;
	// Joins the scope of a caller that listed the directory inside one.
	Common::DetectionScope scope;
	scope.digests().watchLengths(digestLengthsOf(modules));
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
		for (DetectedGame &game : found)
			report.games.push_back(std::move(game));
	}
	dropRunNotices(report.warnings);
	return report;
}

namespace {

ExaminationCache *g_examinationCache = nullptr;

} // namespace

ExaminationCache *installedExaminationCache() {
	return g_examinationCache;
}

void installExaminationCache(ExaminationCache *cache) {
	g_examinationCache = cache;
}

ExaminedDirectory::ExaminedDirectory(const std::string &path, bool named) {
	Common::setExaminedLocation(path, named);
}

ExaminedDirectory::~ExaminedDirectory() {
	Common::setExaminedLocation(Common::String(), false);
}

std::vector<std::string> primeModules(const ModuleList &modules) {
	// Else scanListing would drop what the modules say now as the notices of an earlier priming.
	runNotices().clear();
	runNotices() = scanListing(std::string(), Common::FSList(), modules).warnings;
	return runNotices();
}

namespace {

const char kArchiveSeparator[] = "//";

bool isArchiveLocation(const std::string &path) {
	return path.find(kArchiveSeparator) != std::string::npos;
}

// The archive levels a scan may enter; 0 when archives are not entered.
int archiveDepthAllowed() {
	const Common::ArchiveSettings &settings = Common::archiveSettings();
	return settings.enabled ? std::max(0, settings.depth) : 0;
}

bool isRegularFile(const std::string &path) {
	struct stat status;
	return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Why the archive of a location could not be read, from its last listing, so
// that the reason does not cost a second attempt (with its warnings again).
struct ArchiveFailure {
	std::string location;
	std::string reason;
};

ArchiveFailure &lastArchiveFailure() {
	static ArchiveFailure failure;
	return failure;
}

Common::FSNode nodeAt(const std::string &path) {
	if (!isArchiveLocation(path))
		return Common::FSNode(path.c_str());
	Common::String failure;
	Common::FSNode node = Common::nodeAtLocation(Common::String(path), failure);
	lastArchiveFailure() = node.exists() ? ArchiveFailure() : ArchiveFailure{path, failure.std()};
	return node;
}

// `error`: the errno value of a failed opening of the directory, else 0.
bool listNode(const std::string &path, Common::FSList &listing, int &error) {
	error = 0;
	Common::FSNode node = nodeAt(path);
	return node.isDirectory() && node.getChildren(listing, Common::FSNode::kListAll, false, error);
}

// The system's reason why the directory listed last could not be opened,
// which asking again may not meet.
struct ListingFailure {
	std::string path;
	int error = 0;
};

ListingFailure &lastListingFailure() {
	static thread_local ListingFailure failure;
	return failure;
}

bool listAndKeepFailure(const std::string &path, Common::FSList &listing) {
	ListingFailure &failure = lastListingFailure();
	failure.path = path;
	return listNode(path, listing, failure.error);
}

} // namespace

// Inside a detection scope, entries the listing could not examine are warned
// of as it goes (and so is what is wrong inside an archive as it is read);
// the warnings wait in the scope for the directory's report.
bool listDirectory(const std::string &path, Common::FSList &listing) {
	Common::DetectionScope *scope = Common::DetectionScope::current();
	if (!scope)
		return listAndKeepFailure(path, listing);
	std::vector<std::string> &warnings = listingWarningsOf(*scope).warnings;
	DirectoryLog log(warnings);
	return listAndKeepFailure(path, listing);
}

std::string unlistableReason(const std::string &path) {
	if (const ListingFailure &failure = lastListingFailure(); failure.error && failure.path == path)
		return std::strerror(failure.error);
	if (isArchiveLocation(path)) {
		const ArchiveFailure &failure = lastArchiveFailure();
		if (failure.location == path && !failure.reason.empty())
			return failure.reason;
		Common::FSNode node = nodeAt(path);
		if (!node.exists())
			return lastArchiveFailure().reason.empty() ? std::strerror(ENOENT) : lastArchiveFailure().reason;
		return node.isDirectory() ? "cannot be listed" : std::strerror(ENOTDIR);
	}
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

namespace {

bool isDirectoryPath(const std::string &path) {
	if (isArchiveLocation(path)) {
		// An archive that just failed to open is not read once more.
		const ArchiveFailure &failure = lastArchiveFailure();
		if (failure.location == path && !failure.reason.empty())
			return false;
		return nodeAt(path).isDirectory();
	}
	struct stat status;
	return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

UnlistedDirectory unlistedDirectory(const std::string &path) {
	UnlistedDirectory unlisted;
	unlisted.reason = unlistableReason(path);
	unlisted.isDirectory = isDirectoryPath(path);
	return unlisted;
}

std::string childLocation(const std::string &parent, const std::string &name) {
	return !parent.empty() && parent.back() == '/' ? parent + name : parent + "/" + name;
}

std::string parentLocation(const std::string &location) {
	const size_t slash = location.rfind('/');
	if (slash == std::string::npos)
		return std::string();
	if (slash == 0)
		return "/";
	// A member at an archive's top lies in that top, "ARCHIVE//".
	if (location[slash - 1] == '/')
		return location.substr(0, slash + 1);
	return location.substr(0, slash);
}

int archiveLevel(const std::string &location) {
	int level = 0;
	for (size_t at = location.find(kArchiveSeparator); at != std::string::npos; at = location.find(kArchiveSeparator, at + 2))
		++level;
	return level;
}

std::string innermostArchiveOf(const std::string &location) {
	const size_t separator = location.rfind(kArchiveSeparator);
	return separator == std::string::npos ? std::string() : location.substr(0, separator + 2);
}

namespace {

std::string withoutArchiveSeparator(const std::string &name) {
	const size_t size = name.size();
	return size > 2 && name.compare(size - 2, 2, kArchiveSeparator) == 0 ? name.substr(0, size - 2) : name;
}

} // namespace

bool WalkLimits::descendsInto(const std::string &parent, const std::string &entered, int depth) const {
	if (maxDepth >= 0 && depth > maxDepth)
		return false;
	const std::string name = withoutArchiveSeparator(entered);
	const std::string path = childLocation(parent, name);
	const std::string relative = lastComponents(path, depth);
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

bool WalkLimits::examines(const std::string &location, int depth) const {
	return shard.count <= 1 || shard.holds(shardKey(location, depth, severalPaths));
}

std::vector<std::string> subdirectoriesToDescend(const std::string &path, const Common::FSList &listing) {
	const bool entersArchives = archiveLevel(path) < archiveDepthAllowed();
	// The listing is sorted and holds no directory links.
	std::vector<std::string> names;
	for (const Common::FSNode &child : listing) {
		if (child.isSymlink())
			continue;
		if (child.isDirectory())
			names.push_back(child.getName().std());
		else if (entersArchives && Common::isArchiveName(child.getName()) && child.isRegularFile())
			names.push_back(child.getName().std() + kArchiveSeparator);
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

void scanDirectory(const std::string &path, int depth, const InProcessWalk &walk);

// The walk descends through thousands of levels: what one directory needs
// while it is examined lives in the frames of the functions below (never
// inlined), which return before the walk goes deeper, so each level's frame
// holds only the names to descend into.

// Hands on a result the cache kept, as an examination's; true when it did,
// with the names to descend into.
[[gnu::noinline]] bool reuseKeptResult(ExaminationCache &cache, const std::string &path, int depth, const InProcessWalk &walk,
                                      ReuseAttempt &attempt, std::vector<std::string> &names) {
	DirectoryReport kept;
	if (!cache.reuse(path, depth == 0, kept, names, attempt))
		return false;
	walk.sink.directoryReused(path);
	walk.sink.directoryExamined(path, kept.games.size());
	if (isWorthReporting(kept, walk.recursive))
		walk.sink.directoryScanned(std::move(kept));
	return true;
}

// A directory of another shard: the walk goes on through it, and nothing
// else is said of it; the shard that holds it reports it. False when it
// cannot be listed.
[[gnu::noinline]] bool walkThrough(const std::string &path, int depth, std::vector<std::string> &names) {
	Common::FSList listing;
	{
		// Warnings of the listing belong to the shard that examines it.
		Common::DetectionScope scope;
		ExaminedDirectory examined(path, depth == 0);
		if (!listDirectory(path, listing))
			return false;
	}
	names = subdirectoriesToDescend(path, listing);
	return true;
}

// Examines one directory, reusing or keeping its result when the walk has a
// cache, and hands it on; false when it could not be listed.
[[gnu::noinline]] bool examineHere(const std::string &path, int depth, const InProcessWalk &walk, std::vector<std::string> &names) {
	ExaminationCache *cache = installedExaminationCache();
	ReuseAttempt attempt;
	if (cache && reuseKeptResult(*cache, path, depth, walk, attempt, names))
		return true;
	Common::FSList listing;
	DirectoryReport directory;
	std::optional<DependencySet> dependencies;
	{
		// One directory's detection: its listing and all modules' reads of it.
		Common::DetectionScope scope;
		if (cache)
			dependencies.emplace(path).reuseDigests(attempt.digests, attempt.digestsAtNs);
		ExaminedDirectory examined(path, depth == 0);
		if (!listDirectory(path, listing)) {
			const UnlistedDirectory unlisted = unlistedDirectory(path);
			if (unlisted.isDirectory)
				walk.sink.directoryExamined(path, 0);
			walk.sink.directoryUnreadable(path, unlisted.reason);
			return false;
		}
		directory = scanListing(path, listing, walk.modules);
		if (dependencies)
			dependencies->finish();
	}
	names = subdirectoriesToDescend(path, listing);
	if (dependencies)
		cache->keep(path, depth == 0, directory, names, *dependencies);
	// Before the walk goes on: each examination records only its own.
	dependencies.reset();
	walk.sink.directoryExamined(path, directory.games.size());
	if (isWorthReporting(directory, walk.recursive))
		walk.sink.directoryScanned(std::move(directory));
	return true;
}

void scanDirectory(const std::string &path, int depth, const InProcessWalk &walk) {
	std::vector<std::string> names;
	if (!walk.limits.examines(path, depth)) {
		if (!walk.recursive || !walkThrough(path, depth, names))
			return;
	} else if (!examineHere(path, depth, walk, names) || !walk.recursive) {
		return;
	}
	for (const std::string &name : names) {
		if (walk.limits.descendsInto(path, name, depth + 1))
			scanDirectory(childLocation(path, name), depth + 1, walk);
	}
}

std::string absolutePosixPath(const std::string &path) {
	std::error_code failure;
	std::filesystem::path absolute = std::filesystem::absolute(path, failure);
	if (failure)
		absolute = path;
	std::string text = absolute.lexically_normal().string();
	while (text.size() > 1 && text.back() == '/')
		text.pop_back();
	return text;
}

// A path inside an archive without empty, "." or ".." components (none
// leads out of the archive) and without a trailing "/".
std::string innerPath(const std::string &path) {
	std::string text = std::filesystem::path("/" + path).lexically_normal().string();
	while (!text.empty() && text.back() == '/')
		text.pop_back();
	return text.empty() ? text : text.substr(1);
}

} // namespace

std::string absolutePath(const std::string &path) {
	const size_t separator = path.find(kArchiveSeparator);
	if (separator == std::string::npos || separator == 0 || archiveDepthAllowed() == 0)
		return absolutePosixPath(path);
	const std::string archive = absolutePosixPath(path.substr(0, separator));
	if (!isRegularFile(archive))
		return absolutePosixPath(path);
	// Each later "//" opens an archive inside the one before.
	std::string location = archive;
	for (size_t begin = separator + 2;;) {
		const size_t end = path.find(kArchiveSeparator, begin);
		const std::string part = innerPath(path.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
		// "a.zip////x" names no archive between the separators.
		if (end == std::string::npos || !part.empty())
			location += kArchiveSeparator + part;
		if (end == std::string::npos)
			return location;
		begin = end + 2;
	}
}

std::string scanLocation(const std::string &path) {
	std::string location = absolutePath(path);
	if (archiveDepthAllowed() > 0 && !isArchiveLocation(location) && isRegularFile(location) &&
	    Common::isArchiveName(Common::String(location.substr(location.rfind('/') + 1))))
		location += kArchiveSeparator;
	return location;
}

void scanPath(const std::string &path, bool recursive, const ModuleList &modules, ScanSink &sink) {
	scanPath(path, recursive, WalkLimits(), modules, sink);
}

void scanPath(const std::string &path, bool recursive, const WalkLimits &limits, const ModuleList &modules, ScanSink &sink) {
	scanDirectory(scanLocation(path), 0, InProcessWalk{recursive, limits, modules, sink});
}

void scanPath(const std::string &path, bool recursive, const ModuleList &modules, ScanReport &report) {
	ScanCollector collector(report);
	scanPath(path, recursive, modules, collector);
}

} // namespace Scan
