// `tarvex-detect cache`, as a user runs it: the file in the user's cache
// home or the one --cache names, shown, cleared and pruned, with a cache
// file the store itself wrote.
#include "scan/result-store.h"
#include "tools/detect_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using DetectRunner::Launch;
using DetectRunner::Outcome;
using DetectRunner::TempDir;
using Json = nlohmann::ordered_json;

// 2027-01-01T02:03:04Z, and some nanoseconds the listing leaves out.
const int64_t kFinished = int64_t(1798768984) * 1'000'000'000 + 123'456'789;

// Each test gets two scratch directories of its own. One becomes the program's cache home through
// XDG_CACHE_HOME, the other holds game directories and the files named with --cache, so a named
// file lies apart from the default one. Tests first lay down a cache with keep(), then look at it
// through run().
struct Fixture {
	TempDir cacheHome;
	TempDir games;

	// Has to match the path the program derives from XDG_CACHE_HOME, because the tests compare it
	// with the printed one letter for letter.
	std::string defaultFile() const { return cacheHome.path() + "/tarvex/scan-cache.sqlite"; }

	Outcome run(std::vector<std::string> args) const {
		Launch launch;
		launch.args = std::move(args);
		launch.withPlugin = false;
		launch.environment = {"XDG_CACHE_HOME=" + cacheHome.path()};
		return DetectRunner::runDetect(launch);
	}

	// A cache that kept each location, named and not, in a run that took
	// `fromCache` of `examined` from it.
	void keep(const std::string &file, const std::vector<std::string> &locations) const {
		std::string warning;
		std::unique_ptr<Scan::ResultStore> store = Scan::ResultStore::open(file, "a run", Scan::kDefaultCacheLimit, warning);
		// A failed ASSERT returns from this helper only, and the calling test goes on. It also
		// needs the helper to return void.
		ASSERT_TRUE(store) << warning;
		for (const std::string &location : locations) {
			// Each location is kept twice, once per value of `named`, so two locations come back
			// as "Entries: 4". Counts in the tests are twice the number of locations.
			for (bool named : {false, true})
				store->keep(location, named, Scan::KeptResult{"report", "", "dependencies", "digests", 1});
		}
		// 40 directories examined and 30 of them taken from the cache, the figures the listing
		// must repeat. The store is destroyed when the helper returns, before a test measures the
		// file or starts the program on it.
		store->finish(Scan::RunFigures{40, 30, kFinished});
	}
};

TEST(CliCache, ShowsTheFileInTheUsersCacheHome) {
	Fixture fixture;
	// Has to run before keep(), while there is no file yet. A missing cache is a normal answer
	// with status 0.
	const Outcome missing = fixture.run({"cache"});
	EXPECT_EQ(missing.status, 0) << missing.err;
	EXPECT_EQ(missing.out, "Result cache: " + fixture.defaultFile() +
	                           "\nNo such file yet: the first scan that uses the cache makes it.\n");
	// Checks the directory rather than the file: merely showing the cache must not even create its
	// parent.
	EXPECT_FALSE(std::filesystem::exists(fixture.cacheHome.path() + "/tarvex"));

	fixture.keep(fixture.defaultFile(), {"/c/sky", "/c/toon"});
	// Measured from the file instead of written down, since the size is the database's affair. The
	// JSON check below uses the same number, so showing the cache must not change the file's size
	// either.
	const std::string size = std::to_string(std::filesystem::file_size(fixture.defaultFile()));
	const Outcome shown = fixture.run({"cache"});
	EXPECT_EQ(shown.status, 0) << shown.err;
	EXPECT_EQ(shown.out, "Result cache: " + fixture.defaultFile() + "\nSize: " + size +
	                         " bytes\nEntries: 4\nLast run: 2027-01-01T02:03:04Z, 40 directories, 30 of them from the "
	                         "cache\n");
	EXPECT_EQ(shown.err, "");

	const Outcome json = fixture.run({"--json", "cache"});
	EXPECT_EQ(json.status, 0) << json.err;
	// Both sides are parsed, so spacing does not matter, but an ordered_json object compares its
	// keys in order, so their order is checked too.
	EXPECT_EQ(Json::parse(json.out), Json::parse(R"({"file": ")" + fixture.defaultFile() + R"(", "exists": true, "bytes": )" +
	                                             size + R"(, "entries": 4, "problem": null,
	          "lastRun": {"examined": 40, "fromCache": 30, "finished": "2027-01-01T02:03:04Z"}})"));
	// --json follows the command here and precedes it above; both places must work.
	const Outcome jsonMissing = fixture.run({"cache", "--json", "--cache", fixture.games.path() + "/none.sqlite"});
	EXPECT_EQ(Json::parse(jsonMissing.out)["exists"], false);
	EXPECT_EQ(Json::parse(jsonMissing.out)["lastRun"], nullptr);
}

