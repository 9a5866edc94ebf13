// The scan and its JSON records, tested in-process with hand-made modules.
#include "tools/tarvex-detect/output.h"
#include "scan/parallel-scan.h"
#include "scan/scan.h"

#include "common/system.h"
#include "common/temp_tree.h"
#include "common/textconsole.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <signal.h>
#include <sys/resource.h>

namespace {

using Scan::DirectoryReport;
using TarvexDetect::Json;
using Scan::ModuleList;
using Scan::ScanReport;

// A module whose answer for a listing is whatever the test makes it do.
class FakeModule : public MetaEngineDetection {
public:
	typedef std::function<DetectedGames(const Common::FSList &)> Behaviour;

	FakeModule(const char *engineId, Behaviour behaviour) : _engineId(engineId), _behaviour(std::move(behaviour)) {}

	const char *getName() const override { return _engineId; }
	const char *getEngineId() const override { return _engineId; }
	const char *getOriginalCopyright() const override { return ""; }
	PlainGameList getSupportedGames() const override { return PlainGameList(); }
	PlainGameDescriptor findGame(const char *) const override { return PlainGameDescriptor::empty(); }
	DetectedGames detectGames(const Common::FSList &fslist) const override {
		++calls;
		return _behaviour(fslist);
	}

	mutable int calls = 0;

private:
	const char *_engineId;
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
		g_system->logMessage(OSystem::LogType::kInfo, "reading the index\n");
		error("Invalid sector %d", 7);
	});
	FakeModule after("after", [](const Common::FSList &) { return oneGame("after", "two"); });
	ModuleList modules{&before, &broken, &after};

	DirectoryReport report = Scan::scanListing("/games/x", Common::FSList(), modules);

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
		g_system->logMessage(OSystem::LogType::kError, "disk image truncated");
		return DetectedGames();
	});
	DirectoryReport report = Scan::scanListing("/games/x", Common::FSList(), ModuleList{&module});
	EXPECT_EQ(std::vector<std::string>{"disk image truncated"}, report.warnings);
	EXPECT_TRUE(report.errors.empty());
}

TEST(ScanListingTest, AStandardExceptionBecomesAModuleError) {
	FakeModule module("thrower", [](const Common::FSList &) -> DetectedGames { throw std::bad_alloc(); });
	DirectoryReport report = Scan::scanListing("/games/x", Common::FSList(), ModuleList{&module});
	ASSERT_EQ(1u, report.errors.size());
	EXPECT_EQ("out of memory", report.errors[0].message);
}

// A module that says the same thing at every call (a fallback the user
// switched off) says it once, as the run's notice, not again in each directory.
TEST(ScanListingTest, WhatPrimingSaidIsNoDirectorysWarning) {
	FakeModule repeating("repeating", [](const Common::FSList &listing) {
		warning("%s", "fallback switched off");
		if (!listing.empty())
			warning("%s", "about this directory");
		return DetectedGames();
	});
	const ModuleList modules{&repeating};
	EXPECT_EQ(std::vector<std::string>{"fallback switched off"}, Scan::primeModules(modules));
	Common::FSList listing;
	listing.push_back(Common::FSNode("/games/x/file"));
	DirectoryReport report = Scan::scanListing("/games/x", listing, modules);
	EXPECT_EQ(std::vector<std::string>{"about this directory"}, report.warnings);
	Scan::primeModules(ModuleList());
}

TEST(ScanListingTest, WarningsAfterTheScanAreNoLongerCollected) {
	FakeModule quiet("quiet", [](const Common::FSList &) { return DetectedGames(); });
	std::vector<std::string> seen;
	{
		DirectoryReport report = Scan::scanListing("/games/x", Common::FSList(), ModuleList{&quiet});
	}
	Common::setLogObserver([&seen](Common::LogKind, const Common::String &text) { seen.push_back(text.std()); });
	warning("later");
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
		report.directories.emplace_back();
		if (c.moduleError)
			report.directories.back().errors.push_back({"broken", "failed"});
		if (c.unreadablePath)
			report.unreadablePaths.push_back("/missing");
		EXPECT_EQ(c.status, Scan::scanStatus(report)) << c.moduleError << c.unreadablePath;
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
	EXPECT_EQ((std::vector<std::string>{tree.root() + "/a", tree.root() + "/b", tree.root() + "/b/inner"}), paths);
	EXPECT_TRUE(report.unreadablePaths.empty());
}

