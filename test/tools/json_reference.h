#ifndef TEST_TOOLS_JSON_REFERENCE_H
#define TEST_TOOLS_JSON_REFERENCE_H

// The scan's JSON records built with the JSON library, as the reference that
// the records the tool writes straight (writeDirectoryRecord) must equal once
// dumped.

#include "scan/scan.h"
#include "tools/tarvex-detect/json-records.h"
#include "tools/tarvex-detect/printable.h"

#include <string>
#include <vector>

namespace TarvexDetect {

inline Json directoryToJson(const Scan::DirectoryReport &directory) {
	Json games = Json::array();
	for (const DetectedGame &game : directory.games)
		games.push_back(gameToJson(game));
	Json errors = Json::array();
	for (const Scan::ModuleError &error : directory.errors) {
		Json engineId = directory.unreadable ? Json(nullptr) : Json(error.engineId);
		errors.push_back(Json{{"engineId", engineId}, {"message", error.message}});
	}
	Json record{{"path", directory.path}};
	if (!isValidUtf8(directory.path))
		record["pathHex"] = hexBytes(directory.path);
	addArchiveKeys(record, directory.path);
	record["games"] = games;
	record["warnings"] = directory.warnings;
	record["errors"] = errors;
	return record;
}

// {"directories": [directory, ...], "notices": [text, ...]}
inline Json scanReportToJson(const Scan::ScanReport &report, const std::vector<std::string> &notices = {}) {
	Json directories = Json::array();
	for (const Scan::DirectoryReport &directory : report.directories)
		directories.push_back(directoryToJson(directory));
	return Json{{"directories", directories}, {"notices", notices}};
}

} // namespace TarvexDetect

#endif
