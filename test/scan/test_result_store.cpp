// The result cache's file: results kept and found under their own key, the
// batches, eviction and the figures of the last run, and every fault the
// file can meet (damage, an unwritable or network place, another schema,
// other processes at once, a writer killed at any moment), each of which
// leaves a working store or an uncached scan with one warning.
//
// The kills are seeded: the seed is printed, TARVEX_FAULT_SEED fixes it and
// TARVEX_FAULT_SWEEP=full kills ten times as often.
#include "scan/result-store.h"

#include "common/scoped_environment.h"
#include "common/temp_tree.h"
#include "common/unprivileged.h"
#include "scan/file-system-kind.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Scan::KeptResult;
using Scan::ResultStore;
using Scan::RunFigures;

// The key for stores opened here without naming another. One test reopens its file under a
// different key to show that the rows do not cross over.
const char kRunKey[] = "plugin 1; engines: all; settings: none";

// A result whose every part is made from its location, so that a row read
// back shows whether it is whole and whose it is.
KeptResult resultFor(const std::string &location, size_t dependencyBytes = 64) {
	KeptResult result;
	result.report = "report of " + location;
	result.subdirectories = "subdirectories of " + location;
	result.dependencies = "dependencies of " + location;
	// Pads with dots, or cuts, to the size asked for: "dependencies of /c/d1" has 21 characters,
	// so the default of 64 adds 43 dots. This is how tests choose the size of a row while its
	// contents stay predictable.
	result.dependencies.resize(dependencyBytes, '.');
	result.digests = "digests of " + location;
	// The shift keeps a 64-bit hash below 2^62, so the cast to a signed number cannot turn it
	// negative.
	result.examinedAtNs = static_cast<int64_t>(std::hash<std::string>()(location) >> 2);
	return result;
}

// Compares the five fields that resultFor fills. A field added to KeptResult has to be added in
// both places, or a row that loses it would still count as whole.
bool sameResult(const KeptResult &a, const KeptResult &b) {
	return a.report == b.report && a.subdirectories == b.subdirectories && a.dependencies == b.dependencies &&
	       a.digests == b.digests && a.examinedAtNs == b.examinedAtNs;
}

// Passes the store and its warning on unjudged, for the tests that expect a refusal or a warning.
// Callers that expect neither go through openQuietly.
std::unique_ptr<ResultStore> openStore(const std::string &file, std::string &warning,
                                       int64_t limit = Scan::kDefaultCacheLimit, const std::string &key = kRunKey) {
	return ResultStore::open(file, key, limit, warning);
}

// Opens the store, expecting no warning.
std::unique_ptr<ResultStore> openQuietly(const std::string &file, int64_t limit = Scan::kDefaultCacheLimit,
                                         const std::string &key = kRunKey) {
	std::string warning;
	std::unique_ptr<ResultStore> store = openStore(file, warning, limit, key);
	// EXPECT and not ASSERT, because ASSERT can only leave a function that returns void. The store
	// may therefore come back null, and callers check it before use.
	EXPECT_TRUE(store) << warning;
	EXPECT_EQ(warning, "");
	return store;
}

// Fills a file and closes it again: the store is destroyed on return, so a test may then damage,
// chmod or edit the file with no connection of this helper left open. A failed ASSERT here ends
// the helper, not the calling test.
void keepAll(const std::string &file, const std::vector<std::string> &locations, size_t dependencyBytes = 64) {
	std::unique_ptr<ResultStore> store = openQuietly(file);
	ASSERT_TRUE(store);
	for (const std::string &location : locations)
		store->keep(location, false, resultFor(location, dependencyBytes));
	// The figures are, in order, the directories examined, those taken from the cache and the
	// finishing time in nanoseconds.
	store->finish(RunFigures{locations.size(), 0, 1});
	EXPECT_TRUE(store->takeWarnings().empty());
}

// The numbers start at 0: the prefix "/c/d" with a count of 3 gives /c/d0, /c/d1 and /c/d2, so an
// index into the list is also the number in the name.
std::vector<std::string> numberedLocations(const std::string &prefix, size_t count) {
	std::vector<std::string> locations;
	for (size_t i = 0; i < count; ++i)
		locations.push_back(prefix + std::to_string(i));
	return locations;
}

// Looks up the unnamed result only. The expected dependencies are made as long as those found, so
// one helper serves rows kept with different dependencyBytes; the other fields are compared as
// they are.
bool foundWhole(ResultStore &store, const std::string &location) {
	KeptResult found;
	return store.find(location, false, found) && sameResult(found, resultFor(location, found.dependencies.size()));
}

// What SQLite's own check says of the file.
std::string integrity(const std::string &file) {
	sqlite3 *db = nullptr;
	std::string verdict = "cannot be opened";
	// Without SQLITE_OPEN_CREATE a missing file is an error here. Otherwise SQLite would make an
	// empty database and report it as "ok".
	if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
		sqlite3_stmt *check = nullptr;
		sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
		// A sound file gives a single row reading "ok". The text is copied into the string before
		// sqlite3_finalize, which frees the memory it points to.
		verdict = sqlite3_step(check) == SQLITE_ROW ? reinterpret_cast<const char *>(sqlite3_column_text(check, 0))
		                                            : sqlite3_errmsg(db);
		sqlite3_finalize(check);
	}
	// Also needed after a failed open, since SQLite usually hands out a handle even then, to carry
	// the error.
	sqlite3_close(db);
	return verdict;
}

// Creates the file if there is none, which tests use to make a database that is not a cache. The
// text may hold several statements separated by semicolons.
void executeSql(const std::string &file, const char *sql) {
	sqlite3 *db = nullptr;
	ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
	EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
	sqlite3_close(db);
}