TEST(ScanPathTest, PlainScanReportsTheDirectoryEvenWithNothingFound) {
	TempTree tree;
	tree.dir("sub");
	tree.file("sub/game.dat");
	FakeModule module("fake", [](const Common::FSList &listing) {
		return listingHas(listing, "game.dat") ? oneGame("fake", "found") : DetectedGames();
	});

	ScanReport report;
	Scan::ScanCollector collector(report);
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
	Scan::scanPath(tree.root() + "/missing", false, ModuleList{&module}, collector);
	Scan::scanPath(tree.root() + "/plain.txt", false, ModuleList{&module}, collector);
	Scan::scanPath(tree.root(), false, ModuleList{&module}, collector);

	EXPECT_EQ((std::vector<std::string>{tree.root() + "/missing", tree.root() + "/plain.txt"}), report.unreadablePaths);
	ASSERT_EQ(3u, report.directories.size());
	EXPECT_EQ(Json::parse(R"([{"engineId": null, "message": ")" + tree.root() + R"(/missing: No such file or directory"}])"),
	          TarvexDetect::directoryToJson(report.directories[0])["errors"]);
	EXPECT_EQ(Json::parse(R"([{"engineId": null, "message": ")" + tree.root() + R"(/plain.txt: Not a directory"}])"),
	          TarvexDetect::directoryToJson(report.directories[1])["errors"]);
	EXPECT_TRUE(report.directories[1].games.empty());
	EXPECT_EQ(2, Scan::scanStatus(report)) << "an unreadable path is not a module error";
	EXPECT_EQ(1, module.calls);
}

std::vector<Json> recordsOf(const ScanReport &report) {
	std::vector<Json> records;
	for (const DirectoryReport &directory : report.directories)
		records.push_back(TarvexDetect::directoryToJson(directory));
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
	FakeModule crasher("crasher", [](const Common::FSList &listing) {
		if (listingHas(listing, "crash.me")) {
			// This runs in a worker process; it must leave no core file behind.
			struct rlimit noCore = {0, 0};
			setrlimit(RLIMIT_CORE, &noCore);
			signal(SIGSEGV, SIG_DFL);
			raise(SIGSEGV);
		}
		return DetectedGames();
	});
	ModuleList modules{&finder, &crasher};
	ScanReport inProcess;
	Scan::ScanCollector inProcessCollector(inProcess);
	Scan::scanPath(tree.root() + "/a", true, modules, inProcessCollector);
	Scan::scanPath(tree.root() + "/b/inner", true, modules, inProcessCollector);
	Scan::scanPath(tree.root() + "/c", true, modules, inProcessCollector);

	int callsInProcess = finder.calls + crasher.calls;

	Scan::ParallelScanSettings settings;
	settings.jobs = 2;
	settings.recursive = true;
	ScanReport report;
	Scan::ScanCollector collector(report);
	Scan::scanInWorkers({tree.root()}, modules, settings, collector);

	// The in-process records of "a", "b/inner" and "c", with that of "b" after "a".
	const std::vector<Json> others = recordsOf(inProcess);
	ASSERT_EQ(3u, others.size());
	Json crashed = Json{{"path", tree.root() + "/b"}, {"games", Json::array()}, {"warnings", Json::array()}, {"errors", Json::array()}};
	crashed["errors"].push_back(Json{{"engineId", "crasher"}, {"message", "detection crashed (signal 11)"}});
	EXPECT_EQ((std::vector<Json>{others[0], crashed, others[1], others[2]}), recordsOf(report));
	EXPECT_EQ(callsInProcess, finder.calls + crasher.calls) << "modules are asked in the workers only";
}

DetectedGame handMadeGame() {
	DetectedGame game("touche", "touche", "Touche: The Adventures of the Fifth Musketeer", Common::kLangEnglish,
	                  Common::kPlatformDOS, "CD");
	// A plain code, a game option and a "speaks language" code above 0x7F.
	game.setGUIOptions(Common::String("\x03" "0") + Common::String(static_cast<char>(0x80 + Common::kLangGerman)));
	game.preferredTarget = "touche-cd";
	game.gameSupportLevel = kTestingGame;
	game.hasUnknownFiles = true;
	game.canBeAdded = false;
	FileProperties props;
	props.size = 12;
	props.md5 = "0123456789abcdef0123456789abcdef";
	game.matchedFiles["touche.dat"] = props;
	game.matchedFiles["extra.dat"] = FileProperties();
	game.addExtraEntry("filename", "touche.dat");
	game.addExtraEntry("alpha", "first added after filename");
	return game;
}

