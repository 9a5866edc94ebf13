#ifndef TOOLS_TARVEX_DETECT_REPORT_H
#define TOOLS_TARVEX_DETECT_REPORT_H

// The report command: rows for the copies that no row describes, ready to
// be saved as a rows file (tools/tarvex-detect/rows.h) or sent in.

#include "engines/plugins.h"
#include "tools/tarvex-detect/cli.h"
#include "tools/tarvex-detect/rows.h"
#include "tools/tarvex-detect/scan.h"

#include <string>
#include <vector>

namespace TarvexDetect {

// One copy to report, with the row that would describe it.
struct RowReport {
	std::string path;
	DetectedGame game;
	bool unknownVariant = false; // otherwise a fallback recognised it
	// Why the module would refuse the row (it reads no user rows, or the
	// row lacks what it needs); "" when the row can be saved as it is.
	std::string problem;
	bool acceptsRows = false;
	RowsDocument rows;
};

// The copies of a scan worth a row: every unknown variant, and every copy a
// table-driven engine's fallback recognised with its files' details (a copy
// that a row names exactly is known and left out). Only files whose
// digests could be read go into a row.
std::vector<RowReport> rowReportsOf(const ScanReport &scan, const PluginList &plugins);

nlohmann::ordered_json rowReportsToJson(const std::vector<RowReport> &reports);
void printRowReports(std::ostream &out, const std::vector<RowReport> &reports);

// Runs the report command; its exit status is the scan's.
int report(const Options &options, const PluginList &plugins);

} // namespace TarvexDetect

#endif