// A file that cannot be opened gives an empty string, so a comparison with expected contents
// simply fails to match.
std::string contentsOf(const std::string &path) {
	std::ifstream in(path, std::ios::binary);
	std::stringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

bool exists(const std::string &path) {
	struct stat info;
	// lstat does not follow links, so a link whose target is missing still counts as something
	// left at the path.
	return ::lstat(path.c_str(), &info) == 0;
}

int64_t sizeOf(const std::string &path) {
	struct stat info;
	// -1 stands for a failed stat and cannot be mistaken for the size of an empty file, which is
	// 0.
	return ::stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

bool contains(const std::string &text, const std::string &part) {
	return text.find(part) != std::string::npos;
}

// Runs `check` in a child process; its exit status (0: passed), or -1.
int inChild(const std::function<int()> &check) {
	// Output still buffered at the fork would be copied into the child and could appear twice.
	std::fflush(nullptr);
	const pid_t child = ::fork();
	// The child leaves through _exit, so neither the test framework nor destructors such as that
	// of the caller's TempTree run a second time in it.
	if (child == 0)
		::_exit(check());
	int status = 0;
	// A fork that failed, a wait that failed and a child ended by a signal all become -1, which is
	// distinct from the exit statuses 0 to 255.
	if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

TEST(ResultStoreTest, AResultIsFoundUnderItsRunKeyLocationAndNamedOnly) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// Neither "made" nor "below" exists yet: opening the store has to create both directories.
	const std::string file = tree.path("made/below/scan-cache.sqlite");
	{
		std::unique_ptr<ResultStore> store = openQuietly(file);
		ASSERT_TRUE(store);
		store->keep("/c/sky", false, resultFor("/c/sky"));
		// The named result gets contents of its own, so a lookup that ignored the flag would
		// return a row that fails the comparison, not one that happens to match.
		store->keep("/c/sky", true, resultFor("named /c/sky"));
		store->keep("/c/sky.zip//sky", false, resultFor("/c/sky.zip//sky"));
		store->keep("/c/toon", false, resultFor("first /c/toon"));
		store->keep("/c/toon", false, resultFor("/c/toon"));
		store->finish(RunFigures{4, 0, 1});
	}
	struct stat made;
	ASSERT_EQ(::stat(tree.path("made").c_str(), &made), 0);
	// Only the owner may list or enter the directories made for the cache.
	EXPECT_EQ(made.st_mode & 0777, 0700u);

	std::unique_ptr<ResultStore> store = openQuietly(file);
	ASSERT_TRUE(store);
	struct Case {
		const char *location;
		bool named;
		const char *keptAs; // null: not found
	};
	// The misses show that a location is matched exactly: "/c/sk" is a mere prefix, "/c/sky/"
	// differs by its slash, and an archive location kept unnamed is not found as named.
	const Case cases[] = {
		{"/c/sky", false, "/c/sky"},
		{"/c/sky", true, "named /c/sky"},
		{"/c/sky.zip//sky", false, "/c/sky.zip//sky"},
		{"/c/sky.zip//sky", true, nullptr},
		// Kept twice: the later one.
		{"/c/toon", false, "/c/toon"},
		{"/c/sk", false, nullptr},
		{"/c/sky/", false, nullptr},
	};
	for (const Case &c : cases) {
		KeptResult found;
		ASSERT_EQ(store->find(c.location, c.named, found), c.keptAs != nullptr) << c.location << " " << c.named;
		if (c.keptAs) {
			EXPECT_TRUE(sameResult(found, resultFor(c.keptAs))) << c.location << " " << c.named;
		}
	}
	store.reset();

	// The same file under another run key opens without a warning but offers none of the first
	// run's rows.
	std::unique_ptr<ResultStore> otherRun = openQuietly(file, Scan::kDefaultCacheLimit, "plugin 2; engines: all");
	ASSERT_TRUE(otherRun);
	KeptResult found;
	EXPECT_FALSE(otherRun->find("/c/sky", false, found));
}

TEST(ResultStoreTest, TheDefaultFileIsInTheUsersCacheHome) {
	struct Case {
		const char *cacheHome; // null: unset
		const char *home;
		const char *file;
	};
	// A relative XDG_CACHE_HOME is treated like an unset one and HOME is used instead. When HOME
	// is relative as well, no place is left and the answer is an empty path.
	const Case cases[] = {
		{"/xdg-cache", "/home/u", "/xdg-cache/tarvex/scan-cache.sqlite"},
		{nullptr, "/home/u", "/home/u/.cache/tarvex/scan-cache.sqlite"},
		{"relative", "/home/u", "/home/u/.cache/tarvex/scan-cache.sqlite"},
		{nullptr, "relative", ""},
	};
	for (const Case &c : cases) {
		ScopedEnvironment environment;
		environment.set("XDG_CACHE_HOME", c.cacheHome);
		environment.set("HOME", c.home);
		EXPECT_EQ(Scan::defaultCacheFile(), c.file) << (c.cacheHome ? c.cacheHome : "unset") << " " << c.home;
	}
}

// Written in batches: a reader sees the first batch's results before the run
// ends, and what the writer leaves queued at its end is written by finish.
TEST(ResultStoreTest, ResultsAreWrittenInBatchesAndAtTheEnd) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("scan-cache.sqlite");
	// The writer stays open while the reader looks, so what the reader finds can only have come
	// from batches already written.
	std::unique_ptr<ResultStore> writer = openQuietly(file);
	ASSERT_TRUE(writer);
	const std::vector<std::string> locations = numberedLocations("/c/d", 600);
	for (const std::string &location : locations)
		writer->keep(location, false, resultFor(location));

	std::unique_ptr<ResultStore> reader = openQuietly(file);
	ASSERT_TRUE(reader);
	// Integer division rounds down to whole batches. If a batch were 256 results, 600 / 256 * 256
	// = 512, so /c/d511 would be visible and /c/d512 still queued. The two checks below need a
	// batch size of at most 600 that does not divide 600; otherwise an index falls outside the
	// list.
	const size_t written = locations.size() / Scan::kResultBatch * Scan::kResultBatch;
	EXPECT_TRUE(foundWhole(*reader, locations[written - 1]));
	EXPECT_FALSE(foundWhole(*reader, locations[written]));
	reader.reset();

	writer->finish(RunFigures{600, 0, 1});
	reader = openQuietly(file);
	ASSERT_TRUE(reader);
	for (const std::string &location : locations)
		ASSERT_TRUE(foundWhole(*reader, location)) << location;
}

// A child forked after the store was opened (as the scan's workers are)
// writes nothing, also when it destroys its copy of the store.
TEST(ResultStoreTest, AForkedChildLeavesTheParentsStoreAlone) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("scan-cache.sqlite");
	std::unique_ptr<ResultStore> store = openQuietly(file);
	ASSERT_TRUE(store);
	store->keep("/c/queued", false, resultFor("/c/queued"));
	// The reset runs the store's destructor on the child's copy alone; the parent's pointer and
	// queue are untouched. A destructor that wrote the queue in any process would put the row in
	// the file here, where the next reader would see it.
	ASSERT_EQ(inChild([&] {
		          store.reset();
		          return 0;
	          }),
	          0);
	{
		std::unique_ptr<ResultStore> reader = openQuietly(file);
		ASSERT_TRUE(reader);
		EXPECT_FALSE(foundWhole(*reader, "/c/queued"));
	}
	store->finish(RunFigures{1, 0, 1});
	store.reset();
	// The child's destructor must also not have disturbed the database that the parent went on
	// writing.
	EXPECT_EQ(integrity(file), "ok");
	std::unique_ptr<ResultStore> reader = openQuietly(file);
	ASSERT_TRUE(reader);
	EXPECT_TRUE(foundWhole(*reader, "/c/queued"));
}

