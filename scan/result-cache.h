#ifndef SCAN_RESULT_CACHE_H
#define SCAN_RESULT_CACHE_H

// The scan's result cache: what both walks (scanPath in this process, and the
// parallel scan's main process) ask before examining a directory, and hand
// over after.
//
// A directory's result is reused when a result kept under this run's key
// (run-key.h) for its location, named by the user or not, still holds: every
// directory and file its examination looked at is as it was then
// (checkDependencies), and nothing it looked at was racily clean. The kept
// report is then handed on as an examination's would be, and the walk goes on
// into the kept subdirectory names; no file of the directory is opened.
// Otherwise the directory is examined, with the digests kept from its last
// examination offered again for the files that did not change.
//
// A result is kept only when its examination could be trusted to give it
// again: no call failed (an I/O error, a file that changed while read), no
// module raised an error, the worker did not crash or time out, the
// directory could be listed.
//
// Only the scan's main process writes the store; workers send what they
// would keep (KeptResult) over the worker protocol.

#include "scan/dependencies.h"
#include "scan/result-store.h"
#include "scan/scan.h"

#include <memory>
#include <string>
#include <vector>

namespace Scan {

class ResultCache final : public ExaminationCache {
public:
	explicit ResultCache(std::unique_ptr<ResultStore> store) : _store(std::move(store)) {}
	ResultCache(const ResultCache &) = delete;
	ResultCache &operator=(const ResultCache &) = delete;

	bool reuse(const std::string &location, bool named, DirectoryReport &report, std::vector<std::string> &subdirectories,
	           ReuseAttempt &attempt) override;
	void keep(const std::string &location, bool named, const DirectoryReport &report,
	          const std::vector<std::string> &subdirectories, const DependencySet &dependencies) override;
	bool keepSent(const std::string &location, bool named, std::string_view sent) override;

	// How many directories came from the cache so far.
	uint64_t hits() const { return _hits; }

	// Writes out what is kept, with the run's figures (the directories
	// asked about as those examined); the warnings of the whole run that
	// the user has not been told yet.
	void finish();
	std::vector<std::string> takeWarnings();

private:
	std::unique_ptr<ResultStore> _store;
	uint64_t _hits = 0;
	uint64_t _asked = 0;
	bool _finished = false;
};

// Whether an examination's result may be kept.
bool keepable(const DirectoryReport &report, const DependencySet &dependencies);

// What is kept of an examination: its report, the names the walk descends
// into, and what it depended on.
KeptResult keptResultOf(const DirectoryReport &report, const std::vector<std::string> &subdirectories,
                        const DependencySet &dependencies);

} // namespace Scan

#endif