TEST(GameJsonTest, HasExactlyTheDocumentedKeysInOrder) {
	Json json = TarvexDetect::gameToJson(handMadeGame());
	std::vector<std::string> keys;
	for (auto it = json.begin(); it != json.end(); ++it)
		keys.push_back(it.key());
	EXPECT_EQ((std::vector<std::string>{"engineId", "gameId", "description", "extra", "language", "languageCode", "platform",
	                                    "platformCode", "guiOptions", "suggestedTarget", "supportLevel", "unsupported", "hasUnknownFiles", "canBeAdded",
	                                    "matchedFiles", "unreadableFiles", "extraEntries"}),
	          keys);
	EXPECT_EQ("touche", json["engineId"]);
	EXPECT_EQ("CD", json["extra"]);
	EXPECT_EQ(Common::kLangEnglish, json["language"]);
	EXPECT_EQ(Common::kPlatformDOS, json["platform"]);
	EXPECT_EQ("en", json["languageCode"]);
	EXPECT_EQ("pc", json["platformCode"]);
	EXPECT_EQ("", TarvexDetect::gameToJson(DetectedGame("fake", "none", "None"))["languageCode"]);
	EXPECT_EQ("touche-cd", json["suggestedTarget"]);
	EXPECT_EQ(1, json["supportLevel"]);
	EXPECT_FALSE(json["unsupported"].get<bool>());
	EXPECT_TRUE(json["hasUnknownFiles"].get<bool>());
	EXPECT_FALSE(json["canBeAdded"].get<bool>());
}

TEST(GameJsonTest, GuiOptionsAreUnsignedCodeBytesInOrder) {
	Json json = TarvexDetect::gameToJson(handMadeGame());
	EXPECT_EQ(Json::parse("[3, 48, 132]"), json["guiOptions"]);
}

TEST(GameJsonTest, MatchedFilesMapNamesToSizeAndDigest) {
	DetectedGame game = handMadeGame();
	FileProperties leading;
	leading.size = 9000;
	leading.md5 = "00112233445566778899aabbccddeeff";
	leading.md5Bytes = 4096;
	game.matchedFiles["touche.res"] = leading;
	Json json = TarvexDetect::gameToJson(game);
	EXPECT_EQ(Json::parse(R"({"extra.dat": {"size": -1, "md5": ""},
	                          "touche.dat": {"size": 12, "md5": "0123456789abcdef0123456789abcdef"},
	                          "touche.res": {"size": 9000, "md5": "00112233445566778899aabbccddeeff", "md5Bytes": 4096}})"),
	          json["matchedFiles"]);
	EXPECT_EQ("extra.dat", json["matchedFiles"].begin().key());
	EXPECT_EQ(Json::parse(R"(["extra.dat"])"), json["unreadableFiles"]) << "the files that could not be read";
}

TEST(GameJsonTest, ExtraEntriesKeepTheirInsertionOrder) {
	Json json = TarvexDetect::gameToJson(handMadeGame());
	ASSERT_EQ(2u, json["extraEntries"].size());
	EXPECT_EQ("filename", json["extraEntries"].begin().key());
	EXPECT_EQ("touche.dat", json["extraEntries"]["filename"]);
}

TEST(GameJsonTest, TextThatIsNotUtf8StillPrints) {
	DetectedGame game("fake", "latin", "Caf\xe9");
	std::string text = TarvexDetect::dumpJson(TarvexDetect::gameToJson(game));
	EXPECT_NE(std::string::npos, text.find("Caf\xef\xbf\xbd"));
}

TEST(ScanJsonTest, DirectoryRecordsCarryGamesWarningsAndErrors) {
	ScanReport report;
	DirectoryReport directory;
	directory.path = "/games/touche";
	directory.games.push_back(handMadeGame());
	directory.warnings = {"first", "second"};
	directory.errors.push_back({"broken", "Invalid sector 7"});
	report.directories.push_back(directory);

	Json json = TarvexDetect::scanReportToJson(report, {"once per run"});
	ASSERT_EQ(2u, json.size());
	EXPECT_EQ(Json::parse(R"(["once per run"])"), json["notices"]);
	const Json &record = json["directories"].at(0);
	std::vector<std::string> keys;
	for (auto it = record.begin(); it != record.end(); ++it)
		keys.push_back(it.key());
	EXPECT_EQ((std::vector<std::string>{"path", "games", "warnings", "errors"}), keys);
	EXPECT_EQ("/games/touche", record["path"]);
	EXPECT_EQ(1u, record["games"].size());
	EXPECT_EQ(Json::parse(R"(["first", "second"])"), record["warnings"]);
	EXPECT_EQ(Json::parse(R"([{"engineId": "broken", "message": "Invalid sector 7"}])"), record["errors"]);
}

} // namespace
