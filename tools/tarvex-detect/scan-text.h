#ifndef TOOLS_TARVEX_DETECT_SCAN_TEXT_H
#define TOOLS_TARVEX_DETECT_SCAN_TEXT_H

// What a scan looks like as text: on standard output the record of each
// directory, on standard error the summary, the run's notices and, for the
// commands whose standard output is not the scan itself, the problems met in
// each directory. Names and messages are escaped (printable.h), and a
// message of several lines keeps them, each later one indented below the
// first, so that none can pass for a line of its own.

#include "engines/game.h"
#include "scan/scan.h"
#include "tools/tarvex-detect/global-options.h"

#include <ostream>
#include <string>
#include <vector>

namespace TarvexDetect {

struct TextStyle {
	bool colour = false;
};
// Whether standard output gets colour: --color=always and never decide;
// auto colours a terminal unless NO_COLOR is set and not empty or TERM is
// "dumb".
TextStyle standardOutputStyle(ColourChoice choice);

// One directory's games, unknown variants' files, warnings and errors,
// and the empty line that ends them.
std::string directoryText(const Scan::DirectoryReport &directory, const TextStyle &style = TextStyle());
// directoryText of each directory.
void printScanReport(std::ostream &out, const Scan::ScanReport &report, const TextStyle &style = TextStyle());

// What the summary of a scan counts: directories examined (reported or
// not), games found, and the errors of the directories reported.
struct ScanCounts {
	size_t directories = 0;
	size_t games = 0;
	size_t errors = 0;
	// Of the directories, those whose result came from the result cache.
	size_t fromCache = 0;
};
ScanCounts countsOf(const Scan::ScanReport &report);
// "N directories examined, N games found, N errors", the directories
// followed by "(N from the cache)" when some were.
std::string scanSummary(const ScanCounts &counts);
// What ends a readable scan, on `err`: the summary line, then the run's
// notices unless `quiet`.
void printScanEnd(std::ostream &err, const ScanCounts &counts, const std::vector<std::string> &notices, bool quiet);
void printScanEnd(std::ostream &err, const Scan::ScanReport &report, const std::vector<std::string> &notices, bool quiet);

// The run's notices as lines for standard error, each "tarvex-detect:
// notice: ...": the modules' word that a run-time engine is missing (no
// engine comes with this tool) becomes one line naming those engines and
// what it means; a message asking to report a copy is followed by how to.
std::vector<std::string> noticeLines(const std::vector<std::string> &notices);
void printRunNotices(std::ostream &err, const std::vector<std::string> &notices);

// One directory's problems on `err`: for a path that could not be listed
// "tarvex-detect: PATH: REASON"; else each warning as "tarvex-detect:
// warning: PATH: MESSAGE" (followed by how to report the copy when the
// message asks for that) and each module error as "tarvex-detect: PATH:
// ENGINE: MESSAGE".
void printDirectoryProblems(std::ostream &err, const Scan::DirectoryReport &directory);
// Every directory's problems, then the run's notices, once.
void printScanProblems(std::ostream &err, const Scan::ScanReport &report, const std::vector<std::string> &notices);

// "engine:gameId title (extra) [language, platform]", escaped.
std::string gameSummary(const DetectedGame &game);
// How a record was found, for the end of its line; empty for an exact
// match: "(unknown variant)", "(file names only)", "(engine's own
// detection)", "(rows file PATH)", "(unknown variant of rows file PATH)",
// the path escaped.
std::string matchMarker(const DetectedGame &game);

} // namespace TarvexDetect

#endif