TEST(ResultStoreTest, PastTheSizeLimitTheResultsWrittenLongestAgoGo) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("scan-cache.sqlite");
	// One mebibyte, 1048576 bytes, against 2000 results of more than 1500 bytes each, about three
	// times as much, so the store has to evict.
	const int64_t limit = int64_t(1) << 20;
	const std::vector<std::string> locations = numberedLocations("/c/d", 2000);
	{
		std::unique_ptr<ResultStore> store = openQuietly(file, limit);
		ASSERT_TRUE(store);
		for (const std::string &location : locations)
			store->keep(location, false, resultFor(location, 1500));
		// Written again last, so it is among the newest.
		store->keep("/c/d0", false, resultFor("/c/d0", 1500));
		store->finish(RunFigures{2001, 0, 1});
		EXPECT_TRUE(store->takeWarnings().empty());
	}
	// Measured on the closed file: deleting rows is not enough, the file itself has to stay within
	// the limit.
	EXPECT_LE(sizeOf(file), limit);
	std::unique_ptr<ResultStore> store = openQuietly(file, limit);
	ASSERT_TRUE(store);
	EXPECT_TRUE(foundWhole(*store, "/c/d0"));
	EXPECT_FALSE(foundWhole(*store, "/c/d1"));
	// From /c/d1000 on there are 1000 results, at least 1500000 bytes, which exceed the limit by
	// themselves, so this one has to be gone. The 300 from /c/d1700 on take under half of the
	// limit and have to remain, which catches a store that evicts too much.
	EXPECT_FALSE(foundWhole(*store, "/c/d1000"));
	EXPECT_TRUE(foundWhole(*store, "/c/d1999"));
	EXPECT_TRUE(foundWhole(*store, "/c/d1700"));
}

// Results of the size a collection of ~30 files per directory gives, made
// of random bytes, which leave SQLite nothing to share.
TEST(ResultStoreTest, ADirectoryOfThirtyFilesTakesUnderTwoKibibytes) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("scan-cache.sqlite");
	// A fixed seed makes the contents, and with them the file's size, the same in each run.
	std::mt19937 random(22);
	auto bytes = [&](size_t size) {
		std::string text(size, '\0');
		for (char &byte : text)
			byte = static_cast<char>(random());
		return text;
	};
	const size_t kDirectories = 6000;
	std::vector<std::string> locations;
	for (size_t i = 0; i < kDirectories; ++i)
		locations.push_back("/home/someone/collection/group-" + std::to_string(i / 100) + "/game-" + std::to_string(i));
	{
		std::unique_ptr<ResultStore> store = openQuietly(file);
		ASSERT_TRUE(store);
		for (size_t i = 0; i < kDirectories; ++i) {
			KeptResult result;
			result.report = bytes(200);
			// One directory in ten has subdirectories, so this field averages 4 bytes per
			// directory.
			result.subdirectories = bytes(i % 10 == 0 ? 40 : 0);
			result.dependencies = bytes(1024);
			result.digests = bytes(300);
			// A time of realistic size matters here, because SQLite stores small integers in fewer
			// bytes and would make the row look cheaper.
			result.examinedAtNs = 1'700'000'000'000'000'000 + static_cast<int64_t>(i);
			store->keep(locations[i], false, result);
		}
		store->finish(RunFigures{kDirectories, 0, 1});
	}
	// The fields average 200 + 4 + 1024 + 300 = 1528 bytes and the location adds some 40 more.
	// What remains of the 2048 has to cover the run key, any index and the unused space in pages,
	// since the whole file is divided by the number of directories.
	const int64_t perDirectory = sizeOf(file) / static_cast<int64_t>(kDirectories);
	EXPECT_LE(perDirectory, 2048);

	std::unique_ptr<ResultStore> store = openQuietly(file);
	ASSERT_TRUE(store);
	// The lookups are timed for the printed line only. No limit is checked, so a slow machine
	// cannot fail the test.
	const auto started = std::chrono::steady_clock::now();
	size_t found = 0;
	for (const std::string &location : locations) {
		KeptResult result;
		found += store->find(location, false, result) ? 1 : 0;
	}
	const double microseconds =
		std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
	EXPECT_EQ(found, kDirectories);
	std::cout << perDirectory << " bytes per directory; " << microseconds / kDirectories << " us per lookup"
	          << std::endl;
}

