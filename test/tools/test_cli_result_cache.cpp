// The result cache through the built program: a rescan prints what an
// uncached scan prints, in every form and with every number of workers, and
// says how much came from the cache; what changed is examined again, and
// only that; a cache made under other options is not used; a broken or
// unusable cache costs one warning and nothing else.
#include "detect_runner.h"

#include "common/temp_tree.h"
#include "plugin/fault-module.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using DetectRunner::Launch;
using DetectRunner::Outcome;
using DetectRunner::runDetect;

// The samples, copied into a scratch tree, old enough that none of their
// files is racily clean when the first scan keeps them.
class CachedSamples : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		collection = tree.path("samples");
		std::filesystem::copy(std::string(TARVEX_SOURCE_DIR) + "/samples", collection, std::filesystem::copy_options::recursive);
		cache = tree.path("cache/results.sqlite");
		waitPastTheGranularity();
	}

	static void waitPastTheGranularity() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

	Outcome scan(std::vector<std::string> options, bool cached = true) {
		std::vector<std::string> args{"scan", "--recursive", "--quiet"};
		args.insert(args.end(), options.begin(), options.end());
		if (cached) {
			args.push_back("--cache");
			args.push_back(cache);
		} else {
			args.push_back("--no-cache");
		}
		args.push_back(collection);
		return run(args);
	}

	// The program as the user runs it: the cache on unless asked otherwise.
	static Outcome run(std::vector<std::string> args, std::vector<std::string> environment = {}) {
		Launch launch;
		launch.args = std::move(args);
		launch.cached = true;
		launch.environment = std::move(environment);
		return runDetect(launch);
	}

	// The count of "(N from the cache)" in the summary, 0 when it says none.
	static size_t fromCache(const Outcome &outcome) { return DetectRunner::scanSummaryOf(outcome.err).fromCache; }

	// What the cache file says of the run that used it last: directories
	// asked about, and those of them that came from the cache.
	std::pair<uint64_t, uint64_t> lastRun() const {
		const Outcome shown = runDetect({"--json", "cache", "--cache", cache}, false);
		const nlohmann::json facts = nlohmann::json::parse(shown.out, nullptr, false);
		if (!facts.is_object() || !facts["lastRun"].is_object())
			return {0, 0};
		return {facts["lastRun"]["examined"].get<uint64_t>(), facts["lastRun"]["fromCache"].get<uint64_t>()};
	}

	static size_t examined(const Outcome &outcome) { return DetectRunner::scanSummaryOf(outcome.err).directories; }

	TempTree tree;
	std::string collection;
	std::string cache;
};

TEST_F(CachedSamples, ARescanPrintsWhatAnUncachedScanPrintsInEveryFormAndWithEveryNumberOfWorkers) {
	struct Form {
		const char *name;
		std::vector<std::string> options;
	};
	const Form forms[] = {{"text", {}}, {"json", {"--json"}}, {"ndjson", {"--ndjson"}}};
	for (const Form &form : forms) {
		for (const char *jobs : {"0", "1", "4"}) {
			std::vector<std::string> options = form.options;
			options.insert(options.end(), {"-j", jobs});
			const Outcome uncached = scan(options, false);
			ASSERT_EQ(0, uncached.status) << uncached.err;
			const Outcome first = scan(options);
			const Outcome again = scan(options);
			EXPECT_EQ(uncached.out, first.out) << form.name << " -j " << jobs;
			EXPECT_EQ(uncached.out, again.out) << form.name << " -j " << jobs;
			EXPECT_EQ(uncached.status, again.status);
			const auto [asked, reused] = lastRun();
			EXPECT_GT(asked, 10u);
			EXPECT_EQ(asked, reused) << form.name << " -j " << jobs;
			if (form.options.empty()) {
				EXPECT_EQ(asked, fromCache(again)) << again.err;
			}
		}
	}
}

