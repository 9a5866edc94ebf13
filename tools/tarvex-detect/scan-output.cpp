/*
 * Turns directory reports into finished text and puts the pieces on standard output in the order
 * they arrive. The renderer fills a record, plus an aside for a directory that could not be
 * listed; the printer gathers records in one buffer and tallies counts and error flags as it goes.
 * finish() must come last, since it closes the JSON document and prints the totals.
 */
#include "tools/tarvex-detect/scan-output.h"

#include "tools/tarvex-detect/json-records.h"
#include "tools/tarvex-detect/json-writer.h"
#include "tools/tarvex-detect/standard-output.h"

#include <iostream>
#include <sstream>

using namespace Scan;

namespace TarvexDetect {

namespace {

// Where the records stand in the document: its "directories" list is one
// level in, so they are two.
const int kRecordDepth = 2;
const char kDocumentStart[] = "{\n  \"directories\": [";
const char kRecordBreak[] = "\n    ";

} // namespace

void ScanRenderer::render(const DirectoryReport &report, RenderedDirectory &rendered) const {
	if (report.unreadable) {
		std::ostringstream problems;
		printDirectoryProblems(problems, report);
		rendered.aside = problems.str();
	}
	switch (_format) {
	case ScanFormat::kText:
		rendered.record = directoryText(report, _style);
		break;
	case ScanFormat::kJson: {
		JsonWriter out(rendered.record, JsonWriter::kIndented, kRecordDepth);
		writeDirectoryRecord(out, report);
		break;
	}
	case ScanFormat::kNdjson: {
		JsonWriter out(rendered.record, JsonWriter::kOneLine);
		writeDirectoryRecord(out, report);
		rendered.record += '\n';
		break;
	}
	}
}

void ScanPrinter::directoryExamined(const std::string &, size_t gamesFound) {
	++_counts.directories;
	_counts.games += gamesFound;
}

void ScanPrinter::directoryRendered(const std::string &, RenderedDirectory &directory) {
	// An unreadable directory's errors count in the summary, but set the path flag and not the
	// module one, as the two lead to different exit statuses.
	_counts.errors += directory.errors;
	if (directory.unreadable)
		_unreadablePaths = true;
	else if (directory.errors > 0)
		_moduleErrors = true;
	if (!directory.aside.empty()) {
		// What went to standard output before it is out before it.
		write();
		std::cerr << directory.aside;
	}
	// The separator goes before a record, so no trailing comma needs taking back: the first gets
	// the document's start, later ones a comma.
	if (_format == ScanFormat::kJson)
		_held += _records == 0 ? std::string(kDocumentStart) + kRecordBreak : std::string(",") + kRecordBreak;
	_held += directory.record;
	++_records;
	if (_held.size() >= kHeldBack)
		write();
}

void ScanPrinter::finish(const std::vector<std::string> &notices, bool quiet) {
	switch (_format) {
	case ScanFormat::kText:
		write();
		printScanEnd(std::cerr, _counts, notices, quiet);
		return;
	case ScanFormat::kJson: {
		// With no record the document's start was never written, so it is added here and the list
		// closes as "[]".
		_held += _records == 0 ? std::string(kDocumentStart) + "]" : "\n  ]";
		_held += ",\n  \"notices\": ";
		JsonWriter out(_held, JsonWriter::kIndented, 1);
		out.strings(notices);
		_held += "\n}\n";
		break;
	}
	case ScanFormat::kNdjson:
		_held += dumpJsonLine(noticesToJson(notices)) + '\n';
		break;
	}
	write();
}

int ScanPrinter::status() const {
	return scanStatus(_moduleErrors, _unreadablePaths);
}

// Stops the scan when the output is lost anyway.
void ScanPrinter::write() {
	if (_held.empty())
		return;
	writeStandardOutput(_held);
	_held.clear();
}

} // namespace TarvexDetect
