#ifndef SCAN_SCAN_H
#define SCAN_SCAN_H

// The scan: hands the listing of each directory to the detection modules,
// one after the other, and collects what they found, what they logged and
// the fatal errors they raised.
//
// Every module call runs behind the host boundary, so a module that raises
// an error only ends its own answer for that directory; the next module is
// asked as usual. Warnings and log messages raised while a directory is
// examined are kept with that directory, in the order they came.

#include "common/fs.h"
#include "engines/game.h"
#include "engines/metaengine.h"
#include "scan/modules.h"
#include "scan/shard.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Scan {

struct ModuleError {
	std::string engineId;
	std::string message;
};

struct DirectoryReport {
	std::string path; // absolute
	DetectedGames games;
	std::vector<std::string> warnings;
	std::vector<ModuleError> errors;
	// The directory could not be listed: its one error is "<path>: <reason>"
	// and belongs to no module.
	bool unreadable = false;

	bool isEmpty() const { return games.empty() && warnings.empty() && errors.empty(); }
};

// The report of a directory that could not be listed, for the reason given.
DirectoryReport unreadableDirectory(const std::string &path, const std::string &reason);
// The reason such a report was made for.
std::string unreadableReason(const DirectoryReport &report);

struct ScanReport {
	// In walk order, unreadable ones included.
	std::vector<DirectoryReport> directories;
	// Paths that were asked for (or met while descending) but could not be listed.
	std::vector<std::string> unreadablePaths;
	// Reported or not.
	size_t directoriesExamined = 0;
	size_t gamesFound = 0;

	bool hasModuleErrors() const;
};

// Receives a scan's results in walk order, each directory as it is done.
class ScanSink {
public:
	virtual ~ScanSink() = default;
	// Every directory examined, in walk order, before directoryScanned or
	// directoryUnreadable, also those a recursive scan does not report; not
	// called for a path given that names no directory.
	virtual void directoryExamined(const std::string &path, size_t gamesFound) {}
	// Just before directoryExamined, of a directory whose result came from
	// the result cache (installedExaminationCache) instead of an examination.
	virtual void directoryReused(const std::string &path) {}
	virtual void directoryScanned(DirectoryReport report) = 0;
	// A path asked for (or met while descending) that could not be listed,
	// with the system's reason.
	virtual void directoryUnreadable(const std::string &path, const std::string &reason) = 0;
};

// Keeps everything for printing once the scan is over.
class ScanCollector : public ScanSink {
public:
	explicit ScanCollector(ScanReport &report) : _report(report) {}
	void directoryExamined(const std::string &, size_t gamesFound) override {
		++_report.directoriesExamined;
		_report.gamesFound += gamesFound;
	}
	void directoryScanned(DirectoryReport report) override { _report.directories.push_back(std::move(report)); }
	void directoryUnreadable(const std::string &path, const std::string &reason) override {
		_report.unreadablePaths.push_back(path);
		_report.directories.push_back(unreadableDirectory(path, reason));
	}

private:
	ScanReport &_report;
};

// Exit statuses of a scan. A module error outranks an unreadable path: the
// first means a result may be missing for a directory that was read.
enum ScanStatus {
	kScanOk = 0,
	kScanUnreadablePath = 2,
	kScanModuleError = 3
};

int scanStatus(const ScanReport &report);
int scanStatus(bool moduleErrors, bool unreadablePaths);

// Called with a module's position in the list just before it is asked.
typedef std::function<void(size_t position)> ModuleHook;

// Asks each module, in order, for the games of one directory listing, inside
// one detection scope (common/detection-scope.h).
DirectoryReport scanListing(const std::string &path, const Common::FSList &listing, const ModuleList &modules,
                            const ModuleHook &beforeEachModule = ModuleHook());

// Names the directory being examined while it lives (Common::setExaminedLocation):
// `named` when the user gave its path, so that the warnings about an archive's
// inside come with the archive's top or that directory only.
class ExaminedDirectory {
public:
	ExaminedDirectory(const std::string &path, bool named);
	~ExaminedDirectory();
	ExaminedDirectory(const ExaminedDirectory &) = delete;
	ExaminedDirectory &operator=(const ExaminedDirectory &) = delete;
};

// Asks each module about an empty listing before any directory is examined.
// What a module says only once per run of the program is then said here,
// once, and not in whichever directory each worker process happens to
// examine first; the warnings returned are the run's, not a directory's,
// and from then on they are left out of every directory's warnings.
std::vector<std::string> primeModules(const ModuleList &modules);

// Paths of the scan are locations (common/archive-volume.h): a directory on
// disk ("/c/games"), or a directory inside an archive or disc image, written
// as the archive file's location, "//" and the path inside it
// ("/c/games/sky.zip//sky"; "/c/games/sky.zip//" is the archive's top).

// The listing of a directory as the modules get it (hidden entries left
// out); false when `path` is not a readable directory.
bool listDirectory(const std::string &path, Common::FSList &listing);

// Why `path` cannot be listed, in the system's words ("No such file or
// directory", "Not a directory", "Permission denied"), or for a location
// inside an archive why the archive cannot be read. Just after listDirectory
// failed to open the directory, the reason is that opening's, which asking
// again might not meet.
std::string unlistableReason(const std::string &path);

// What is told of a path listDirectory could not list: unlistableReason,
// and whether it names a directory (after links) at all, since a path that
// names none was no directory examined. The reason is asked first: the other
// question asks the system again.
struct UnlistedDirectory {
	std::string reason;
	bool isDirectory = false;
};
UnlistedDirectory unlistedDirectory(const std::string &path);

