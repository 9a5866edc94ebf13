// The command-line host as a user runs it: the built program, the built
// plugin, synthetic directories.
#include "tools/detect_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using Json = nlohmann::ordered_json;
using DetectRunner::Outcome;
using DetectRunner::TempDir;
using DetectRunner::runDetect;

bool contains(const std::string &text, const std::string &part) {
	return text.find(part) != std::string::npos;
}

std::vector<std::string> keysOf(const Json &object) {
	std::vector<std::string> keys;
	for (auto it = object.begin(); it != object.end(); ++it)
		keys.push_back(it.key());
	return keys;
}

std::string libraryBesideTheProgram() {
	return (std::filesystem::path(TARVEX_DETECT_PATH).parent_path() / "libtarvex.so").string();
}

TEST(TarvexDetectTest, EnginesListsTheRegistryInOrder) {
	Outcome run = runDetect({"engines", "--json"});
	ASSERT_EQ(0, run.status) << run.err;
	Json engines = Json::parse(run.out);
	ASSERT_EQ(91u, engines.size());
	EXPECT_EQ(Json::parse(R"({"position": 1, "tag": "SCUMM", "engineId": "scumm", "name": "SCUMM [all games]", "pluginType": 0})"),
	          engines[0]);
	EXPECT_EQ((std::vector<std::string>{"position", "tag", "engineId", "name", "pluginType"}), keysOf(engines[0]));
	EXPECT_EQ("glk", engines[25]["engineId"]);
	EXPECT_EQ(91, engines[90]["position"]);
	EXPECT_EQ("ZVISION", engines[90]["tag"]);
}

TEST(TarvexDetectTest, FindsThePluginBesideItself) {
	Outcome run = runDetect({"engines"}, false);
	ASSERT_EQ(0, run.status) << run.err;
	EXPECT_TRUE(contains(run.out, "SCUMM")) << run.out;
}

TEST(TarvexDetectTest, ScanJsonDescribesEachDirectory) {
	TempDir games;
	games.file("notes.txt", "nothing to see");
	games.file("sub/readme.txt", "nor here");
	// Given with a trailing "/." so that the reported path must be normalised.
	Outcome run = runDetect({"scan", "--json", games.path() + "/."});
	ASSERT_EQ(0, run.status) << run.err;
	Json document = Json::parse(run.out);
	EXPECT_EQ((std::vector<std::string>{"directories", "notices"}), keysOf(document));
	ASSERT_EQ(1u, document["directories"].size());
	const Json &directory = document["directories"][0];
	EXPECT_EQ((std::vector<std::string>{"path", "games", "warnings", "errors"}), keysOf(directory));
	EXPECT_EQ(games.path(), directory["path"]);
	EXPECT_TRUE(std::filesystem::path(directory["path"].get<std::string>()).is_absolute());
	EXPECT_TRUE(directory["games"].is_array());
	EXPECT_TRUE(directory["warnings"].is_array());
	EXPECT_TRUE(directory["errors"].is_array());
}

TEST(TarvexDetectTest, EachEngineOptionTakesOneIdAndLeavesThePathsAlone) {
	TempDir first;
	TempDir second;
	Outcome run = runDetect({"scan", "--json", "--engine", "touche", "--engine", "TOON", first.path(), second.path()});
	ASSERT_EQ(0, run.status) << run.err;
	Json directories = Json::parse(run.out)["directories"];
	ASSERT_EQ(2u, directories.size());
	EXPECT_EQ(first.path(), directories[0]["path"]);
	EXPECT_EQ(second.path(), directories[1]["path"]);
}

TEST(TarvexDetectTest, RecursiveScanLeavesQuietDirectoriesOut) {
	TempDir games;
	games.file("a/notes.txt");
	games.file("b/c/notes.txt");
	// Modules that never warn, so that no directory has anything to say.
	Outcome run = runDetect({"scan", "--json", "--recursive", "--engine", "touche", "--engine", "access", games.path()});
	ASSERT_EQ(0, run.status) << run.err;
	EXPECT_EQ(Json::parse(R"({"directories": [], "notices": []})"), Json::parse(run.out));
}

TEST(TarvexDetectTest, AFifoInAScannedDirectoryDoesNotHangTheScan) {
	TempDir games;
	ASSERT_EQ(0, mkfifo((games.path() + "/pipe").c_str(), 0600));
	ASSERT_EQ(0, mkfifo((games.path() + "/touche.dat").c_str(), 0600));
	games.file("sub/other.dat");
	ASSERT_EQ(0, mkfifo((games.path() + "/sub/resource.map").c_str(), 0600));
	Outcome run = runDetect({"scan", "--json", "--recursive", games.path()}, true, std::chrono::seconds(30));
	EXPECT_FALSE(run.timedOut);
	EXPECT_NE(-1, run.status) << run.err;
	EXPECT_NO_THROW(Json::parse(run.out)) << run.out;
}