TEST_F(CachedSamples, OnlyTheDirectoryWhereAFileChangedIsExaminedAgain) {
	ASSERT_EQ(0, scan({"-j", "0"}).status);
	const Outcome warm = scan({"-j", "0"});
	ASSERT_EQ(examined(warm), fromCache(warm));
	// A file the AGI module reads (it only lists words.tok), changed size for
	// size with its modification time put back: only the change time tells.
	const std::string changed = collection + "/agi-fanmade/logdir";
	char byte = 0x70;
	for (const char *jobs : {"0", "3"}) {
		struct stat before;
		ASSERT_EQ(0, ::stat(changed.c_str(), &before));
		{
			std::fstream file(changed, std::ios::in | std::ios::out | std::ios::binary);
			file.seekp(0);
			file.put(byte++);
		}
		const struct timespec times[2] = {before.st_atim, before.st_mtim};
		ASSERT_EQ(0, ::utimensat(AT_FDCWD, changed.c_str(), times, 0));
		waitPastTheGranularity();
		const Outcome rescan = scan({"-j", jobs, "--ndjson"});
		const auto [asked, reused] = lastRun();
		EXPECT_EQ(scan({"-j", jobs, "--ndjson"}, false).out, rescan.out);
		EXPECT_EQ(asked - 1, reused) << "-j " << jobs;
	}
}

TEST_F(CachedSamples, AResultKeptUnderOtherOptionsIsNotUsed) {
	ASSERT_EQ(0, scan({}).status);
	const std::vector<std::vector<std::string>> others = {
		{"--engine", "scumm"},
		{"--no-archives"},
		{"--archive-depth", "2"},
	};
	for (const std::vector<std::string> &options : others) {
		const Outcome other = scan(options);
		EXPECT_EQ(0u, fromCache(other)) << options.front();
		EXPECT_EQ(scan(options, false).out, other.out) << options.front();
	}
	// A rows file, then the same file with other text.
	tree.file("rows.json", "[]");
	const std::string rows = tree.path("rows.json");
	EXPECT_EQ(0u, fromCache(scan({"--rows", rows})));
	EXPECT_EQ(examined(scan({"--rows", rows})), fromCache(scan({"--rows", rows})));
	tree.file("rows.json", "[ ]");
	EXPECT_EQ(0u, fromCache(scan({"--rows", rows})));
	// A settings file whose target is active.
	tree.file("tarvex.ini", "[tarvex]\n\n[keyed]\nlanguage=de\n");
	const std::string settings = tree.path("tarvex.ini");
	const Outcome targeted = run({"--config", settings, "--target", "keyed", "scan", "-r", "-q", "--cache", cache, collection});
	EXPECT_EQ(0u, fromCache(targeted)) << targeted.err;
}

TEST_F(CachedSamples, NoCacheNeitherReadsNorWritesOne) {
	const Outcome uncached = scan({}, false);
	EXPECT_FALSE(std::filesystem::exists(cache));
	EXPECT_EQ(std::string::npos, uncached.err.find("from the cache"));
}

TEST_F(CachedSamples, TheDefaultPlaceIsTheUsersCacheHome) {
	const std::string home = tree.path("home");
	const std::vector<std::string> args = {"scan", "-r", "-q", collection};
	ASSERT_EQ(0, run(args, {"XDG_CACHE_HOME=" + home}).status);
	EXPECT_TRUE(std::filesystem::exists(home + "/tarvex/scan-cache.sqlite"));
	const Outcome again = run(args, {"XDG_CACHE_HOME=" + home});
	EXPECT_EQ(examined(again), fromCache(again));
}

std::string integrityOf(const std::string &file) {
	sqlite3 *db = nullptr;
	std::string answer = "cannot open";
	if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
		sqlite3_stmt *check = nullptr;
		if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW)
			answer = reinterpret_cast<const char *>(sqlite3_column_text(check, 0));
		sqlite3_finalize(check);
	}
	sqlite3_close(db);
	return answer;
}

TEST_F(CachedSamples, ACorruptCacheIsSetAsideWithOneWarningAndTheOutputIsUnchanged) {
	const Outcome uncached = scan({}, false);
	ASSERT_EQ(0, scan({}).status);
	std::filesystem::resize_file(cache, std::filesystem::file_size(cache) / 2);
	{
		std::fstream file(cache, std::ios::in | std::ios::out | std::ios::binary);
		file.seekp(16);
		file << "not a database page size";
	}
	const Outcome broken = scan({});
	EXPECT_EQ(uncached.out, broken.out);
	EXPECT_EQ(1u, DetectRunner::occurrences(broken.err, "warning:")) << broken.err;
	EXPECT_TRUE(std::filesystem::exists(cache + ".corrupt"));
	EXPECT_EQ("ok", integrityOf(cache));
	const Outcome rebuilt = scan({});
	EXPECT_EQ(uncached.out, rebuilt.out);
	EXPECT_EQ(examined(rebuilt), fromCache(rebuilt));
}

