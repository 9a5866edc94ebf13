// The scan, tested in-process with hand-made modules.
#include "scan/parallel-scan.h"
#include "scan/scan.h"

#include "common/system.h"
#include "common/temp_tree.h"
#include "common/textconsole.h"
#include "engines/stub_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <signal.h>
#include <sys/resource.h>

namespace {

using Scan::DirectoryReport;
using Scan::ModuleList;
using Scan::ScanReport;

// A module whose answer for a listing is whatever the test makes it do.
class FakeModule : public StubModule {
public:
	// Besides returning games, a behaviour may log, call error(), throw or raise a signal, which
	// is how the tests act out a failing module.
	typedef std::function<DetectedGames(const Common::FSList &)> Behaviour;

	FakeModule(const char *engineId, Behaviour behaviour) : StubModule(engineId), _behaviour(std::move(behaviour)) {}

	DetectedGames detectGames(const Common::FSList &fslist) const override {
		// Counted before the behaviour runs, so that a call which ends in an error or exception
		// still counts.
		++calls;
		return _behaviour(fslist);
	}

	// Mutable because detectGames() is const. The count belongs to this process: calls made in a
	// worker process change the worker's copy.
	mutable int calls = 0;

private:
	Behaviour _behaviour;
};

DetectedGames oneGame(const char *engineId, const char *gameId) {
	DetectedGames games;
	games.push_back(DetectedGame(engineId, gameId, "A game"));
	return games;
}

bool listingHas(const Common::FSList &listing, const char *name) {
	for (const Common::FSNode &node : listing) {
		if (node.getName().equalsIgnoreCase(name))
			return true;
	}
	return false;
}

TEST(ScanListingTest, AModuleErrorEndsOnlyThatModulesAnswer) {
	FakeModule before("before", [](const Common::FSList &) {
		warning("first %s", "warning");
		return oneGame("before", "one");
	});
	FakeModule broken("broken", [](const Common::FSList &) -> DetectedGames {
		// The message ends in a newline, but the report is expected to hold it without one.
		g_system->logMessage(OSystem::LogType::kInfo, "reading the index\n");
		// error() does not return, which is why this lambda has no return statement and needs its
		// return type spelled out.
		error("Invalid sector %d", 7);
	});
	FakeModule after("after", [](const Common::FSList &) { return oneGame("after", "two"); });
	ModuleList modules{&before, &broken, &after};

	// The listing is empty and the path made up, since these modules answer without looking at a
	// listing.
	DirectoryReport report = Scan::scanListing("/games/x", Common::FSList(), modules);

	// The module behind the broken one was still asked, and its game follows that of "before", in
	// module order.
	EXPECT_EQ(1, after.calls);
	ASSERT_EQ(2u, report.games.size());
	EXPECT_EQ("one", report.games[0].gameId);
	EXPECT_EQ("two", report.games[1].gameId);
	// The error is recorded once, as the module's error, not as a warning.
	EXPECT_EQ((std::vector<std::string>{"first warning", "reading the index"}), report.warnings);
	ASSERT_EQ(1u, report.errors.size());
	EXPECT_EQ("broken", report.errors[0].engineId);
	EXPECT_EQ("Invalid sector 7", report.errors[0].message);
}

TEST(ScanListingTest, AnErrorLevelMessageThatDoesNotUnwindStaysAWarning) {
	FakeModule module("logger", [](const Common::FSList &) {
		// The level alone does not make a module error. This module goes on and returns normally,
		// so the text belongs with the warnings and the errors stay empty.
		g_system->logMessage(OSystem::LogType::kError, "disk image truncated");
		return DetectedGames();
	});
	DirectoryReport report = Scan::scanListing("/games/x", Common::FSList(), ModuleList{&module});
	EXPECT_EQ(std::vector<std::string>{"disk image truncated"}, report.warnings);
	EXPECT_TRUE(report.errors.empty());
}

TEST(ScanListingTest, AStandardExceptionBecomesAModuleError) {
	// The message expected below is the scan's own wording; what() of std::bad_alloc differs
	// between standard libraries.
	FakeModule module("thrower", [](const Common::FSList &) -> DetectedGames { throw std::bad_alloc(); });
	DirectoryReport report = Scan::scanListing("/games/x", Common::FSList(), ModuleList{&module});
	ASSERT_EQ(1u, report.errors.size());
	EXPECT_EQ("out of memory", report.errors[0].message);
}

// A module that says the same thing at every call (a fallback the user
// switched off) says it once, as the run's notice, not again in each directory.
TEST(ScanListingTest, WhatPrimingSaidIsNoDirectorysWarning) {
	// The first warning comes at every call, the second only for a listing with entries. Priming
	// is expected to return just the first, so it has to ask the modules with an empty listing.
	FakeModule repeating("repeating", [](const Common::FSList &listing) {
		warning("%s", "fallback switched off");
		if (!listing.empty())
			warning("%s", "about this directory");
		return DetectedGames();
	});
	const ModuleList modules{&repeating};
	EXPECT_EQ(std::vector<std::string>{"fallback switched off"}, Scan::primeModules(modules));
	Common::FSList listing;
	// The node only makes the listing non-empty, which brings out the second warning; the module
	// does not look at the node itself.
	listing.push_back(Common::FSNode("/games/x/file"));
	DirectoryReport report = Scan::scanListing("/games/x", listing, modules);
	EXPECT_EQ(std::vector<std::string>{"about this directory"}, report.warnings);
	// scanListing() is not handed the notices that primeModules() returned, so they are kept
	// between the two calls. Priming with no modules leaves none of this test's modules primed for
	// the tests that follow.
	Scan::primeModules(ModuleList());
}

TEST(ScanListingTest, WarningsAfterTheScanAreNoLongerCollected) {
	FakeModule quiet("quiet", [](const Common::FSList &) { return DetectedGames(); });
	std::vector<std::string> seen;
	{
		// The block ends the report's life before the warning below, so neither a running scan nor
		// its report is left to take it.
		DirectoryReport report = Scan::scanListing("/games/x", Common::FSList(), ModuleList{&quiet});
	}
	Common::setLogObserver([&seen](Common::LogKind, const Common::String &text) { seen.push_back(text.std()); });
	warning("later");
	// The observer holds a reference to the local vector, so it has to be removed before the test
	// returns.
	Common::setLogObserver(nullptr);
	EXPECT_EQ(std::vector<std::string>{"later"}, seen);
}

TEST(ScanStatusTest, AModuleErrorOutranksAnUnreadablePath) {
	struct Case {
		bool moduleError;
		bool unreadablePath;
		int status;
	};
	const Case cases[] = {
		{false, false, 0},
		{false, true, 2},
		{true, false, 3},
		{true, true, 3},
	};
	for (const Case &c : cases) {
		ScanReport report;
		// back() needs an element, so a directory is added in each case. In the first case it has
		// no errors and the status stays 0.
		report.directories.emplace_back();
		if (c.moduleError)
			report.directories.back().errors.push_back({"broken", "failed"});
		if (c.unreadablePath)
			report.unreadablePaths.push_back("/missing");
		EXPECT_EQ(c.status, Scan::scanStatus(report)) << c.moduleError << c.unreadablePath;
	}
}

// --exclude as users of file finders expect: a bare name anywhere, a pattern with a
// '/' against the path below the one given or the absolute path.
TEST(WalkLimitsTest, ExcludePatternsMatchNamesOrPathsBelowThePathGiven) {
	const std::string root = "/games/shelf"; // the path given
	struct Case {
		std::string pattern;
		std::string parent;
		std::string name;
		// Levels below the path given. descendsInto() is not told the root, so the depth marks
		// where the relative path starts: at depth 3, the last three parts of
		// /games/shelf/a/if/sub give a/if/sub.
		int depth;
		bool descends;
	};
	const std::vector<Case> cases = {
		{"if", root, "if", 1, false},
		{"if", root + "/a", "if", 2, false},
		{"if", root, "iffy", 1, true},
		{"i?", root, "if", 1, false},
		{"./if", root, "if", 1, false},
		{"./if", root + "/a", "if", 2, true},
		{"if/sub", root + "/if", "sub", 2, false},
		{"./if/sub", root + "/if", "sub", 2, false},
		{"if/sub", root + "/a/if", "sub", 3, true},
		{"*/sub", root + "/a/if", "sub", 3, false},
		{"if/", root + "/a", "if", 2, false},
		{"shelf/if", root, "if", 1, true},
		{root + "/if", root, "if", 1, false},
		{"/games/*/if", root, "if", 1, false},
		{"/other/if", root, "if", 1, true},
	};
	for (const Case &c : cases) {
		Scan::WalkLimits limits;
		limits.excludes = {c.pattern};
		EXPECT_EQ(c.descends, limits.descendsInto(c.parent, c.name, c.depth)) << c.pattern << " on " << c.parent << "/" << c.name;
	}
}

TEST(ScanPathTest, RecursiveScanVisitsDepthFirstInNameOrderAndDropsQuietDirectories) {
	TempTree tree;
	tree.dir("b/inner");
	tree.dir("a");
	tree.dir("c");
	tree.dir(".hidden");
	tree.file("b/game.dat");
	tree.file("b/inner/game.dat");
	tree.file("a/game.dat");
	tree.file(".hidden/game.dat");
	tree.file("c/notes.txt");
	FakeModule module("fake", [](const Common::FSList &listing) {
		return listingHas(listing, "game.dat") ? oneGame("fake", "found") : DetectedGames();
	});

	ScanReport report;
	Scan::ScanCollector collector(report);
	Scan::scanPath(tree.root(), true, ModuleList{&module}, collector);

	std::vector<std::string> paths;
	for (const DirectoryReport &directory : report.directories)
		paths.push_back(directory.path);
	// The root and "c" hold no game.dat and are dropped. ".hidden" does hold one, so its absence
	// shows that it was not entered. "b" comes before "b/inner", and both before anything in "c".
	EXPECT_EQ((std::vector<std::string>{tree.root() + "/a", tree.root() + "/b", tree.root() + "/b/inner"}), paths);
	EXPECT_TRUE(report.unreadablePaths.empty());
}

TEST(ScanPathTest, PlainScanReportsTheDirectoryEvenWithNothingFound) {
	TempTree tree;
	tree.dir("sub");
	// The game lies one level down, so an empty answer below also shows that a plain scan does not
	// descend.
	tree.file("sub/game.dat");
	FakeModule module("fake", [](const Common::FSList &listing) {
		return listingHas(listing, "game.dat") ? oneGame("fake", "found") : DetectedGames();
	});

	ScanReport report;
	Scan::ScanCollector collector(report);
	// The odd ending must not show in the report, which is expected to give the root in its plain
	// form.
	Scan::scanPath(tree.root() + "/./", false, ModuleList{&module}, collector);

	ASSERT_EQ(1u, report.directories.size());
	EXPECT_EQ(tree.root(), report.directories[0].path);
	EXPECT_TRUE(report.directories[0].games.empty());
}

TEST(ScanPathTest, UnreadablePathsAreCollectedAndScanningGoesOn) {
	TempTree tree;
	tree.file("plain.txt");
	FakeModule module("fake", [](const Common::FSList &) { return DetectedGames(); });

	ScanReport report;
	Scan::ScanCollector collector(report);
	// Three scans share one collector, so their directories are added to the same report in the
	// order of the calls.
	Scan::scanPath(tree.root() + "/missing", false, ModuleList{&module}, collector);
	Scan::scanPath(tree.root() + "/plain.txt", false, ModuleList{&module}, collector);
	Scan::scanPath(tree.root(), false, ModuleList{&module}, collector);

	EXPECT_EQ((std::vector<std::string>{tree.root() + "/missing", tree.root() + "/plain.txt"}), report.unreadablePaths);
	ASSERT_EQ(3u, report.directories.size());
	const std::string reasons[] = {"/missing: No such file or directory", "/plain.txt: Not a directory"};
	// Only the first two records are unreadable paths. The third is the root, which could be
	// listed.
	for (size_t i = 0; i < 2; ++i) {
		EXPECT_TRUE(report.directories[i].unreadable);
		ASSERT_EQ(1u, report.directories[i].errors.size());
		EXPECT_EQ(tree.root() + reasons[i], report.directories[i].errors[0].message);
	}
	EXPECT_TRUE(report.directories[1].games.empty());
	EXPECT_EQ(2, Scan::scanStatus(report)) << "an unreadable path is not a module error";
	// The module is asked for the root alone; a path that cannot be listed does not reach the
	// modules.
	EXPECT_EQ(1, module.calls);
}

// Each directory's path, games, warnings and errors, one line each.
std::vector<std::string> recordsOf(const ScanReport &report) {
	// Flattening a report to text lets two whole scans be compared with one check, and a mismatch
	// prints the records in full.
	std::vector<std::string> records;
	for (const DirectoryReport &directory : report.directories) {
		std::string record = directory.path + " games:";
		for (const DetectedGame &game : directory.games)
			record += " " + game.engineId.std() + ":" + game.gameId.std();
		record += " warnings:";
		for (const std::string &warning : directory.warnings)
			record += " " + warning;
		record += " errors:";
		for (const Scan::ModuleError &error : directory.errors)
			record += " " + error.engineId + ": " + error.message;
		records.push_back(record);
	}
	return records;
}

TEST(ParallelScanTest, AModuleThatCrashesCostsOnlyThatDirectoryAndIsNamed) {
	TempTree tree;
	for (const char *name : {"a", "b", "b/inner", "c"}) {
		tree.dir(name);
		tree.file(std::string(name) + "/game.dat");
	}
	tree.file("b/crash.me");
	FakeModule finder("finder", [](const Common::FSList &listing) {
		return listingHas(listing, "game.dat") ? oneGame("finder", "found") : DetectedGames();
	});
	// It is asked after the finder, so in "b" a game has already been found when the process dies.
	// That game is lost with the directory's answer, as the expected record shows.
	FakeModule crasher("crasher", [](const Common::FSList &listing) {
		if (listingHas(listing, "crash.me")) {
			// This runs in a worker process; it must leave no core file behind.
			struct rlimit noCore = {0, 0};
			setrlimit(RLIMIT_CORE, &noCore);
			// The default action makes raise() end the process even if a handler for SIGSEGV, such
			// as a sanitizer's, was installed.
			signal(SIGSEGV, SIG_DFL);
			raise(SIGSEGV);
		}
		return DetectedGames();
	});
	ModuleList modules{&finder, &crasher};
	// "b" is left out of these scans, because its crash.me would take down the test process
	// itself. The other three directories are scanned one by one to give the records expected of
	// the workers.
	ScanReport inProcess;
	Scan::ScanCollector inProcessCollector(inProcess);
	Scan::scanPath(tree.root() + "/a", true, modules, inProcessCollector);
	Scan::scanPath(tree.root() + "/b/inner", true, modules, inProcessCollector);
	Scan::scanPath(tree.root() + "/c", true, modules, inProcessCollector);

	// Taken before the workers start. Their calls count in their own memory, so the sum must be
	// the same afterwards.
	int callsInProcess = finder.calls + crasher.calls;

	Scan::ParallelScanSettings settings;
	settings.jobs = 2;
	settings.recursive = true;
	ScanReport report;
	Scan::ScanCollector collector(report);
	Scan::scanInWorkers({tree.root()}, modules, settings, collector);

	// The in-process records of "a", "b/inner" and "c", with that of "b" after "a".
	const std::vector<std::string> others = recordsOf(inProcess);
	ASSERT_EQ(3u, others.size());
	// Signal 11 is SIGSEGV on Linux. The record has no games, although b/game.dat exists.
	const std::string crashed = tree.root() + "/b games: warnings: errors: crasher: detection crashed (signal 11)";
	// The order is that of a depth-first walk in one process, even though two workers may finish
	// in another order.
	EXPECT_EQ((std::vector<std::string>{others[0], crashed, others[1], others[2]}), recordsOf(report));
	EXPECT_EQ(callsInProcess, finder.calls + crasher.calls) << "modules are asked in the workers only";
}

} // namespace
