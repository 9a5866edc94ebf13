#ifndef SCAN_WORKER_H
#define SCAN_WORKER_H

// A worker process of the parallel scan: examines one directory at a time
// and answers with the frames of wire.h (kExamine in, over a socket pair;
// kSubdirectories when descending into some, then kOutcome, out, over a
// pipe). The outcome carries the directory's record as the scan's renderer
// made it. A kWalk request (a directory of another shard) is only listed:
// its subdirectories, then an outcome with nothing to report.
//
// Workers are forked from the scanning process after the plugin was loaded
// and the settings applied, so each starts with its own copy of the modules
// exactly as loaded. That is safe because the process is single-threaded at
// that point (neither the host library nor the plugin starts threads, so no
// lock can be held by a thread that fork does not copy), and because the
// scanning process itself never runs detection while it has workers, so a
// replacement worker starts from the same pristine state. Module-wide
// records and search-set entries thus never outlive the process that made
// them, and no two detections share one.
//
// A worker dies with its parent (PR_SET_PDEATHSIG, the end of its socket
// and a pipe that nobody reads when the parent goes), leaves with _exit so that no inherited buffer or
// destructor runs twice, and is killed and reaped when its Worker object is
// destroyed.

#include "scan/scan.h"
#include "scan/wire.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <sys/types.h>

namespace Scan {

struct WorkerSetup {
	const ModuleList *modules = nullptr;
	const DirectoryRenderer *renderer = nullptr;
	bool recursive = false;
	// The paths the user gave.
	const std::unordered_set<std::string> *paths = nullptr;
	// The scan keeps results (result-cache.h): each examination records
	// what it depended on and sends what may be kept (kKeep).
	bool keepsResults = false;
};

struct WorkerProgress;

class Worker {
public:
	// Forks a worker. `inherited` are this process's descriptors that are
	// none of the new worker's business (other workers' sockets, say),
	// which it closes. Throws std::system_error when no process can be
	// started.
	static std::unique_ptr<Worker> start(const WorkerSetup &setup, const std::vector<int> &inherited);

	~Worker();
	Worker(const Worker &) = delete;
	Worker &operator=(const Worker &) = delete;

	// Where the worker's replies arrive, to be watched.
	int replies() const { return _replies; }
	// This process's descriptors of the worker, which no other worker
	// should keep.
	std::vector<int> descriptors() const { return {_socket, _replies}; }

	// Hands over directories: one kExamine (or kWalk) frame each, in the
	// order they are to be examined; false when the worker is gone.
	bool examine(const std::string &requests);

	enum Arrival { kArrived, kGone };
	// Takes what the worker has sent so far without waiting; kGone once the
	// worker has closed its end.
	Arrival receive();
	// The next whole frame of what was received (FrameReader::next's).
	FrameReader::Result nextFrame(FrameKind &kind, std::string_view &body);

	// The position of the module being asked, or -1 between modules.
	int moduleInProgress() const;

	// Kills the worker if it still runs, reaps it, and says how it ended:
	// "signal N" or "exit status N".
	std::string stop();

private:
	Worker(pid_t pid, int socket, int replies, WorkerProgress *progress)
		: _pid(pid), _socket(socket), _replies(replies), _progress(progress) {}

	pid_t _pid;
	int _socket;
	int _replies;
	WorkerProgress *_progress;
	FrameReader _reader;
	std::string _ending;
};

} // namespace Scan

#endif
