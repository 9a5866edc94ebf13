#ifndef SCAN_ROW_REPORTS_H
#define SCAN_ROW_REPORTS_H

// The rows a scan's unknown copies would need: for each copy that no row
// describes, the row that would make it a known one, ready to be saved as a
// rows file (scan/rows.h) or sent in.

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

} // namespace Scan

#endif
