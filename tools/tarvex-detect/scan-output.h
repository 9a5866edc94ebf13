#ifndef TOOLS_TARVEX_DETECT_SCAN_OUTPUT_H
#define TOOLS_TARVEX_DETECT_SCAN_OUTPUT_H

// What `scan` prints, made where each directory is examined. The renderer
// turns a directory's report into its record in the form asked for (the
// readable text block, the record as it stands inside the JSON document,
// or an NDJSON line) and, for a directory that could not be listed, the
// line standard error gets; it runs in the worker processes. The printer,
// in this process, writes the records in walk order as they are handed on,
// inside what the form puts around them, and keeps nothing of them once
// written: the JSON document is streamed, and is byte for byte the one
// dumpJson prints for the whole report built with the JSON library,
// {"directories": [record, ...], "notices": [text, ...]}.
//
// The printer holds records back only while the scan is busy handing on
// more (at most kHeldBack bytes); each idle moment of the scan writes them.

#include "scan/rendered.h"
#include "tools/tarvex-detect/scan-text.h"

#include <string>
#include <vector>

namespace TarvexDetect {

enum class ScanFormat { kText, kJson, kNdjson };

class ScanRenderer : public Scan::DirectoryRenderer {
public:
	ScanRenderer(ScanFormat format, const TextStyle &style) : _format(format), _style(style) {}
	void render(const Scan::DirectoryReport &report, Scan::RenderedDirectory &rendered) const override;

private:
	ScanFormat _format;
	TextStyle _style;
};

class ScanPrinter : public Scan::RecordSink {
public:
	static const size_t kHeldBack = 64 * 1024;

	explicit ScanPrinter(ScanFormat format) : _format(format) {}

	void directoryExamined(const std::string &path, size_t gamesFound) override;
	void directoryReused(const std::string &) override { ++_counts.fromCache; }
	void directoryRendered(const std::string &path, Scan::RenderedDirectory &directory) override;
	void idle() override { write(); }

	// Writes what ends the output: the JSON document's end and the run's
	// notices, or NDJSON's notices line; for text, on standard error, the
	// summary (with how many directories came from the result cache) and
	// (unless `quiet`) the notices.
	void finish(const std::vector<std::string> &notices, bool quiet);
	// The scan's exit status (scan.h's ScanStatus).
	int status() const;

private:
	void write();

	ScanFormat _format;
	std::string _held;
	ScanCounts _counts;
	size_t _records = 0;
	bool _moduleErrors = false;
	bool _unreadablePaths = false;
};

} // namespace TarvexDetect

#endif