TEST_F(CachedSamples, ACachePlaceThatCannotBeUsedCostsOneWarningAndTheScanRunsUncached) {
	const Outcome uncached = scan({}, false);
	// A regular file where the cache's directory should be.
	tree.file("blocked", "a file");
	cache = tree.path("blocked/results.sqlite");
	const Outcome blocked = scan({});
	EXPECT_EQ(uncached.out, blocked.out);
	EXPECT_EQ(uncached.status, blocked.status);
	EXPECT_EQ(1u, DetectRunner::occurrences(blocked.err, "warning:")) << blocked.err;
	EXPECT_NE(std::string::npos, blocked.err.find(cache)) << blocked.err;
}

TEST_F(CachedSamples, ScansAtOnceSharingOneCacheAllFinishWithTheSameOutput) {
	const Outcome uncached = scan({"--ndjson"}, false);
	for (int round = 0; round < 2; ++round) {
		std::vector<std::thread> scans;
		std::vector<Outcome> outcomes(4);
		for (size_t i = 0; i < outcomes.size(); ++i)
			scans.emplace_back([&, i] { outcomes[i] = scan({"--ndjson", "-j", i % 2 ? "2" : "0"}); });
		for (std::thread &running : scans)
			running.join();
		for (const Outcome &outcome : outcomes) {
			EXPECT_EQ(uncached.out, outcome.out);
			EXPECT_EQ(0, outcome.status) << outcome.err;
		}
	}
	EXPECT_EQ("ok", integrityOf(cache));
}

TEST_F(CachedSamples, AScanKilledAtAnyMomentLeavesACacheThatGivesTheUncachedOutput) {
	const Outcome uncached = scan({"--ndjson"}, false);
	std::mt19937 random(20270101);
	const DetectRunner::TempDir capture;
	for (int round = 0; round < 12; ++round) {
		Launch launch;
		launch.cached = true;
		launch.args = {"scan", "-r", "-q", "--ndjson", "-j", round % 2 ? "2" : "0", "--cache", cache, collection};
		const pid_t pid = DetectRunner::spawnDetect(launch, capture.path() + "/out", capture.path() + "/err");
		ASSERT_GT(pid, 0);
		std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150000)(random)));
		::kill(pid, SIGKILL);
		int status = 0;
		::waitpid(pid, &status, 0);
		if (round % 3 == 2) {
			// A file changed between the runs is examined again, whatever was kept.
			std::ofstream(collection + "/touche/extra.txt") << round;
			waitPastTheGranularity();
		}
		const Outcome next = scan({"--ndjson"});
		EXPECT_EQ(scan({"--ndjson"}, false).out, next.out) << "round " << round;
		EXPECT_EQ("ok", integrityOf(cache));
	}
	(void)uncached;
}

TEST_F(CachedSamples, ADirectoryWhoseExaminationCrashedOrFailedIsNotKept) {
	// The test plugin's module crashes, or raises a fatal error, on a file of these names.
	std::ofstream(collection + "/touche/" + FaultModule::kCrashMarker) << "crash";
	std::ofstream(collection + "/sky/" + FaultModule::kErrorMarker) << "fail";
	waitPastTheGranularity();
	Launch launch;
	launch.cached = true;
	launch.plugin = TARVEX_FAULT_PLUGIN_PATH;
	launch.args = {"scan", "-r", "-q", "-j", "1", "--cache", cache, collection};
	const Outcome first = runDetect(launch);
	ASSERT_EQ(3, first.status) << first.err;
	const Outcome again = runDetect(launch);
	EXPECT_EQ(first.out, again.out);
	EXPECT_EQ(examined(again) - 2, fromCache(again)) << again.err;
}

} // namespace