// The location of `name` in the directory at `parent`: "parent/name", or
// "parent" + name after an archive's top ("sky.zip//") or the root.
std::string childLocation(const std::string &parent, const std::string &name);

// The directory holding `location`: the archive's top for a member at the
// top ("/c/sky.zip//SKY.DNR" gives "/c/sky.zip//"), "/" for "/name".
std::string parentLocation(const std::string &location);

// How many archives deep `location` lies: 0 on disk, 1 inside an archive
// on disk, 2 inside an archive inside that one...
int archiveLevel(const std::string &location);

// The top of the innermost archive holding `location` ("/c/sky.zip//" for
// "/c/sky.zip//sky"), or "" for a location on disk.
std::string innermostArchiveOf(const std::string &location);

class DependencySet;

// What a failed reuse of a kept result leaves for the examination that
// follows: the digests the directory's last examination computed, and when
// that examination began.
struct ReuseAttempt {
	std::string digests;
	int64_t digestsAtNs = 0;
};

// What a walk asks before it examines a directory and tells after: the
// scan's result cache (result-cache.h) is one.
class ExaminationCache {
public:
	virtual ~ExaminationCache() = default;
	// A kept result of the directory at `location` that still holds: its
	// report (with the path) and the names a recursive walk descends into.
	// False when none holds; `attempt` then holds what the directory's last
	// examination digested, for the next one to reuse.
	virtual bool reuse(const std::string &location, bool named, DirectoryReport &report,
	                   std::vector<std::string> &subdirectories, ReuseAttempt &attempt) = 0;
	// Keeps what an examination found, with what it depended on, when it
	// may be kept.
	virtual void keep(const std::string &location, bool named, const DirectoryReport &report,
	                  const std::vector<std::string> &subdirectories, const DependencySet &dependencies) = 0;
	// Keeps what a worker process sent to be kept (wire.h's kKeep); false
	// when the bytes are no kept result.
	virtual bool keepSent(const std::string &location, bool named, std::string_view sent) = 0;
};

// The cache the walks of this process use (null: none). The caller keeps it
// alive while installed; a worker process never uses the one it inherits.
ExaminationCache *installedExaminationCache();
void installExaminationCache(ExaminationCache *cache);

class ExaminationCacheGuard {
public:
	explicit ExaminationCacheGuard(ExaminationCache *cache) { installExaminationCache(cache); }
	~ExaminationCacheGuard() { installExaminationCache(nullptr); }
	ExaminationCacheGuard(const ExaminationCacheGuard &) = delete;
	ExaminationCacheGuard &operator=(const ExaminationCacheGuard &) = delete;
};

// How far a recursive scan descends: `maxDepth` levels below the paths
// given (-1 for no limit), never into a directory whose name matches one of
// `excludes`. A pattern holding a '/' (other than a trailing one) is matched
// against the directory's absolute path and against its path below the one
// given ("if/sub", also written "./if/sub"), `*` matching across slashes.
// An archive counts as one level and is matched by its file's name and
// location ("sky.zip", "/c/games/sky.zip"); below it, paths are locations
// ("sky.zip//sky").
//
// With a `shard` of more than one, only the directories it holds (by
// shardKey) are examined; the others are listed to go on with the walk and
// nothing else: not examined, not reported, not counted, even when they
// cannot be listed.
struct WalkLimits {
	int maxDepth = -1;
	std::vector<std::string> excludes;
	Shard shard;
	// Several paths were given, which shardKey tells apart.
	bool severalPaths = false;

	// Whether the directory at `location`, `depth` levels below the path
	// given, is examined.
	bool examines(const std::string &location, int depth) const;

	// Whether to descend into `name` (a subdirectory, or an archive as
	// "NAME//"), found in `parent`, that lies `depth` levels below the path
	// given.
	bool descendsInto(const std::string &parent, const std::string &name, int depth) const;
};

// The names a recursive scan descends into, in name order: subdirectories
// that are not links and, as "NAME//", the archive and disc image files
// (by name) that are not links, while archives are entered and the listing
// of `path` lies fewer archives deep than the archive depth allows.
std::vector<std::string> subdirectoriesToDescend(const std::string &path, const Common::FSList &listing);

// Whether a recursive scan reports the directory at all.
bool isWorthReporting(const DirectoryReport &report, bool recursive);

// Scans one directory (scanLocation's for the path) and, when `recursive`,
// its subdirectories depth-first in name order, archives and disc images
// among them (subdirectoriesToDescend), in this process. Directory links
// are never followed, hidden entries are skipped. Without `recursive` the
// directory is reported even when nothing was found; with it, only
// directories that found or logged something.
void scanPath(const std::string &path, bool recursive, const ModuleList &modules, ScanSink &sink);
void scanPath(const std::string &path, bool recursive, const WalkLimits &limits, const ModuleList &modules, ScanSink &sink);
// The same, collected into `report`.
void scanPath(const std::string &path, bool recursive, const ModuleList &modules, ScanReport &report);

// The path made absolute and without "." components or trailing separators;
// links are left as they are. While archives are entered, a "//" after a
// part that names a regular file stays the archive separator, and what
// follows it is made a path inside the archive ("a.zip//x/./y/" gives
// "/abs/a.zip//x/y"); anywhere else "//" is one "/".
std::string absolutePath(const std::string &path);

// The location a scan examines for a path given: absolutePath's, and for a
// regular file with an archive's name (while archives are entered) that
// archive's top ("sky.zip" gives "/abs/sky.zip//").
std::string scanLocation(const std::string &path);

} // namespace Scan

#endif
