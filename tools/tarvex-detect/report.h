#ifndef TOOLS_TARVEX_DETECT_REPORT_H
#define TOOLS_TARVEX_DETECT_REPORT_H

// The report command: a rows file (scan/rows.h) on standard output with the
// rows of the copies that no row describes, ready to be saved or sent in;
// what each row is for, and the copies that cannot have one, on standard
// error.

#include "scan/row-reports.h"
#include "tools/tarvex-detect/command.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <vector>

namespace TarvexDetect {

// The rows file of the reports whose rows can be saved: one document per
// engine, in registry order.
nlohmann::ordered_json reportedRowsFile(const std::vector<Scan::RowReport> &reports, const PluginList &plugins);
// What each report is for, for standard error: the copy and its row's use,
// with the values to send in or the row to complete when it cannot be saved.
void printRowReports(std::ostream &err, const std::vector<Scan::RowReport> &reports);

// Its exit status is the scan's; 4 when --save cannot save the rows.
extern const CommandRow kReportCommand;

} // namespace TarvexDetect

#endif
