#include "scan/result-store.h"

#include "common/md5.h"
#include "common/xdg.h"
#include "scan/file-system-kind.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace Scan {

namespace {

// Stands in meta's "schema" row; a file of another one is rebuilt.
const int64_t kSchemaVersion = 1;
// Marks the file as this program's cache in its header, so that a database
// of some other program that --cache names by mistake is never emptied.
const int32_t kApplicationId = 0x54525643;
const int kBusyTimeoutMs = 5000;
// Rows of ~2 KiB, 30 files' stat data and digests, fill 8 KiB pages with
// little left over, and a lookup reads one leaf of the index and one of
// the table.
const int kPageSize = 8192;
const int64_t kBatchNs = 1'000'000'000;
const int kEvictionChunk = 256;
// Lookups share one read transaction, which costs less than a transaction
// each, renewed this often so that another process's checkpoints are not
// held back for long and its results are seen.
const int64_t kReadingNs = 1'000'000'000;

const char *const kCreateSchema =
	"CREATE TABLE meta(name TEXT PRIMARY KEY, value);"
	// The rowid grows with each write, so that the smallest rowids are the
	// results written longest ago, which eviction drops first.
	"CREATE TABLE results(run BLOB NOT NULL, location BLOB NOT NULL, named INTEGER NOT NULL,"
	" examined INTEGER NOT NULL, report BLOB NOT NULL, subdirectories BLOB NOT NULL,"
	" dependencies BLOB NOT NULL, digests BLOB NOT NULL);"
	"CREATE UNIQUE INDEX results_key ON results(run, location, named);";

const char *const kFindResult =
	"SELECT examined, report, subdirectories, dependencies, digests FROM results"
	" WHERE run = ?1 AND location = ?2 AND named = ?3";
// A replaced row is deleted and the new one gets the next rowid.
const char *const kKeepResult =
	"INSERT OR REPLACE INTO results(run, location, named, examined, report, subdirectories, dependencies, digests)"
	" VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
const char *const kSetMeta = "INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)";
const char *const kEvictOldest =
	"DELETE FROM results WHERE rowid IN (SELECT rowid FROM results ORDER BY rowid LIMIT ?1)";

const char *const kLastExamined = "lastExamined";
const char *const kLastFromCache = "lastFromCache";
const char *const kLastFinishedAt = "lastFinishedAt";

bool isCorruption(int rc) {
	return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

bool isBusy(int rc) {
	return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

int64_t monotonicNs() {
	return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
		.count();
}

std::string quoted(const std::string &file) {
	return "'" + file + "'";
}

std::string md5Bytes(const std::string &text) {
	Common::MD5Context context;
	context.update(text.data(), text.size());
	uint8_t digest[16];
	context.digestSoFar(digest);
	return std::string(reinterpret_cast<const char *>(digest), sizeof(digest));
}

std::string directoryOf(const std::string &file) {
	const size_t slash = file.rfind('/');
	if (slash == std::string::npos)
		return ".";
	return slash == 0 ? "/" : file.substr(0, slash);
}

// Makes `directory` and those above it that are missing, mode 0700; false
// with the reason when one cannot be made or is no directory.
bool makeDirectories(const std::string &directory, std::string &reason) {
	struct stat info;
	if (::stat(directory.c_str(), &info) == 0) {
		if (S_ISDIR(info.st_mode))
			return true;
		reason = quoted(directory) + " is not a directory";
		return false;
	}
	// ENOTDIR: the part above that is no directory is named.
	if (errno != ENOENT && errno != ENOTDIR) {
		reason = quoted(directory) + ": " + std::strerror(errno);
		return false;
	}
	const std::string parent = directoryOf(directory);
	if (parent != directory && !makeDirectories(parent, reason))
		return false;
	if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
		reason = "cannot make " + quoted(directory) + ": " + std::strerror(errno);
		return false;
	}
	return true;
}

class Statement {
public:
	Statement() = default;
	Statement(sqlite3 *db, const char *sql) { _rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &_stmt, nullptr); }
	~Statement() { sqlite3_finalize(_stmt); }
	Statement(const Statement &) = delete;
	Statement &operator=(const Statement &) = delete;

	int prepared() const { return _rc; }
	sqlite3_stmt *get() const { return _stmt; }
	void bindBytes(int index, const std::string &bytes) {
		sqlite3_bind_blob64(_stmt, index, bytes.data(), bytes.size(), SQLITE_STATIC);
	}
	void bindNumber(int index, int64_t value) { sqlite3_bind_int64(_stmt, index, value); }
	void bindText(int index, const char *text) { sqlite3_bind_text(_stmt, index, text, -1, SQLITE_STATIC); }
	int step() { return sqlite3_step(_stmt); }
	// Ready for the next use, its bindings cleared.
	void reset() {
		sqlite3_reset(_stmt);
		sqlite3_clear_bindings(_stmt);
	}
	std::string bytes(int column) const {
		const void *data = sqlite3_column_blob(_stmt, column);
		const int size = sqlite3_column_bytes(_stmt, column);
		return data ? std::string(static_cast<const char *>(data), size) : std::string();
	}
	int64_t number(int column) const { return sqlite3_column_int64(_stmt, column); }

private:
	sqlite3_stmt *_stmt = nullptr;
	int _rc = SQLITE_OK;
};

// The first column of the first row `sql` gives; its rc (SQLITE_OK, also
// when there is no row, which leaves `value` as it was).
int queryNumber(sqlite3 *db, const char *sql, int64_t &value) {
	Statement statement(db, sql);
	if (statement.prepared() != SQLITE_OK)
		return statement.prepared();
	const int rc = statement.step();
	if (rc == SQLITE_ROW)
		value = statement.number(0);
	return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int execute(sqlite3 *db, const char *sql) {
	return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void rollBackIfOpen(sqlite3 *db) {
	if (!sqlite3_get_autocommit(db))
		execute(db, "ROLLBACK");
}

enum class Contents { kEmpty, kCurrent, kOtherVersion, kForeign };

int readContents(sqlite3 *db, Contents &contents) {
	int64_t objects = 0;
	int64_t application = 0;
	int rc = queryNumber(db, "SELECT count(*) FROM sqlite_schema", objects);
	if (rc == SQLITE_OK)
		rc = queryNumber(db, "PRAGMA application_id", application);
	if (rc != SQLITE_OK)
		return rc;
	if (objects == 0) {
		contents = Contents::kEmpty;
		return SQLITE_OK;
	}
	if (application != kApplicationId) {
		contents = Contents::kForeign;
		return SQLITE_OK;
	}
	// An older schema may have no meta table, or one of another shape.
	int64_t version = -1;
	rc = queryNumber(db, "SELECT value FROM meta WHERE name = 'schema'", version);
	if (rc != SQLITE_OK && !isCorruption(rc) && !isBusy(rc)) {
		contents = Contents::kOtherVersion;
		return SQLITE_OK;
	}
	if (rc != SQLITE_OK)
		return rc;
	contents = version == kSchemaVersion ? Contents::kCurrent : Contents::kOtherVersion;
	return SQLITE_OK;
}

// Drops whatever an older schema left and makes the current one, inside
// the write transaction the caller holds.
int rebuildSchema(sqlite3 *db) {
	std::vector<std::string> tables;
	{
		Statement list(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
		if (list.prepared() != SQLITE_OK)
			return list.prepared();
		int rc;
		while ((rc = list.step()) == SQLITE_ROW)
			tables.push_back(list.bytes(0));
		if (rc != SQLITE_DONE)
			return rc;
	}
	for (const std::string &table : tables) {
		char *sql = sqlite3_mprintf("DROP TABLE \"%w\"", table.c_str());
		const int rc = execute(db, sql);
		sqlite3_free(sql);
		if (rc != SQLITE_OK)
			return rc;
	}
	int rc = execute(db, kCreateSchema);
	if (rc == SQLITE_OK) {
		char *sql = sqlite3_mprintf("PRAGMA application_id = %d; INSERT INTO meta(name, value) VALUES('schema', %lld)",
		                            kApplicationId, static_cast<long long>(kSchemaVersion));
		rc = execute(db, sql);
		sqlite3_free(sql);
	}
	return rc;
}

// Makes the schema current unless the file is another program's; under a
// write lock, since another process may be doing the same at once.
int settleSchema(sqlite3 *db, Contents &contents) {
	int rc = readContents(db, contents);
	if (rc != SQLITE_OK || contents == Contents::kCurrent || contents == Contents::kForeign)
		return rc;
	rc = execute(db, "BEGIN IMMEDIATE");
	if (rc == SQLITE_OK)
		rc = readContents(db, contents);
	if (rc == SQLITE_OK && (contents == Contents::kEmpty || contents == Contents::kOtherVersion))
		rc = rebuildSchema(db);
	if (rc == SQLITE_OK)
		rc = execute(db, "COMMIT");
	if (rc != SQLITE_OK)
		rollBackIfOpen(db);
	else if (contents != Contents::kForeign)
		contents = Contents::kCurrent;
	return rc;
}

// The connection's settings. Page size and auto-vacuum take effect only on
// a file that has no tables yet; a file that cannot be written fails here.
int configure(sqlite3 *db) {
	char *sql = sqlite3_mprintf("PRAGMA page_size = %d; PRAGMA auto_vacuum = INCREMENTAL; PRAGMA journal_mode = WAL; "
	                            "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = OFF",
	                            kPageSize);
	int rc = execute(db, sql);
	sqlite3_free(sql);
	if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1)
		rc = SQLITE_READONLY;
	return rc;
}

void removeSideFiles(const std::string &file) {
	::unlink((file + "-wal").c_str());
	::unlink((file + "-shm").c_str());
}

bool sameFile(const struct stat &a, const struct stat &b) {
	return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// One connection to a cache file, owned by the process that opened it.
class ResultStore::Database {
public:
	~Database() {
		if (!ownedHere()) {
			// A forked child's copy: closing would checkpoint and unlock on
			// behalf of the parent. The memory is the child's to lose.
			_find.release();
			_keep.release();
			_setMeta.release();
			_db = nullptr;
			return;
		}
		_find.reset();
		_keep.reset();
		_setMeta.reset();
		sqlite3_close(_db);
	}

	enum class Opened { kReady, kDamaged, kForeign, kBusy, kFailed };

	// Opens the file, configures the connection and settles the schema;
	// `rc` is SQLite's answer when not kReady.
	static Opened open(const std::string &file, bool create, std::unique_ptr<Database> &database, int &rc,
	                   std::string &message) {
		database.reset(new Database(file));
		sqlite3 *&db = database->_db;
		const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
		rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
		Contents contents = Contents::kEmpty;
		if (rc == SQLITE_OK) {
			sqlite3_extended_result_codes(db, 1);
			sqlite3_busy_timeout(db, kBusyTimeoutMs);
			// Before anything is set: another program's file stays as it was.
			rc = readContents(db, contents);
		}
		if (rc == SQLITE_OK && contents == Contents::kForeign)
			return Opened::kForeign;
		if (rc == SQLITE_OK)
			rc = configure(db);
		if (rc == SQLITE_OK)
			rc = settleSchema(db, contents);
		if (rc == SQLITE_OK && ::stat(file.c_str(), &database->_identity) != 0)
			rc = SQLITE_CANTOPEN;
		if (rc == SQLITE_OK && contents == Contents::kForeign)
			return Opened::kForeign;
		if (rc == SQLITE_OK && database->prepare(rc))
			return Opened::kReady;
		// Failures of SQLite's own calls have its message; those found here its words for the code.
		message = db && sqlite3_extended_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
		if (isCorruption(rc))
			return Opened::kDamaged;
		return isBusy(rc) ? Opened::kBusy : Opened::kFailed;
	}

	sqlite3 *db() const { return _db; }
	const std::string &file() const { return _file; }
	Statement &find() { return *_find; }
	Statement &keep() { return *_keep; }
	Statement &setMeta() { return *_setMeta; }
	// False in a forked child, which must leave the file to its parent.
	bool ownedHere() const { return ::getpid() == _owner; }
	// Whether the file at the path is still the one this connection reads:
	// another process may have set it aside and made a new one.
	bool stillAtItsPath() const {
		struct stat now;
		return ::stat(_file.c_str(), &now) == 0 && sameFile(now, _identity);
	}

private:
	explicit Database(const std::string &file) : _file(file), _owner(::getpid()) {}

	bool prepare(int &rc) {
		_find = std::make_unique<Statement>(_db, kFindResult);
		_keep = std::make_unique<Statement>(_db, kKeepResult);
		_setMeta = std::make_unique<Statement>(_db, kSetMeta);
		for (const Statement *statement : {_find.get(), _keep.get(), _setMeta.get()}) {
			if (statement->prepared() != SQLITE_OK) {
				rc = statement->prepared();
				return false;
			}
		}
		return true;
	}

	std::string _file;
	pid_t _owner;
	sqlite3 *_db = nullptr;
	struct stat _identity = {};
	std::unique_ptr<Statement> _find;
	std::unique_ptr<Statement> _keep;
	std::unique_ptr<Statement> _setMeta;
};

namespace {

using Database = ResultStore::Database;

// Renames the file FILE.corrupt and removes its -wal and -shm; false with
// the reason when it cannot.
bool setAside(const std::string &file, std::string &reason) {
	if (::rename(file.c_str(), (file + ".corrupt").c_str()) != 0) {
		reason = std::strerror(errno);
		return false;
	}
	removeSideFiles(file);
	return true;
}

std::string withoutCache(const std::string &file, const std::string &why) {
	return "the result cache " + quoted(file) + " " + why + "; scanning without the cache";
}

// Opens an existing file for the cache commands, which never make one.
bool openExisting(const std::string &file, std::unique_ptr<Database> &database, std::string &error) {
	int rc = SQLITE_OK;
	std::string message;
	switch (Database::open(file, false, database, rc, message)) {
	case Database::Opened::kReady:
		return true;
	case Database::Opened::kDamaged:
		error = "the result cache " + quoted(file) + " is damaged (" + message +
		        "); the next scan sets it aside, or remove it";
		break;
	case Database::Opened::kForeign:
		error = quoted(file) + " is another program's database, not a result cache";
		break;
	case Database::Opened::kBusy:
	case Database::Opened::kFailed:
		error = "the result cache " + quoted(file) + " cannot be changed: " + message;
		break;
	}
	database.reset();
	return false;
}

int64_t usedBytes(sqlite3 *db) {
	int64_t pages = 0, freePages = 0, pageSize = 0;
	if (queryNumber(db, "PRAGMA page_count", pages) != SQLITE_OK ||
	    queryNumber(db, "PRAGMA freelist_count", freePages) != SQLITE_OK ||
	    queryNumber(db, "PRAGMA page_size", pageSize) != SQLITE_OK)
		return -1;
	return (pages - freePages) * pageSize;
}

} // namespace

std::string defaultCacheFile() {
	const Common::String home = Common::userBaseDirectory(Common::UserBaseDirectory::kCache);
	return home.empty() ? std::string() : home.std() + "/tarvex/scan-cache.sqlite";
}

std::unique_ptr<ResultStore> ResultStore::open(const std::string &file, const std::string &runKey, int64_t sizeLimit,
                                               std::string &warning) {
	warning.clear();
	std::string reason;
	const std::string directory = directoryOf(file);
	if (!makeDirectories(directory, reason)) {
		warning = withoutCache(file, "cannot be made: " + reason);
		return nullptr;
	}
	FileSystemKind kind;
	if (fileSystemKindAt(directory, kind) && kind.network) {
		warning = withoutCache(file, "is on a network file system (" + kind.name +
		                                 "), where SQLite's locking is not safe");
		return nullptr;
	}
	struct stat before;
	const bool existed = ::lstat(file.c_str(), &before) == 0;
	std::unique_ptr<Database> database;
	for (int attempt = 0; attempt < 2; ++attempt) {
		int rc = SQLITE_OK;
		std::string message;
		switch (Database::open(file, true, database, rc, message)) {
		case Database::Opened::kReady:
			return std::unique_ptr<ResultStore>(new ResultStore(std::move(database), runKey, sizeLimit));
		case Database::Opened::kForeign:
			warning = withoutCache(file, "is another program's database");
			return nullptr;
		case Database::Opened::kBusy:
			warning = withoutCache(file, "is busy (" + message + ")");
			return nullptr;
		case Database::Opened::kDamaged:
			database.reset();
			if (attempt > 0 || !setAside(file, reason)) {
				warning = withoutCache(file, "is damaged (" + message + ") and cannot be set aside" +
				                                 (reason.empty() ? std::string() : ": " + reason));
				return nullptr;
			}
			warning = "the result cache " + quoted(file) + " was damaged (" + message + "); it is set aside as " +
			          quoted(file + ".corrupt") + " and a new one made";
			continue;
		case Database::Opened::kFailed:
			database.reset();
			// An empty file this open made is no cache; one another process
			// is making at once is left alone.
			if (!existed && ::lstat(file.c_str(), &before) == 0 && before.st_size == 0) {
				::unlink(file.c_str());
				removeSideFiles(file);
			}
			warning = withoutCache(file, "cannot be written (" + message + ")");
			return nullptr;
		}
	}
	return nullptr;
}

ResultStore::ResultStore(std::unique_ptr<Database> database, const std::string &runKey, int64_t sizeLimit)
	: _database(std::move(database)), _runDigest(md5Bytes(runKey)), _sizeLimit(sizeLimit) {}

ResultStore::~ResultStore() {
	if (!usable())
		return;
	endReading();
	writeQueue(nullptr);
}

bool ResultStore::usable() const {
	return _database && _database->ownedHere() && !_finished;
}

bool ResultStore::find(const std::string &location, bool named, KeptResult &result) {
	if (!usable() || !read())
		return false;
	Statement &find = _database->find();
	find.bindBytes(1, _runDigest);
	find.bindBytes(2, location);
	find.bindNumber(3, named ? 1 : 0);
	const int rc = find.step();
	const bool found = rc == SQLITE_ROW;
	if (found) {
		result.examinedAtNs = find.number(0);
		result.report = find.bytes(1);
		result.subdirectories = find.bytes(2);
		result.dependencies = find.bytes(3);
		result.digests = find.bytes(4);
	}
	find.reset();
	if (rc != SQLITE_ROW && rc != SQLITE_DONE && !isBusy(rc))
		failed(rc, Doing::kReading);
	return found;
}

void ResultStore::keep(const std::string &location, bool named, KeptResult result) {
	if (!usable())
		return;
	if (_queue.empty())
		_queueStartedNs = monotonicNs();
	_queue.push_back(Queued{location, named, std::move(result)});
	if (_queue.size() >= kResultBatch || monotonicNs() - _queueStartedNs >= kBatchNs)
		writeQueue(nullptr);
}

void ResultStore::finish(const RunFigures &figures) {
	if (!usable())
		return;
	endReading();
	writeQueue(&figures);
	if (usable() && _sizeLimit > 0)
		evict();
	_finished = true;
}

std::vector<std::string> ResultStore::takeWarnings() {
	return std::exchange(_warnings, {});
}

bool ResultStore::read() {
	const int64_t now = monotonicNs();
	if (_readingSinceNs >= 0 && now - _readingSinceNs < kReadingNs)
		return true;
	endReading();
	const int rc = execute(_database->db(), "BEGIN");
	if (rc != SQLITE_OK) {
		failed(rc, Doing::kReading);
		return false;
	}
	_readingSinceNs = now;
	return true;
}

void ResultStore::endReading() {
	if (_readingSinceNs < 0)
		return;
	_readingSinceNs = -1;
	rollBackIfOpen(_database->db());
}

void ResultStore::writeQueue(const RunFigures *figures) {
	std::vector<Queued> queue = std::exchange(_queue, {});
	if (queue.empty() && !figures)
		return;
	endReading();
	sqlite3 *db = _database->db();
	int rc = execute(db, "BEGIN IMMEDIATE");
	Statement &keep = _database->keep();
	for (size_t i = 0; rc == SQLITE_OK && i < queue.size(); ++i) {
		const Queued &queued = queue[i];
		keep.bindBytes(1, _runDigest);
		keep.bindBytes(2, queued.location);
		keep.bindNumber(3, queued.named ? 1 : 0);
		keep.bindNumber(4, queued.result.examinedAtNs);
		keep.bindBytes(5, queued.result.report);
		keep.bindBytes(6, queued.result.subdirectories);
		keep.bindBytes(7, queued.result.dependencies);
		keep.bindBytes(8, queued.result.digests);
		rc = keep.step();
		keep.reset();
		if (rc == SQLITE_DONE)
			rc = SQLITE_OK;
	}
	if (rc == SQLITE_OK && figures) {
		Statement &setMeta = _database->setMeta();
		const std::pair<const char *, int64_t> values[] = {{kLastExamined, static_cast<int64_t>(figures->examined)},
		                                                    {kLastFromCache, static_cast<int64_t>(figures->fromCache)},
		                                                    {kLastFinishedAt, figures->finishedAtNs}};
		for (const auto &[name, value] : values) {
			if (rc != SQLITE_OK)
				break;
			setMeta.bindText(1, name);
			setMeta.bindNumber(2, value);
			rc = setMeta.step();
			setMeta.reset();
			if (rc == SQLITE_DONE)
				rc = SQLITE_OK;
		}
	}
	if (rc == SQLITE_OK)
		rc = execute(db, "COMMIT");
	if (rc != SQLITE_OK) {
		rollBackIfOpen(db);
		failed(rc, Doing::kWriting);
	}
}

void ResultStore::evict() {
	sqlite3 *db = _database->db();
	Statement evictOldest(db, kEvictOldest);
	int rc = evictOldest.prepared();
	bool evicted = false;
	while (rc == SQLITE_OK) {
		const int64_t used = usedBytes(db);
		if (used < 0 || used <= _sizeLimit)
			break;
		evictOldest.bindNumber(1, kEvictionChunk);
		rc = evictOldest.step();
		evictOldest.reset();
		if (rc != SQLITE_DONE)
			break;
		rc = SQLITE_OK;
		if (sqlite3_changes(db) == 0)
			break;
		evicted = true;
	}
	if (rc == SQLITE_OK && evicted)
		rc = execute(db, "PRAGMA incremental_vacuum");
	if (rc != SQLITE_OK)
		failed(rc, Doing::kWriting);
}

void ResultStore::failed(int rc, Doing doing) {
	const std::string file = _database->file();
	if (isBusy(rc)) {
		if (!_warnedBusy)
			_warnings.push_back("the result cache " + quoted(file) + " is busy; some results were not kept");
		_warnedBusy = true;
		return;
	}
	const std::string message = sqlite3_errmsg(_database->db());
	_readingSinceNs = -1;
	if (isCorruption(rc)) {
		const bool ours = _database->stillAtItsPath();
		_database.reset();
		std::string reason;
		if (!ours)
			_warnings.push_back("the result cache " + quoted(file) + " is damaged (" + message +
			         "); the rest of this scan runs without it");
		else if (setAside(file, reason))
			_warnings.push_back("the result cache " + quoted(file) + " is damaged (" + message + "); it is set aside as " +
			         quoted(file + ".corrupt") + " and the rest of this scan runs without it");
		else
			_warnings.push_back("the result cache " + quoted(file) + " is damaged (" + message + ") and cannot be set aside (" +
			         reason + "); the rest of this scan runs without it");
		return;
	}
	_database.reset();
	_warnings.push_back("the result cache " + quoted(file) + " cannot be " + (doing == Doing::kReading ? "read" : "written") + " (" +
	     message + "); the rest of this scan runs without it");
}

bool describeCache(const std::string &file, CacheFacts &facts, std::string &error) {
	facts = CacheFacts();
	facts.file = file;
	struct stat info;
	if (::stat(file.c_str(), &info) != 0) {
		if (errno == ENOENT)
			return true;
		error = "the result cache " + quoted(file) + " cannot be read: " + std::strerror(errno);
		return false;
	}
	facts.exists = true;
	facts.bytes = info.st_size;
	sqlite3 *db = nullptr;
	int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
	Contents contents = Contents::kEmpty;
	if (rc == SQLITE_OK) {
		sqlite3_busy_timeout(db, kBusyTimeoutMs);
		rc = readContents(db, contents);
	}
	int64_t entries = 0;
	std::map<std::string, int64_t> meta;
	if (rc == SQLITE_OK && contents == Contents::kCurrent) {
		rc = queryNumber(db, "SELECT count(*) FROM results", entries);
		Statement figures(db, "SELECT name, value FROM meta");
		while (rc == SQLITE_OK && (rc = figures.step()) == SQLITE_ROW) {
			meta[figures.bytes(0)] = figures.number(1);
			rc = SQLITE_OK;
		}
		if (rc == SQLITE_DONE)
			rc = SQLITE_OK;
	}
	const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
	sqlite3_close(db);
	if (isCorruption(rc)) {
		facts.problem = "damaged (" + message + ")";
		return true;
	}
	if (rc != SQLITE_OK) {
		error = "the result cache " + quoted(file) + " cannot be read: " + message;
		return false;
	}
	if (contents == Contents::kForeign)
		facts.problem = "another program's database";
	else if (contents == Contents::kOtherVersion)
		facts.problem = "of another schema version";
	facts.entries = static_cast<uint64_t>(entries);
	facts.hasLastRun = meta.count(kLastFinishedAt) > 0;
	facts.lastRun.examined = static_cast<uint64_t>(meta[kLastExamined]);
	facts.lastRun.fromCache = static_cast<uint64_t>(meta[kLastFromCache]);
	facts.lastRun.finishedAtNs = meta[kLastFinishedAt];
	return true;
}

namespace {

// Runs `change` in a write transaction of the existing file, then gives the
// space of what it deleted back; nothing to do for a missing file.
template <typename Change>
bool changeCache(const std::string &file, std::string &error, Change change) {
	struct stat info;
	if (::stat(file.c_str(), &info) != 0 && errno == ENOENT)
		return true;
	std::unique_ptr<Database> database;
	if (!openExisting(file, database, error))
		return false;
	sqlite3 *db = database->db();
	int rc = execute(db, "BEGIN IMMEDIATE");
	if (rc == SQLITE_OK)
		rc = change(db);
	if (rc == SQLITE_OK)
		rc = execute(db, "COMMIT");
	if (rc == SQLITE_OK)
		rc = execute(db, "PRAGMA incremental_vacuum");
	if (rc == SQLITE_OK)
		return true;
	error = "the result cache " + quoted(file) + " cannot be changed: " + sqlite3_errmsg(db);
	rollBackIfOpen(db);
	return false;
}

// Whether the part on disk of `location` names nothing any more.
bool locationIsGone(const std::string &location) {
	const std::string onDisk = location.substr(0, location.find("//"));
	struct stat info;
	return !onDisk.empty() && ::lstat(onDisk.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

bool clearCache(const std::string &file, uint64_t &dropped, std::string &error) {
	dropped = 0;
	return changeCache(file, error, [&](sqlite3 *db) {
		const int rc = execute(db, "DELETE FROM results");
		if (rc == SQLITE_OK)
			dropped = static_cast<uint64_t>(sqlite3_changes64(db));
		return rc;
	});
}

bool pruneCache(const std::string &file, uint64_t &dropped, std::string &error) {
	dropped = 0;
	return changeCache(file, error, [&](sqlite3 *db) {
		std::vector<int64_t> gone;
		std::map<std::string, bool> asked;
		Statement rows(db, "SELECT rowid, location FROM results");
		int rc = rows.prepared();
		while (rc == SQLITE_OK && (rc = rows.step()) == SQLITE_ROW) {
			rc = SQLITE_OK;
			const std::string location = rows.bytes(1);
			auto known = asked.find(location);
			if (known == asked.end())
				known = asked.emplace(location, locationIsGone(location)).first;
			if (known->second)
				gone.push_back(rows.number(0));
		}
		if (rc != SQLITE_DONE)
			return rc;
		Statement drop(db, "DELETE FROM results WHERE rowid = ?1");
		rc = drop.prepared();
		for (size_t i = 0; rc == SQLITE_OK && i < gone.size(); ++i) {
			drop.bindNumber(1, gone[i]);
			rc = drop.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
			drop.reset();
		}
		if (rc == SQLITE_OK)
			dropped = gone.size();
		return rc;
	});
}

} // namespace Scan
