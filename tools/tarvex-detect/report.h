#ifndef TOOLS_TARVEX_DETECT_REPORT_H
#define TOOLS_TARVEX_DETECT_REPORT_H

// The report command: rows for the copies that no row describes, ready to
// be saved as a rows file (scan/rows.h) or sent in.

#include "scan/row-reports.h"
#include "tools/tarvex-detect/command.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <vector>

namespace TarvexDetect {

nlohmann::ordered_json rowReportsToJson(const std::vector<Scan::RowReport> &reports);
void printRowReports(std::ostream &out, const std::vector<Scan::RowReport> &reports);

// Its exit status is the scan's.
extern const CommandRow kReportCommand;

} // namespace TarvexDetect

#endif
