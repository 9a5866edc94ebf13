#ifndef SCAN_PARALLEL_SCAN_H
#define SCAN_PARALLEL_SCAN_H

// The scan by worker processes (worker.h): up to `jobs` directories are
// examined at once, and the sink gets the results in exactly the order and
// form that scanPath in this process gives, so the output does not depend on
// the number of workers or on which finishes first. Each worker renders the
// reports it makes with the renderer given (rendered.h), so that this
// process only passes the records on; the reports themselves cross as
// their wire form (wire.h) for a ScanSink.
//
// This process keeps the walk: the paths given, then, when recursive, the
// subdirectories each worker names before it starts detecting, depth-first
// in name order. Directories are handed out in that order, each worker
// getting a few more (in one write) before it is done with those it has,
// and only a bounded number of them may be done ahead of the first one not
// yet handed on, so memory does not grow with the size of the collection:
// a rendered record is kept only until it is handed on. Directories
// inside an archive go first to the worker that was last handed a directory
// of that archive, which keeps it open (a few queued deeper than others), so
// that a compressed archive is read by one worker, once, in the common case.
// Directories of another shard (WalkLimits::shard) are handed out the same
// way, in the same window, but the worker only lists them for the walk; in a
// scan that does not descend they are not handed out at all.
//
// A worker that dies costs only the directory it was examining: that
// directory's report holds the one error "detection crashed (signal N)"
// (or "(exit status N)"), put down to the module being asked, and a new
// worker takes over; directories queued behind it go to other workers. One
// that takes longer than the timeout (counted from when the worker is done
// with the directory before it) is killed, and its directory gets
// "detection timed out". If a worker died before naming
// the subdirectories, this process lists the directory to go on with the
// walk; after a timeout it does not, since the listing may be what hangs.

#include "scan/rendered.h"
#include "scan/scan.h"

#include <chrono>
#include <string>
#include <vector>

namespace Scan {

struct ParallelScanSettings {
	size_t jobs = 1;
	std::chrono::milliseconds timeout{60000};
	bool recursive = false;
	WalkLimits limits;
};

// `paths` are absolute, as absolutePath makes them. The renderer is the
// workers' (forked after this call starts, so it is theirs as it is now);
// this process runs it only for a directory whose worker failed.
void scanInWorkers(const std::vector<std::string> &paths, const ModuleList &modules, const ParallelScanSettings &settings,
                   const DirectoryRenderer &renderer, RecordSink &sink);
void scanInWorkers(const std::vector<std::string> &paths, const ModuleList &modules, const ParallelScanSettings &settings,
                   ScanSink &sink);

} // namespace Scan

#endif
