#ifndef SCAN_RENDERED_H
#define SCAN_RENDERED_H

// A scan whose records are rendered where each directory is examined. A
// consumer that only writes the records out (in whatever form it prints
// them) hands the scan a DirectoryRenderer: a worker process runs it on the
// report it made (or this process, scanning without workers), and what
// reaches the consumer is the rendered bytes and the few numbers a summary
// needs, in walk order. The scan never looks inside the bytes; the reports
// themselves never cross to this process.

#include "scan/scan.h"

#include <cstdint>
#include <string>

namespace Scan {

// A directory as the consumer's renderer made it.
struct RenderedDirectory {
	// What the consumer writes for the directory, and what it writes beside
	// it (say, on another stream).
	std::string record;
	std::string aside;
	uint32_t games = 0;
	uint32_t errors = 0;
	// Could not be listed: its one error is no module's.
	bool unreadable = false;
};

class DirectoryRenderer {
public:
	virtual ~DirectoryRenderer() = default;
	// Fills `rendered.record` and `rendered.aside` for a report the scan
	// hands on (an unreadable directory's too, as unreadableDirectory makes
	// it). Runs in worker processes: it must not depend on what the
	// consumer's process did after the workers were started.
	virtual void render(const DirectoryReport &report, RenderedDirectory &rendered) const = 0;
};

// The rendered directory of a report: the renderer's bytes and the report's
// counts.
RenderedDirectory renderDirectory(const DirectoryReport &report, const DirectoryRenderer &renderer);

// Receives a rendered scan in walk order, as ScanSink receives reports.
class RecordSink {
public:
	virtual ~RecordSink() = default;
	// Every directory examined, as ScanSink::directoryExamined.
	virtual void directoryExamined(const std::string &path, size_t gamesFound) {}
	// As ScanSink::directoryReused.
	virtual void directoryReused(const std::string &path) {}
	// Every directory reported (ScanSink::directoryScanned or
	// directoryUnreadable), after its directoryExamined, if any.
	virtual void directoryRendered(const std::string &path, RenderedDirectory &directory) = 0;
	// The scan has nothing to hand on for now (it waits for its workers, or
	// goes on to examine the next directory): the moment to write out what
	// was held back.
	virtual void idle() {}
};

// scanPath's walk in this process, each report rendered by `renderer`.
void scanPath(const std::string &path, bool recursive, const WalkLimits &limits, const ModuleList &modules,
              const DirectoryRenderer &renderer, RecordSink &sink);

} // namespace Scan

#endif
