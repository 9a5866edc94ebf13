// The command-line host as a user runs it: the built program, the built
// plugin, synthetic directories.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Json = nlohmann::ordered_json;

struct Outcome {
	int status = -1;
	bool timedOut = false;
	std::string out;
	std::string err;
};

std::string slurp(const std::string &path) {
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

class TempDir {
public:
	TempDir() {
		std::string pattern = (std::filesystem::temp_directory_path() / "tarvex-cli-XXXXXX").string();
		_path = mkdtemp(pattern.data());
	}
	~TempDir() {
		std::error_code ignored;
		std::filesystem::remove_all(_path, ignored);
	}
	const std::string &path() const { return _path; }
	std::string file(const std::string &name, const std::string &contents = "synthetic") const {
		std::string full = _path + "/" + name;
		std::filesystem::create_directories(std::filesystem::path(full).parent_path());
		std::ofstream(full) << contents;
		return full;
	}

private:
	std::string _path;
};

// Runs tarvex-detect with the built plugin; kills it after `timeout`.
Outcome runDetect(std::vector<std::string> args, bool withPlugin = true, std::chrono::seconds timeout = std::chrono::seconds(60)) {
	TempDir capture;
	std::string outPath = capture.path() + "/out";
	std::string errPath = capture.path() + "/err";
	std::vector<std::string> argv{TARVEX_DETECT_PATH};
	if (withPlugin) {
		argv.push_back("--plugin");
		argv.push_back(TARVEX_PLUGIN_PATH);
	}
	argv.insert(argv.end(), args.begin(), args.end());
	std::vector<char *> cargv;
	for (std::string &arg : argv)
		cargv.push_back(arg.data());
	cargv.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
	posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
	pid_t pid = 0;
	Outcome outcome;
	int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (spawned != 0) {
		outcome.err = "spawn failed";
		return outcome;
	}
	auto deadline = std::chrono::steady_clock::now() + timeout;
	int wstatus = 0;
	while (waitpid(pid, &wstatus, WNOHANG) == 0) {
		if (std::chrono::steady_clock::now() > deadline) {
			kill(pid, SIGKILL);
			waitpid(pid, &wstatus, 0);
			outcome.timedOut = true;
			break;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
	outcome.out = slurp(outPath);
	outcome.err = slurp(errPath);
	return outcome;
}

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
	EXPECT_EQ(std::vector<std::string>{"directories"}, keysOf(document));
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
	EXPECT_EQ(Json::parse(R"({"directories": []})"), Json::parse(run.out));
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
		{{"scan", games.path() + "/missing"}, 2, "missing: not a readable directory"},
		{{"scan", plainFile, games.path()}, 2, "plain.txt: not a readable directory"},
		{{"scan", "--config", games.path() + "/missing.ini", games.path()}, 1, "missing.ini"},
		{{"scan", "--debugflags", "no-such-channel", games.path()}, 1, "no-such-channel"},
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
	EXPECT_TRUE(contains(scan.out, "--recursive"));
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