// Damaged files as disks, copies and hands leave them.
TEST(ResultStoreFaultTest, ADamagedFileIsSetAsideAndANewOneMade) {
	struct Case {
		const char *name;
		std::function<void(const std::string &file)> damage;
	};
	const Case cases[] = {
		{"random bytes",
		 [](const std::string &file) {
			 std::mt19937 random(7);
			 std::string junk(20000, '\0');
			 for (char &byte : junk)
				 byte = static_cast<char>(random());
			 std::ofstream(file, std::ios::binary | std::ios::trunc) << junk;
		 }},
		{"cut short at half",
		 [](const std::string &file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
		{"cut short at one page", [](const std::string &file) { std::filesystem::resize_file(file, 8192); }},
		{"header overwritten",
		 [](const std::string &file) {
			 // Opening for both reading and writing keeps the rest of the file; output alone would
			 // truncate it. The 100 bytes overwritten are exactly SQLite's file header.
			 std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
			 out.write(std::string(100, 'x').data(), 100);
		 }},
	};
	for (const Case &c : cases) {
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		const std::string file = tree.path("scan-cache.sqlite");
		// 300 results with 1000 bytes of dependencies each make a file of over 300000 bytes, so
		// cutting it to half or to 8192 bytes really removes rows.
		keepAll(file, numberedLocations("/c/d", 300), 1000);
		c.damage(file);
		// Taken before the store sees the file, to show later that it was moved aside byte for
		// byte and not repaired or rewritten.
		const std::string damaged = contentsOf(file);
		// An older set-aside file is in the way on purpose: the new one has to replace it. The two
		// planted side files bear the names SQLite would look for beside the new database, so they
		// must not be left for it.
		tree.file("scan-cache.sqlite.corrupt", "set aside by an earlier run");
		tree.file("scan-cache.sqlite-wal", "left by the damaged file");
		tree.file("scan-cache.sqlite-shm", "left by the damaged file");

		std::string warning;
		std::unique_ptr<ResultStore> store = openStore(file, warning);
		ASSERT_TRUE(store) << c.name << ": " << warning;
		EXPECT_TRUE(contains(warning, "the result cache '" + file + "' was damaged")) << c.name << ": " << warning;
		EXPECT_TRUE(contains(warning, "set aside as '" + file + ".corrupt'")) << c.name << ": " << warning;
		EXPECT_TRUE(contentsOf(file + ".corrupt") == damaged) << c.name;
		// The contents are compared, not the existence, because the store is still open and may
		// have a -wal file of its own by now.
		EXPECT_TRUE(contentsOf(file + "-wal") != "left by the damaged file") << c.name;

		EXPECT_FALSE(foundWhole(*store, "/c/d1")) << c.name;
		store->keep("/c/new", false, resultFor("/c/new"));
		store->finish(RunFigures{1, 0, 1});
		EXPECT_TRUE(store->takeWarnings().empty()) << c.name;
		store.reset();
		// SQLite removes its own side files when the last connection closes, so one found here
		// would be the planted one.
		EXPECT_FALSE(exists(file + "-shm")) << c.name;
		EXPECT_EQ(integrity(file), "ok") << c.name;
		std::unique_ptr<ResultStore> reopened = openQuietly(file);
		ASSERT_TRUE(reopened) << c.name;
		EXPECT_TRUE(foundWhole(*reopened, "/c/new")) << c.name;
	}
}

// Damage that only a lookup meets: the file is set aside at once, the
// warning said once, and the rest of the run keeps and finds nothing.
TEST(ResultStoreFaultTest, DamageMetLaterEndsCachingForTheRun) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("scan-cache.sqlite");
	keepAll(file, numberedLocations("/c/d", 300), 1000);
	std::unique_ptr<ResultStore> store = openQuietly(file);
	ASSERT_TRUE(store);
	// The file loses its second half under a store that is already open. Opening found nothing
	// wrong, and the lookup below is the first to meet the damage.
	std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);

	KeptResult found;
	EXPECT_FALSE(store->find("/c/d299", false, found));
	// takeWarnings hands over what has gathered and empties the list, so the later call shows
	// whether anything more was said.
	const std::vector<std::string> warnings = store->takeWarnings();
	ASSERT_EQ(warnings.size(), 1u);
	EXPECT_TRUE(contains(warnings[0], "the result cache '" + file + "' is damaged")) << warnings[0];
	EXPECT_TRUE(contains(warnings[0], "set aside as '" + file + ".corrupt' and the rest of this scan runs without it"))
		<< warnings[0];
	EXPECT_TRUE(exists(file + ".corrupt"));
	// Unlike damage found at the opening, this does not lead to a new file during the same run,
	// not even after the keep and finish below.
	EXPECT_FALSE(exists(file));

	EXPECT_FALSE(store->find("/c/d1", false, found));
	store->keep("/c/new", false, resultFor("/c/new"));
	store->finish(RunFigures{1, 0, 1});
	EXPECT_TRUE(store->takeWarnings().empty());
	EXPECT_FALSE(exists(file));
}