TEST(TarvexDetectTest, ExitStatusesAndMessages) {
	TempDir games;
	std::string plainFile = games.file("plain.txt");
	struct Case {
		std::vector<std::string> args;
		int status;
		const char *message; // part of standard error
	};
	const std::vector<Case> cases = {
		{{"find", "scumm", "no-such-game"}, 1, "no-such-game"},
		{{"find", "--json", "scumm", "no-such-game"}, 1, "no-such-game"},
		{{"games", "no-such-engine"}, 1, "tarvex-detect engines"},
		{{"scan", "--engine", "no-such-engine", games.path()}, 1, "no-such-engine"},
		{{"scan", games.path() + "/missing"}, 2, "missing: No such file or directory"},
		{{"scan", plainFile, games.path()}, 2, "plain.txt: Not a directory"},
		{{"scan", "--config", "", games.path()}, 1, "--config: an empty path names no file"},
		{{"scan", "--plugin", "", games.path()}, 1, "--plugin: an empty path names no file"},
		{{"add", "--dry-run", "--config", games.path() + "/settings.ini", games.path() + "/missing"}, 2, "missing: No such file or directory"},
		{{"report", games.path() + "/missing"}, 2, "missing: No such file or directory"},
		{{"scna", games.path()}, 1, "unknown command 'scna'; did you mean 'scan'?"},
		{{"reprot", games.path()}, 1, "unknown command 'reprot'; did you mean 'report'?"},
		{{"scan", "--jsno", games.path()}, 1, "unknown option '--jsno'; did you mean '--json'?"},
		{{"scan", "--max-depth", "1", games.path()}, 1, "--recursive"},
		{{"help", "bogus"}, 1, "unknown command 'bogus'"},
		{{"scan", "--config", games.path() + "/missing.ini", games.path()}, 1, "missing.ini"},
		{{"scan", "--debugflags", "no-such-channel", games.path()}, 1, "no-such-channel"},
		{{"scan", "--json", "--ndjson", games.path()}, 1, "exclude each other"},
		{{"scan", "-j", "-1", games.path()}, 1, "--jobs"},
		{{"scan", "--timeout", "0", games.path()}, 1, "--timeout"},
		{{}, 1, "--help"},
		{{"bogus"}, 1, "--help"},
	};
	for (const Case &c : cases) {
		Outcome run = runDetect(c.args);
		std::string shown;
		for (const std::string &arg : c.args)
			shown += arg + " ";
		EXPECT_EQ(c.status, run.status) << shown << "\n" << run.err;
		EXPECT_TRUE(contains(run.err, c.message)) << shown << "\n" << run.err;
		EXPECT_FALSE(contains(run.err, ": : ")) << shown << "\n" << run.err;
	}
}

TEST(TarvexDetectTest, FindPrintsNullForAnUnknownGame) {
	Outcome run = runDetect({"find", "--json", "scumm", "no-such-game"});
	EXPECT_EQ(1, run.status);
	EXPECT_TRUE(Json::parse(run.out).is_null()) << run.out;
}

TEST(TarvexDetectTest, EngineIdsIgnoreCase) {
	Outcome upper = runDetect({"channels", "--json", "SCUMM"});
	Outcome lower = runDetect({"channels", "--json", "scumm"});
	ASSERT_EQ(0, upper.status) << upper.err;
	EXPECT_EQ(lower.out, upper.out);
}

TEST(TarvexDetectTest, HelpOfEveryCommandNamesItsExitStatuses) {
	for (const char *command : {"engines", "games", "find", "channels", "options", "scan"}) {
		Outcome run = runDetect({command, "--help"});
		EXPECT_EQ(0, run.status) << command;
		EXPECT_TRUE(contains(run.out, "Exit status")) << command << "\n" << run.out;
		EXPECT_TRUE(contains(run.out, "--json")) << command;
	}
	Outcome scan = runDetect({"scan", "--help"});
	EXPECT_TRUE(contains(scan.out, "hasUnknownFiles"));
	for (const char *option : {"--recursive", "--jobs", "--timeout", "--ndjson", "detection crashed (signal N)"})
		EXPECT_TRUE(contains(scan.out, option)) << option;
}

TEST(TarvexDetectTest, RefusesAFileThatIsNoPlugin) {
	TempDir dir;
	std::string text = dir.file("not-a-plugin.so", "just text\n");
	struct Case {
		std::string plugin;
		std::string message;
	};
	const std::vector<Case> cases = {
		{text, "'" + text + "' cannot be loaded"},
		{dir.path() + "/missing.so", "cannot be loaded"},
		{dir.path(), "not a regular file"},
		{libraryBesideTheProgram(), "is not a detection plugin: it does not export PLUGIN_getVersion"},
	};
	for (const Case &c : cases) {
		Outcome run = runDetect({"--plugin", c.plugin, "engines"}, false);
		EXPECT_NE(0, run.status) << c.plugin;
		EXPECT_TRUE(contains(run.err, c.message)) << c.plugin << "\n" << run.err;
		EXPECT_TRUE(run.out.empty()) << run.out;
	}
}

TEST(TarvexDetectTest, AnUnknownTargetIsWarnedAboutButTheCommandRuns) {
	TempDir dir;
	std::string settings = dir.file("settings.ini", "[tarvex]\nlanguage=en\n\n[mygame]\ngameid=touche\n");
	Outcome known = runDetect({"--config", settings, "--target", "mygame", "options", "touche"});
	EXPECT_EQ(0, known.status) << known.err;
	EXPECT_FALSE(contains(known.err, "warning")) << known.err;
	Outcome unknown = runDetect({"--config", settings, "--target", "other", "options", "touche"});
	EXPECT_EQ(0, unknown.status) << unknown.err;
	EXPECT_TRUE(contains(unknown.err, "'other' is not a target")) << unknown.err;
}

TEST(TarvexDetectTest, CommonOptionsMayFollowTheCommand) {
	TempDir dir;
	Outcome run = runDetect({"scan", dir.path(), "--json", "-d", "0", "--debugflags", "detection"});
	EXPECT_EQ(0, run.status) << run.err;
	EXPECT_NO_THROW(Json::parse(run.out));
}

} // namespace
