#ifndef SCAN_ROW_REPORTS_H
#define SCAN_ROW_REPORTS_H

// The rows a scan's unknown copies would need: for each copy that no row
// describes, the row that would make it a known one, ready to be saved as a
// rows file (scan/rows.h) or sent in; and the row of a copy that no row
// names at all, made from the files that identify it.

#include "engines/plugins.h"
#include "scan/rows.h"
#include "scan/scan.h"

#include <string>
#include <vector>

namespace Scan {

// One copy to report, with the row that would describe it.
struct RowReport {
	std::string path;
	DetectedGame game;
	// Why the row cannot go into a rows file as it is: the engine reads no
	// rows, the row lacks engine words no compiled row could give, or the
	// registry would refuse it; "" when it can be saved as it is.
	std::string problem;
	bool acceptsRows = false; // the engine reads rows files at all
	bool described = false;   // a copy the user described (describedCopyReport)
	RowsDocument rows;        // one row
};

// The copies of a scan worth a row: every unknown variant, every copy found
// by file names only, and every copy a table-driven engine's own fallback
// recognised with its files' details, unless a row names it exactly (a copy
// a compiled row or a rows file's row matched is known and left out). Only
// files whose digests could be read go into a row. A row takes its engine
// words, and each file its type, from the nearest compiled row of the same
// game.
std::vector<RowReport> rowReportsOf(const ScanReport &scan, const PluginList &plugins);

// A copy that no row names, as the user describes it.
struct CopyDescription {
	std::string directory;
	std::string gameId;
	std::string extra;
	int32_t language = Common::UNK_LANG;
	int32_t platform = Common::kPlatformUnknown;
	// Names relative to the directory; none to take the files that the
	// engine's rows, its directory globs or `fallbackNamed` name.
	std::vector<std::string> files;
	// Files the engine's fallbacks named in the directory (the files of its
	// answers there).
	std::vector<std::string> fallbackNamed;
};

// The files of `directory` that the module's rows (compiled and extra),
// or `fallbackNamed`, name, as the module's file map keys them (globbed
// subdirectories included), those most rows name first, at most as many
// as a row holds.
std::vector<std::string> identifyingFilesOf(const AdvancedMetaEngineDetection &matcher, const std::string &directory,
                                            const std::vector<std::string> &fallbackNamed);

// The row of a described copy, its files hashed as the module hashes them;
// false with the reason in `problem` when the game is not the engine's, a
// file is not a readable regular file, or no file identifies the copy. A
// row the registry would still refuse (engine words missing) is returned
// with its problem set.
bool describedCopyReport(const AdvancedMetaEngineDetection &matcher, const CopyDescription &copy, RowReport &report,
                         std::string &problem);

} // namespace Scan

#endif
