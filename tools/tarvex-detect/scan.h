#ifndef TOOLS_TARVEX_DETECT_SCAN_H
#define TOOLS_TARVEX_DETECT_SCAN_H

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

#include <string>
#include <vector>

namespace TarvexDetect {

struct ModuleError {
	std::string engineId;
	std::string message;
};

struct DirectoryReport {
	std::string path; // absolute
	DetectedGames games;
	std::vector<std::string> warnings;
	std::vector<ModuleError> errors;

	bool isEmpty() const { return games.empty() && warnings.empty() && errors.empty(); }
};

struct ScanReport {
	std::vector<DirectoryReport> directories;
	// Paths that were asked for (or met while descending) but could not be listed.
	std::vector<std::string> unreadablePaths;

	bool hasModuleErrors() const;
};

// Exit statuses of a scan. A module error outranks an unreadable path: the
// first means a result may be missing for a directory that was read.
enum ScanStatus {
	kScanOk = 0,
	kScanUnreadablePath = 2,
	kScanModuleError = 3
};

int scanStatus(const ScanReport &report);

typedef std::vector<const MetaEngineDetection *> ModuleList;

// Asks each module, in order, for the games of one directory listing.
DirectoryReport scanListing(const std::string &path, const Common::FSList &listing, const ModuleList &modules);

// Scans one directory and, when `recursive`, its subdirectories depth-first
// in name order (directory links are never followed, hidden entries are
// skipped). Without `recursive` the directory is reported even when nothing
// was found; with it, only directories that found or logged something.
void scanPath(const std::string &path, bool recursive, const ModuleList &modules, ScanReport &report);

// The path made absolute and without "." components or trailing separators;
// links are left as they are.
std::string absolutePath(const std::string &path);

} // namespace TarvexDetect

#endif