TEST(ResultStoreFaultTest, ARegularFileWhereTheDirectoryShouldBeLeavesTheScanUncached) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// The obstacle is two levels above the cache file. The warning has to name this path, the one
	// that is no directory, and not the deeper one that could not be made.
	tree.file("cache", "a file");
	const std::string file = tree.path("cache/tarvex/scan-cache.sqlite");
	std::string warning;
	EXPECT_FALSE(openStore(file, warning));
	EXPECT_EQ(warning, "the result cache '" + file + "' cannot be made: '" + tree.path("cache") +
	                       "' is not a directory; scanning without the cache");
}

// As root, in a child that drops to user 65534: a directory it may not
// write, with no cache file yet and with one it may only read.
TEST(ResultStoreFaultTest, AReadOnlyPlaceLeavesTheScanUncached) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	::chmod(tree.root().c_str(), 0755);
	tree.dir("empty");
	tree.dir("kept");
	const std::string kept = tree.path("kept/scan-cache.sqlite");
	// Filled while the directory is still writable; the modes are taken away afterwards.
	keepAll(kept, {"/c/sky"});
	::chmod(kept.c_str(), 0644);
	::chmod(tree.path("empty").c_str(), 0555);
	::chmod(tree.path("kept").c_str(), 0555);
	if (::geteuid() != 0) {
		// Its owner could write the file: only the directory is read-only here.
		::chmod(kept.c_str(), 0444);
	}
	const int result = runUnprivileged([&] {
		int failures = 0;
		for (const std::string &file : {tree.path("empty/scan-cache.sqlite"), kept}) {
			std::string warning;
			failures += expectInChild(!openStore(file, warning), "no store on a read-only place");
			failures += expectInChild(contains(warning, "the result cache '" + file + "' cannot be written ("),
			                          warning.c_str());
			failures += expectInChild(contains(warning, "; scanning without the cache"), warning.c_str());
		}
		failures += expectInChild(!exists(tree.path("empty/scan-cache.sqlite")), "nothing made");
		return failures;
	});
	::chmod(tree.path("empty").c_str(), 0755);
	::chmod(tree.path("kept").c_str(), 0755);
	// The modes are put back before this check, because GTEST_SKIP leaves the test at once.
	if (result == kCannotDropPrivileges)
		GTEST_SKIP() << "the privileges of user 65534 could not be taken";
	EXPECT_EQ(result, 0);
	EXPECT_EQ(integrity(kept), "ok");
}

// A full disk, as a file-size limit makes it: at the open, nothing is left
// behind; met while writing, one warning and the rest of the run uncached.
TEST(ResultStoreFaultTest, AFullDiskLeavesTheScanUncached) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string fresh = tree.path("fresh/scan-cache.sqlite");
	const std::string kept = tree.path("kept/scan-cache.sqlite");
	keepAll(kept, {"/c/sky"});
	// The size limit and the ignored signal belong to the process, so a child takes them and the
	// other tests are spared. SIGXFSZ would end the process at the first write past the limit;
	// ignored, it lets that write fail with an error the store can report.
	const int result = inChild([&] {
		::signal(SIGXFSZ, SIG_IGN);
		// Assertions failing in a child would not reach the parent's results, so the checks are
		// added up and the sum becomes the exit status.
		int failures = 0;
		// Only the soft limit is 0. The hard one stays unlimited, which lets the same process
		// raise the soft limit again below.
		rlimit none{0, RLIM_INFINITY};
		::setrlimit(RLIMIT_FSIZE, &none);
		std::string warning;
		failures += expectInChild(!openStore(fresh, warning), "no store on a full disk");
		failures += expectInChild(contains(warning, "the result cache '" + fresh + "' cannot be written ("), warning.c_str());
		failures += expectInChild(!exists(fresh), "nothing left");

		// 128 << 10 is 131072 bytes: room to open the small kept file, but far too little for 2000
		// results of 1000 bytes, so the failure comes in the middle of the keeping.
		rlimit little{128 << 10, RLIM_INFINITY};
		::setrlimit(RLIMIT_FSIZE, &little);
		std::unique_ptr<ResultStore> store = openStore(kept, warning);
		failures += expectInChild(store != nullptr, warning.c_str());
		if (!store)
			return failures;
		for (const std::string &location : numberedLocations("/c/d", 2000))
			store->keep(location, false, resultFor(location, 1000));
		// The loop went on keeping after the write had failed, and that must not have added a
		// warning per result or per batch.
		std::vector<std::string> warnings = store->takeWarnings();
		failures += expectInChild(warnings.size() == 1, "one warning");
		if (warnings.size() == 1)
			failures += expectInChild(contains(warnings[0], "the result cache '" + kept + "' cannot be written (") &&
			                              contains(warnings[0], "; the rest of this scan runs without it"),
			                          warnings[0].c_str());
		KeptResult found;
		// The row is in the file, as the end of the test shows. It is not found here because a
		// failed write ends lookups too.
		failures += expectInChild(!store->find("/c/sky", false, found), "uncached after the failure");
		store->finish(RunFigures{});
		failures += expectInChild(store->takeWarnings().empty(), "said once");
		return failures;
	});
	EXPECT_EQ(result, 0);
	EXPECT_EQ(integrity(kept), "ok");
	std::unique_ptr<ResultStore> store = openQuietly(kept);
	ASSERT_TRUE(store);
	EXPECT_TRUE(foundWhole(*store, "/c/sky"));
}