TEST(CliCache, ClearAndPruneSayHowManyResultsTheyDropped) {
	Fixture fixture;
	const std::string file = fixture.games.path() + "/mine.sqlite";
	fixture.games.file("here/sky.dnr");
	// Three locations make six entries. "here" exists because a file was written below it; "gone"
	// and the directory inside "gone.zip" do not, so prune drops 2 * 2 = 4 and leaves 2.
	fixture.keep(file, {fixture.games.path() + "/here", fixture.games.path() + "/gone", fixture.games.path() + "/gone.zip//sky"});

	const Outcome pruned = fixture.run({"cache", "prune", "--cache", file});
	EXPECT_EQ(pruned.status, 0) << pruned.err;
	EXPECT_EQ(pruned.out, "Result cache: " + file + "\nDropped 4 results of directories that no longer exist.\n");
	const Outcome cleared = fixture.run({"--json", "cache", "clear", "--cache", file});
	EXPECT_EQ(cleared.status, 0) << cleared.err;
	// The two results dropped here are those of "here", which shows that prune had kept them.
	EXPECT_EQ(Json::parse(cleared.out), (Json{{"file", file}, {"dropped", 2}}));
	// Clearing empties the cache but leaves its file in place, so the next call can still open it
	// and count 0 entries.
	EXPECT_TRUE(std::filesystem::exists(file));
	const Outcome shown = fixture.run({"--json", "cache", "--cache", file});
	EXPECT_EQ(Json::parse(shown.out)["entries"], 0);

	// Nothing to do without a file, and none is made.
	for (const char *action : {"clear", "prune"}) {
		const Outcome none = fixture.run({"cache", action});
		EXPECT_EQ(none.status, 0) << action << ": " << none.err;
		// Just the count is matched, because one check serves both actions.
		EXPECT_NE(none.out.find("Dropped 0 "), std::string::npos) << action << ": " << none.out;
		EXPECT_FALSE(std::filesystem::exists(fixture.defaultFile())) << action;
	}
}

TEST(CliCache, AFileThatCannotBeUsedIsToldAndNeverChanged) {
	Fixture fixture;
	// 9000 letters hold no SQLite header, hence "file is not a database" in the messages below.
	const std::string file = fixture.games.file("damaged.sqlite", std::string(9000, 'x'));
	const Outcome shown = fixture.run({"cache", "--cache", file});
	// Showing a damaged cache is a report and ends with 0, whereas clear and prune cannot do their
	// work on it and end with 4.
	EXPECT_EQ(shown.status, 0) << shown.err;
	EXPECT_EQ(shown.out, "Result cache: " + file +
	                         "\nSize: 9000 bytes\nUnusable: damaged (file is not a database); the next scan sets it "
	                         "aside and makes a new one.\n");
	for (const char *action : {"clear", "prune"}) {
		const Outcome refused = fixture.run({"cache", action, "--cache", file});
		EXPECT_EQ(refused.status, 4) << action;
		EXPECT_EQ(refused.out, "") << action;
		EXPECT_EQ(refused.err, std::string("tarvex-detect: cache ") + action + ": the result cache '" + file +
		                           "' is damaged (file is not a database); the next scan sets it aside, or remove it\n");
	}
	// Compared after all three commands have run, so it covers showing, clearing and pruning
	// alike.
	EXPECT_EQ(DetectRunner::slurp(file), std::string(9000, 'x'));

	// A plain file used as a directory makes the lookup fail with "Not a directory". Unlike a
	// missing file, this is an error even for showing the cache.
	const std::string below = fixture.games.file("plain") + "/scan-cache.sqlite";
	const Outcome unreadable = fixture.run({"cache", "--cache", below});
	EXPECT_EQ(unreadable.status, 4);
	EXPECT_EQ(unreadable.err, "tarvex-detect: cache: the result cache '" + below + "' cannot be read: Not a directory\n");
}

TEST(CliCache, ABadActionOrFileIsAUsageError) {
	Fixture fixture;
	struct Case {
		std::vector<std::string> args;
		const char *message;
	};
	const Case cases[] = {
		{{"cache", "empty"}, "tarvex-detect: ACTION: must be clear or prune, or left out\n"},
		{{"cache", "--cache", ""}, "tarvex-detect: --cache: an empty path names no file\n"},
		{{"cache", "clear", "prune"}, "tarvex-detect: "},
	};
	for (const Case &c : cases) {
		const Outcome refused = fixture.run(c.args);
		EXPECT_EQ(refused.status, 64) << c.args.back();
		// rfind with position 0 matches at the very start only, so the message must open standard
		// error. For the surplus action the expected text is no more than the program's name.
		EXPECT_EQ(refused.err.rfind(c.message, 0), 0u) << refused.err;
		EXPECT_NE(refused.err.find("Run 'tarvex-detect cache --help' for usage."), std::string::npos) << refused.err;
	}

	Launch homeless;
	homeless.args = {"cache"};
	homeless.withPlugin = false;
	// Both variables are set but relative, and must count as naming no home. The launch is built
	// by hand because Fixture::run() always passes an absolute cache home.
	homeless.environment = {"XDG_CACHE_HOME=relative", "HOME=relative"};
	const Outcome noHome = DetectRunner::runDetect(homeless);
	EXPECT_EQ(noHome.status, 64);
	EXPECT_EQ(noHome.err, "tarvex-detect: cache: neither XDG_CACHE_HOME nor HOME names an absolute directory; give "
	                      "--cache FILE\n");
}

} // namespace
