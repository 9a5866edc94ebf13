#ifndef SCAN_RESULT_STORE_H
#define SCAN_RESULT_STORE_H

// The result cache's file: an SQLite database that keeps, per examined
// directory, what its examination gave and what it depended on, so that a
// rescan of an unchanged directory needs no examination.
//
// A result is kept under the digest of the run key (everything else the
// result depends on: the plugin, the engines asked, the settings and rows
// read, the archive options), its location and whether the user named it.
// A result kept under another run key is never found.
//
// Only the process that opened a store writes through it, in batched
// transactions; several processes may share one file at once (WAL, a busy
// timeout), and a process killed at any moment leaves whole rows only.
// Nothing here throws and no SQLite failure ends a scan: a file that cannot
// be used makes `open` return null with one line saying why, and trouble met
// later is told once through takeWarnings: a batch dropped because another
// process kept the file busy, or damage or a failed write, after which the
// store keeps and finds nothing more. A damaged file is set aside as
// FILE.corrupt; a file of another schema version is emptied and rebuilt
// without a word. The lines told carry no program name: the caller adds it.
//
// The store belongs to the process that opened it: a forked child that
// inherits it never touches the database, also not when destroying it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Scan {

struct KeptResult {
	std::string report;         // encodeReport's bytes
	std::string subdirectories; // encodeNames's bytes
	std::string dependencies;   // DependencySet::encode
	std::string digests;        // DependencySet::encodeDigests
	int64_t examinedAtNs = 0;
};

// A run as the cache saw it: the directories it examined, how many of them
// came from the cache, and when it finished (ns since the epoch, UTC).
struct RunFigures {
	uint64_t examined = 0;
	uint64_t fromCache = 0;
	int64_t finishedAtNs = 0;
};

const int64_t kDefaultCacheLimit = int64_t(256) << 20;

// Results written in one transaction. Small, so that a write never keeps
// the scan's main process from handing out directories for long: a worker
// holds a few directories' work only.
const size_t kResultBatch = 64;

// "$XDG_CACHE_HOME/tarvex/scan-cache.sqlite", else
// "$HOME/.cache/tarvex/scan-cache.sqlite"; "" when neither gives an absolute
// path.
std::string defaultCacheFile();

class ResultStore {
public:
	// Opens, creating the file and the directories above it (mode 0700 for
	// each it makes), the cache for results made under `runKey`. Null when
	// the scan must run uncached, with `warning` saying why: the file cannot
	// be made or written (a read-only place, a full disk, a regular file
	// where a directory should be), it lies on a network file system, where
	// SQLite's locking is not safe, or it is another program's database. A
	// damaged file is renamed FILE.corrupt (replacing an older one; its -wal
	// and -shm removed) and a new one made: the store is not null and
	// `warning` says so. `warning` is empty otherwise. Past `sizeLimit`
	// bytes (none when 0 or less) finish() evicts the results written
	// longest ago.
	static std::unique_ptr<ResultStore> open(const std::string &file, const std::string &runKey, int64_t sizeLimit,
	                                         std::string &warning);
	// Writes what is queued, without recording figures of the run.
	~ResultStore();
	ResultStore(const ResultStore &) = delete;
	ResultStore &operator=(const ResultStore &) = delete;

	// The result kept for (location, named) under this run's key.
	bool find(const std::string &location, bool named, KeptResult &result);
	// Queues the result, replacing whatever is kept for (location, named)
	// under this run's key. The queue is written in one transaction per
	// kResultBatch results or per second, whichever comes first; a batch
	// that another process keeps from being written past the busy timeout
	// is dropped.
	void keep(const std::string &location, bool named, KeptResult result);
	// Writes what is queued with the run's figures, then evicts past the
	// size limit. Once; the store keeps and finds nothing after it.
	void finish(const RunFigures &figures);
	// What went wrong since the store was opened that the user must hear
	// of, each once: the file found damaged (set aside at once; the rest of
	// the run uncached), a write that failed (the rest uncached), a batch
	// dropped because the file was busy. Empty when nothing did.
	std::vector<std::string> takeWarnings();

	class Database;

private:
	explicit ResultStore(std::unique_ptr<Database> database, const std::string &runKey, int64_t sizeLimit);
	// Writes the queue (and the figures, when given) in one transaction.
	void writeQueue(const RunFigures *figures);
	// Begins (or renews) the read transaction lookups share; false when the
	// store became unusable.
	bool read();
	void endReading();
	void evict();
	enum class Doing { kReading, kWriting };
	// After an SQLite failure of `rc`: what the rest of the run does.
	void failed(int rc, Doing doing);
	bool usable() const;

	struct Queued {
		std::string location;
		bool named;
		KeptResult result;
	};

	std::unique_ptr<Database> _database;
	std::string _runDigest; // 16 bytes
	int64_t _sizeLimit;
	std::vector<Queued> _queue;
	int64_t _queueStartedNs = 0;
	int64_t _readingSinceNs = -1; // -1: no read transaction open
	bool _finished = false;
	bool _warnedBusy = false;
	std::vector<std::string> _warnings;
};

// What `tarvex-detect cache` shows of a cache file.
struct CacheFacts {
	std::string file;
	bool exists = false;
	int64_t bytes = 0; // the file's size
	uint64_t entries = 0;
	bool hasLastRun = false;
	RunFigures lastRun;
	// Why an existing file holds no usable results, or "": "damaged (...)",
	// "another program's database", "of another schema version" (the next
	// scan rebuilds those two it may: damaged and older ones).
	std::string problem;
};

// What the file holds, without changing it. False with `error` when it
// exists but cannot be read at all (its directory unreadable, say).
bool describeCache(const std::string &file, CacheFacts &facts, std::string &error);
// Removes every kept result, keeping the file and the last run's figures;
// `dropped` says how many. Nothing to do for a file that does not exist; a
// file of another schema version is rebuilt empty. False with `error` for
// a file that cannot be changed, is damaged or is another program's.
bool clearCache(const std::string &file, uint64_t &dropped, std::string &error);
// Drops the results whose location no longer exists: its part on disk
// (before the first "//") is gone (lstat says it names nothing). `dropped`
// says how many. Errors as clearCache's.
bool pruneCache(const std::string &file, uint64_t &dropped, std::string &error);

} // namespace Scan

#endif