TEST(ResultStoreFaultTest, ANetworkFileSystemLeavesTheScanUncached) {
	struct Case {
		uint64_t type;
		const char *name;
	};
	const Case cases[] = {{0x6969, "nfs"}, {0x517B, "smb"}, {0xFF534D42, "cifs"}, {0xFE534D42, "smb2"}};
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("share/scan-cache.sqlite");
	for (const Case &c : cases) {
		// Replaces the question to the system by a fixed answer for any path, so no network mount
		// is needed. Returning true says that the type is known.
		Scan::setFileSystemProbe([&](const std::string &, uint64_t &type) {
			type = c.type;
			return true;
		});
		std::string warning;
		EXPECT_FALSE(openStore(file, warning)) << c.name;
		EXPECT_EQ(warning, "the result cache '" + file + "' is on a network file system (" + c.name +
		                       "), where SQLite's locking is not safe; scanning without the cache");
		// The refusal has to come before anything is created on the share.
		EXPECT_FALSE(exists(file)) << c.name;
	}
	// The last probe refers to the loop's variable, which no longer exists, and later tests in
	// this process must not be told that they are on a network.
	Scan::setFileSystemProbe(nullptr);
}

TEST(ResultStoreFaultTest, AFileOfAnotherSchemaIsRebuiltSilently) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("scan-cache.sqlite");
	keepAll(file, {"/c/sky"});
	// The altered version makes a valid cache file look like one of another schema, and the
	// additional table stands for remains that the rebuild has to cope with.
	executeSql(file, "UPDATE meta SET value = 0 WHERE name = 'schema'; CREATE TABLE older(x)");
	{
		std::unique_ptr<ResultStore> store = openQuietly(file);
		ASSERT_TRUE(store);
		EXPECT_FALSE(foundWhole(*store, "/c/sky"));
		store->keep("/c/toon", false, resultFor("/c/toon"));
		store->finish(RunFigures{1, 0, 1});
	}
	std::unique_ptr<ResultStore> store = openQuietly(file);
	ASSERT_TRUE(store);
	EXPECT_TRUE(foundWhole(*store, "/c/toon"));

	// An empty file, as a crash before its first write leaves it.
	tree.file("empty.sqlite");
	// A file of no bytes is a valid empty database to SQLite. It must be taken as a new cache,
	// without a warning and without being called damaged or another program's.
	EXPECT_TRUE(openQuietly(tree.path("empty.sqlite")));
}

TEST(ResultStoreFaultTest, AnotherProgramsDatabaseIsLeftAlone) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("notes.sqlite");
	// A sound database that lacks the cache's tables. It is neither damaged nor outdated, so
	// setting it aside or rebuilding it would destroy someone's data.
	executeSql(file, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine')");
	std::string warning;
	EXPECT_FALSE(openStore(file, warning));
	EXPECT_EQ(warning, "the result cache '" + file + "' is another program's database; scanning without the cache");
	sqlite3 *db = nullptr;
	ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
	// The statement fails if the table has been dropped or the file replaced.
	EXPECT_EQ(sqlite3_exec(db, "SELECT text FROM notes", nullptr, nullptr, nullptr), SQLITE_OK);
	sqlite3_close(db);
}

// Another process holds the write lock past the busy timeout: the batch is
// dropped, said once, and the run goes on with the cache.
TEST(ResultStoreFaultTest, ABusyFileDropsABatchWithOneWarning) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("scan-cache.sqlite");
	keepAll(file, {"/c/sky"});
	std::unique_ptr<ResultStore> store = openQuietly(file);
	ASSERT_TRUE(store);

	// A second connection in this process is enough to play the other one, since SQLite's locks
	// also hold between connections. BEGIN IMMEDIATE takes the write lock at once, without writing
	// anything.
	sqlite3 *holder = nullptr;
	ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
	ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
	// Exactly one batch, so the last keep sets off the write while the lock is held. With one
	// result fewer, all would wait until finish, after the lock is gone.
	const std::vector<std::string> dropped = numberedLocations("/c/dropped", Scan::kResultBatch);
	for (const std::string &location : dropped)
		store->keep(location, false, resultFor(location));
	sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
	sqlite3_close(holder);

	EXPECT_TRUE(foundWhole(*store, "/c/sky"));
	store->keep("/c/later", false, resultFor("/c/later"));
	// The dropped batch, /c/sky and /c/later were examined, hence the 2, and /c/sky alone came
	// from the cache.
	store->finish(RunFigures{Scan::kResultBatch + 2, 1, 1});
	const std::vector<std::string> warnings = store->takeWarnings();
	ASSERT_EQ(warnings.size(), 1u);
	EXPECT_EQ(warnings[0], "the result cache '" + file + "' is busy; some results were not kept");
	store = openQuietly(file);
	ASSERT_TRUE(store);
	EXPECT_FALSE(foundWhole(*store, "/c/dropped0"));
	EXPECT_TRUE(foundWhole(*store, "/c/later"));
}

// Four processes keep and look up results in one file at once.
TEST(ResultStoreFaultTest, FourProcessesShareOneFile) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("scan-cache.sqlite");
	const int kProcesses = 4;
	const size_t kEach = 1500;
	std::vector<pid_t> children;
	std::fflush(nullptr);
	// The children fork before any store is open on this file, and each opens its own: an SQLite
	// connection must not be carried across a fork.
	for (int process = 0; process < kProcesses; ++process) {
		const pid_t child = ::fork();
		if (child == 0) {
			int failures = 0;
			std::string warning;
			std::unique_ptr<ResultStore> store = openStore(file, warning);
			failures += expectInChild(store != nullptr && warning.empty(), warning.c_str());
			if (!store)
				::_exit(1);
			for (size_t i = 0; i < kEach; ++i) {
				const std::string location = "/p" + std::to_string(process) + "/d" + std::to_string(i);
				store->keep(location, false, resultFor(location, 800));
				// Whatever another process wrote is whole.
				const std::string theirs = "/p" + std::to_string((process + 1) % kProcesses) + "/d" + std::to_string(i);
				KeptResult found;
				// A miss is no failure, as the neighbour may be behind or still have the result
				// queued. The neighbour of process 3 is process 0, by (3 + 1) % 4.
				if (store->find(theirs, false, found))
					failures += expectInChild(sameResult(found, resultFor(theirs, 800)), theirs.c_str());
			}
			store->finish(RunFigures{kEach, 0, 1});
			// Any warning counts as a failure, also that of a busy file, because waiting for the
			// lock has to be enough for four writers.
			for (const std::string &line : store->takeWarnings())
				failures += expectInChild(false, line.c_str());
			// _exit runs no destructors, so the store is closed explicitly first.
			store.reset();
			::_exit(failures > 0 ? 1 : 0);
		}
		children.push_back(child);
	}
	for (pid_t child : children) {
		int status = 0;
		ASSERT_EQ(::waitpid(child, &status, 0), child);
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
	}
	EXPECT_EQ(integrity(file), "ok");
	std::unique_ptr<ResultStore> store = openQuietly(file);
	ASSERT_TRUE(store);
	for (int process = 0; process < kProcesses; ++process) {
		for (size_t i = 0; i < kEach; ++i) {
			const std::string location = "/p" + std::to_string(process) + "/d" + std::to_string(i);
			// All 4 * 1500 = 6000 results have to be there, which shows that no process lost a
			// batch or overwrote another's rows.
			ASSERT_TRUE(foundWhole(*store, location)) << location;
		}
	}
}

bool fullSweep() {
	const char *sweep = std::getenv("TARVEX_FAULT_SWEEP");
	return sweep && std::string(sweep) == "full";
}

uint64_t faultSeed() {
	const char *fixed = std::getenv("TARVEX_FAULT_SEED");
	// An unset or empty variable means a random seed. Text without a leading number gives 0, as
	// strtoull does.
	const uint64_t seed = fixed && *fixed ? std::strtoull(fixed, nullptr, 10) : std::random_device()();
	std::cout << "TARVEX_FAULT_SEED=" << seed << std::endl;
	return seed;
}

// A writer that keeps results, finishes runs and evicts past a small limit
// without end, killed at random moments: each time the file is whole and
// every result in it is whole.
TEST(ResultStoreFaultTest, AWriterKilledAtAnyMomentLeavesWholeRows) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("scan-cache.sqlite");
	std::mt19937_64 random(faultSeed());
	const int rounds = fullSweep() ? 500 : 50;
	const size_t kLocations = 3000;
	const std::vector<std::string> locations = numberedLocations("/c/d", kLocations);
	// The file is kept from round to round, so each new writer starts from what the killed one
	// left.
	for (int round = 0; round < rounds; ++round) {
		// Drawn in the parent before the fork: the seed then settles which results a round writes
		// as well as how long it lasts, though not the exact instruction the kill hits.
		const size_t start = random() % kLocations;
		std::fflush(nullptr);
		const pid_t child = ::fork();
		if (child == 0) {
			for (size_t run = 0;; ++run) {
				std::string warning;
				// 256 << 10 is 262144 bytes. Two runs keep at least 600 * 700 = 420000 bytes of
				// dependencies, so evictions are soon among the moments a kill can hit.
				std::unique_ptr<ResultStore> store = openStore(file, warning, 256 << 10);
				if (!store)
					::_exit(1);
				for (size_t i = 0; i < 300; ++i) {
					// Each run moves on by 300 and wraps around: with start 2900, i = 150 in the
					// first run gives 3050 % 3000 = 50. The lengths follow start and i but not the
					// run, so a location gets different lengths in different rounds.
					const std::string &location = locations[(start + run * 300 + i) % kLocations];
					store->keep(location, false, resultFor(location, 700 + (start + i) % 900));
				}
				store->finish(RunFigures{300, 0, 1});
			}
		}
		ASSERT_GT(child, 0);
		std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
		::kill(child, SIGKILL);
		int status = 0;
		ASSERT_EQ(::waitpid(child, &status, 0), child);
		// The writer has no end of its own except failing to open the store, so anything but death
		// by the signal is an error.
		ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended by itself";

		// Checked before the store opens the file, so nothing the store might repair or set aside
		// can hide damage. The check opens it read-write, which lets SQLite first recover what the
		// killed writer left unfinished.
		ASSERT_EQ(integrity(file), "ok") << "round " << round;
		std::string warning;
		std::unique_ptr<ResultStore> store = openStore(file, warning, 256 << 10);
		ASSERT_TRUE(store) << "round " << round << ": " << warning;
		ASSERT_EQ(warning, "") << "round " << round;
		for (const std::string &location : locations) {
			KeptResult found;
			// Missing results are expected, since they may have been evicted or still queued at
			// the kill. What is found, however, must be whole.
			if (store->find(location, false, found)) {
				ASSERT_TRUE(sameResult(found, resultFor(location, found.dependencies.size())))
					<< "round " << round << ": " << location;
			}
		}
	}
}

TEST(ResultStoreCommandsTest, TheFileIsDescribedClearedAndPruned) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string file = tree.path("scan-cache.sqlite");
	Scan::CacheFacts facts;
	std::string error;
	// Starts at a number that no command here should give, to show that clearCache sets it to 0
	// when there is no file.
	uint64_t dropped = 7;
	ASSERT_TRUE(Scan::describeCache(file, facts, error)) << error;
	EXPECT_FALSE(facts.exists);
	EXPECT_TRUE(Scan::clearCache(file, dropped, error)) << error;
	EXPECT_EQ(dropped, 0u);
	EXPECT_TRUE(Scan::pruneCache(file, dropped, error)) << error;
	// Describing, clearing and pruning a missing file all succeed, and none of them creates it.
	EXPECT_FALSE(exists(file));

	tree.dir("here");
	tree.file("sky.zip", "an archive");
	// A location inside an archive stays as long as the archive's file exists. This sky.zip holds
	// plain text, so pruning cannot be looking inside it for "sky".
	const std::vector<std::string> stay = {tree.path("here"), tree.path("sky.zip//"), tree.path("sky.zip//sky")};
	// The second shows that an existing parent does not save a directory that is gone, the third
	// that a missing archive takes its contents along.
	const std::vector<std::string> gone = {tree.path("gone"), tree.path("here/gone"), tree.path("moon.zip//moon")};
	{
		std::unique_ptr<ResultStore> store = openQuietly(file);
		ASSERT_TRUE(store);
		for (const std::vector<std::string> *locations : {&stay, &gone}) {
			for (const std::string &location : *locations) {
				store->keep(location, false, resultFor(location));
				store->keep(location, true, resultFor(location));
			}
		}
		store->finish(RunFigures{12, 5, 1'700'000'000'123'456'789});
	}
	ASSERT_TRUE(Scan::describeCache(file, facts, error)) << error;
	EXPECT_TRUE(facts.exists);
	EXPECT_EQ(facts.file, file);
	EXPECT_EQ(facts.bytes, sizeOf(file));
	// Six locations, each kept unnamed and named, are twelve entries.
	EXPECT_EQ(facts.entries, 12u);
	EXPECT_EQ(facts.problem, "");
	EXPECT_TRUE(facts.hasLastRun);
	EXPECT_EQ(facts.lastRun.examined, 12u);
	EXPECT_EQ(facts.lastRun.fromCache, 5u);
	EXPECT_EQ(facts.lastRun.finishedAtNs, 1'700'000'000'123'456'789);

	ASSERT_TRUE(Scan::pruneCache(file, dropped, error)) << error;
	// Three missing locations with two entries each.
	EXPECT_EQ(dropped, 6u);
	{
		std::unique_ptr<ResultStore> store = openQuietly(file);
		ASSERT_TRUE(store);
		for (const std::string &location : stay)
			EXPECT_TRUE(foundWhole(*store, location)) << location;
		for (const std::string &location : gone)
			EXPECT_FALSE(foundWhole(*store, location)) << location;
	}

	ASSERT_TRUE(Scan::clearCache(file, dropped, error)) << error;
	EXPECT_EQ(dropped, 6u);
	ASSERT_TRUE(Scan::describeCache(file, facts, error)) << error;
	EXPECT_TRUE(facts.exists);
	EXPECT_EQ(facts.entries, 0u);
	// Clearing drops the results but keeps the file and the figures of the last run.
	EXPECT_EQ(facts.lastRun.examined, 12u);
	EXPECT_EQ(integrity(file), "ok");
}

TEST(ResultStoreCommandsTest, AFileThatHoldsNoUsableResultsIsToldAndNotChanged) {
	struct Case {
		const char *name;
		std::function<void(const TempTree &tree, const std::string &file)> make;
		const char *problem;
		// Whether clearCache is expected to succeed: it may empty a cache of another schema, but
		// has to refuse a file it cannot recognise as a cache.
		bool clears;
	};
	const Case cases[] = {
		{"damaged", [](const TempTree &tree, const std::string &) { tree.file("scan-cache.sqlite", std::string(9000, 'x')); },
		 "damaged (", false},
		{"another program's",
		 [](const TempTree &, const std::string &file) { executeSql(file, "CREATE TABLE notes(text)"); },
		 "another program's database", false},
		{"another schema",
		 [](const TempTree &, const std::string &file) {
			 keepAll(file, {"/c/sky"});
			 executeSql(file, "UPDATE meta SET value = 0 WHERE name = 'schema'");
		 },
		 "of another schema version", true},
	};
	for (const Case &c : cases) {
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		const std::string file = tree.path("scan-cache.sqlite");
		c.make(tree, file);
		const std::string before = contentsOf(file);
		Scan::CacheFacts facts;
		std::string error;
		// A file without usable results is not an error of describeCache. It returns true, and
		// facts.problem tells what is the matter.
		ASSERT_TRUE(Scan::describeCache(file, facts, error)) << c.name << ": " << error;
		EXPECT_TRUE(facts.exists) << c.name;
		// rfind from position 0 tests for a beginning, so the detail after "damaged (" is left
		// open.
		EXPECT_EQ(facts.problem.rfind(c.problem, 0), 0u) << c.name << ": " << facts.problem;
		EXPECT_EQ(facts.entries, 0u) << c.name;
		EXPECT_TRUE(contentsOf(file) == before) << c.name << ": changed by describeCache";

		uint64_t dropped = 0;
		EXPECT_EQ(Scan::clearCache(file, dropped, error), c.clears) << c.name << ": " << error;
		if (!c.clears) {
			EXPECT_TRUE(contains(error, "'" + file + "'")) << c.name << ": " << error;
			// A refusal has to leave every byte as it was, so the file is compared with its
			// contents from before either command.
			EXPECT_TRUE(contentsOf(file) == before) << c.name << ": changed by describeCache";
		}
	}
}

} // namespace
