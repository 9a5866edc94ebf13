// The scan by worker processes, through the built program: the output does
// not depend on the number of workers, and a worker that crashes or hangs
// costs only the directory it was examining.
#include "tools/detect_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>

namespace {

using DetectRunner::Launch;
using DetectRunner::Outcome;
using DetectRunner::TempDir;
using DetectRunner::occurrences;
using DetectRunner::runDetect;
using Json = nlohmann::ordered_json;

const int kShelves = 6;

// Shelves of copies of the sample directories, a quiet directory, and a
// link to a directory that must not be followed.
class Collection {
public:
	Collection() {
		for (int shelf = 0; shelf < kShelves; ++shelf) {
			std::filesystem::copy(std::string(TARVEX_SOURCE_DIR) + "/samples", shelfPath(shelf),
			                      std::filesystem::copy_options::recursive);
		}
		_dir.file("quiet/notes.txt", "nothing");
		std::filesystem::create_directory_symlink(shelfPath(0), _dir.path() + "/link");
	}

	const std::string &root() const { return _dir.path(); }
	std::string shelfPath(int shelf) const { return _dir.path() + "/shelf" + std::to_string(shelf); }

private:
	TempDir _dir;
};

Outcome scan(const Collection &collection, const std::vector<std::string> &options,
             const std::vector<std::string> &environment = {}) {
	Launch launch;
	launch.args = {"scan", "--recursive"};
	launch.args.insert(launch.args.end(), options.begin(), options.end());
	launch.args.push_back(collection.root());
	launch.environment = environment;
	return runDetect(launch, std::chrono::seconds(120));
}

Json directoriesOf(const Outcome &run) {
	return Json::parse(run.out)["directories"];
}

// The baseline's records with `record` put where the walk meets its path.
Json withRecord(const Json &baseline, const Json &record) {
	Json expected = Json::array();
	bool placed = false;
	for (const Json &directory : baseline) {
		if (!placed && directory["path"].get<std::string>() > record["path"].get<std::string>()) {
			expected.push_back(record);
			placed = true;
		}
		if (directory["path"] != record["path"])
			expected.push_back(directory);
	}
	if (!placed)
		expected.push_back(record);
	return expected;
}

Json errorRecord(const std::string &path, const std::string &engineId, const std::string &message) {
	return Json{{"path", path},
	            {"games", Json::array()},
	            {"warnings", Json::array()},
	            {"errors", Json::array({Json{{"engineId", engineId}, {"message", message}}})}};
}

TEST(ScanWorkersTest, OutputDoesNotDependOnTheNumberOfWorkers) {
	Collection collection;
	const std::vector<std::vector<std::string>> formats = {{}, {"--json"}, {"--ndjson"}};
	for (const std::vector<std::string> &format : formats) {
		std::vector<std::string> one = format, four = format, none = format;
		one.insert(one.end(), {"-j", "1"});
		four.insert(four.end(), {"-j", "4"});
		none.insert(none.end(), {"-j", "0"});
		Outcome withOne = scan(collection, one);
		Outcome withFour = scan(collection, four);
		Outcome inProcess = scan(collection, none);
		std::string shown = format.empty() ? "text" : format[0];
		ASSERT_EQ(0, withOne.status) << shown << "\n" << withOne.err;
		EXPECT_EQ(withOne.out, withFour.out) << shown;
		EXPECT_EQ(withOne.out, inProcess.out) << shown;
	}

	Outcome json = scan(collection, {"--json", "-j", "4"});
	Json directories = directoriesOf(json);
	// Every sample directory holds a game; nothing is found behind the link.
	size_t samples = 0;
	for (const auto &entry : std::filesystem::directory_iterator(std::string(TARVEX_SOURCE_DIR) + "/samples"))
		samples += entry.is_directory() ? 1 : 0;
	EXPECT_EQ(kShelves * samples, directories.size()) << json.out;
	for (const Json &directory : directories)
		EXPECT_EQ(std::string::npos, directory["path"].get<std::string>().find("/link")) << directory["path"];

	// The stream is the document's directories, one a line, then its notices.
	for (const char *jobs : {"1", "4"}) {
		Json document = Json::parse(scan(collection, {"--json", "-j", jobs}).out);
		Outcome ndjson = scan(collection, {"--ndjson", "-j", jobs});
		std::istringstream lines(ndjson.out);
		Json streamed = Json::array();
		for (std::string line; std::getline(lines, line);)
			streamed.push_back(Json::parse(line));
		ASSERT_FALSE(streamed.empty()) << jobs;
		EXPECT_EQ((Json{{"notices", document["notices"]}}), streamed.back()) << jobs;
		streamed.erase(streamed.size() - 1);
		EXPECT_EQ(document["directories"], streamed) << jobs;
		EXPECT_EQ(directories, streamed) << jobs;
	}
}

// WINTERMUTE says once per run that its run-time engine is missing; with
// several workers that must still be once, as a notice of the run and in no
// directory's record.
TEST(ScanWorkersTest, AWarningGivenOncePerRunIsGivenOnce) {
	Collection collection;
	const std::string warning = "Engine plugin for Wintermute not present. Fallback detection is disabled.";
	for (const char *jobs : {"0", "1", "4"}) {
		Outcome run = scan(collection, {"--json", "-j", jobs, "--engine", "wintermute"});
		EXPECT_EQ(0, run.status) << jobs << "\n" << run.err;
		EXPECT_EQ(1u, occurrences(run.out, warning)) << jobs;
		EXPECT_EQ(Json::array({warning}), Json::parse(run.out)["notices"]) << jobs;
		EXPECT_EQ(0u, occurrences(run.err, warning)) << jobs << "\n" << run.err;

		Outcome text = scan(collection, {"-j", jobs, "--engine", "wintermute"});
		EXPECT_EQ(0u, occurrences(text.out, "Wintermute")) << jobs << "\n" << text.out;
		EXPECT_EQ(1u, occurrences(text.err, "notice: Wintermute: no engine plugin is installed beside this tool"))
		    << jobs << "\n" << text.err;
	}
}

TEST(ScanWorkersTest, ACrashedWorkerCostsOnlyItsDirectory) {
	Collection collection;
	Json baseline = directoriesOf(scan(collection, {"--json", "-j", "2"}));
	// A shelf finds nothing itself, so it is reported only for the crash, and
	// the directories below it must still be scanned.
	std::string crashed = collection.shelfPath(2);
	for (const char *jobs : {"1", "3"}) {
		Outcome run = scan(collection, {"--json", "-j", jobs}, {"TARVEX_TEST_CRASH_IN=" + crashed});
		EXPECT_EQ(3, run.status) << jobs << "\n" << run.err;
		EXPECT_EQ(withRecord(baseline, errorRecord(crashed, "scumm", "detection crashed (signal 9)")), directoriesOf(run))
			<< jobs;
	}
}

TEST(ScanWorkersTest, AHangingDetectionIsEndedByTheTimeout) {
	Collection collection;
	Json baseline = directoriesOf(scan(collection, {"--json", "-j", "2"}));
	std::string hanging = collection.shelfPath(4) + "/touche";
	Outcome run = scan(collection, {"--json", "-j", "2", "--timeout", "2", "--engine", "touche", "--engine", "scumm"},
	                   {"TARVEX_TEST_HANG_IN=" + hanging});
	ASSERT_FALSE(run.timedOut);
	EXPECT_EQ(3, run.status) << run.err;
	Json touchesAndScumm = Json::array();
	for (const Json &directory : baseline) {
		Json games = Json::array();
		for (const Json &game : directory["games"]) {
			if (game["engineId"] == "touche" || game["engineId"] == "scumm")
				games.push_back(game);
		}
		if (!games.empty())
			touchesAndScumm.push_back(Json{{"path", directory["path"]}, {"games", games}, {"warnings", Json::array()}, {"errors", Json::array()}});
	}
	EXPECT_EQ(withRecord(touchesAndScumm, errorRecord(hanging, "scumm", "detection timed out")), directoriesOf(run));
}

bool isGone(pid_t pid) {
	std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
	std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
	size_t close = text.rfind(')');
	return close == std::string::npos || text.compare(close, 4, ") Z ") == 0;
}

std::vector<pid_t> childrenOf(pid_t pid) {
	std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
	std::vector<pid_t> children;
	for (pid_t child; list >> child;)
		children.push_back(child);
	return children;
}

TEST(ScanWorkersTest, WorkersDieWithTheScan) {
	if (!std::filesystem::exists("/proc/self/task/" + std::to_string(getpid()) + "/children"))
		GTEST_SKIP() << "this kernel does not list a process's children";
	Collection collection;
	TempDir capture;
	Launch launch;
	launch.args = {"scan", "--recursive", "-j", "2", "--timeout", "600", collection.root()};
	launch.environment = {"TARVEX_TEST_HANG_IN=" + collection.shelfPath(0)};
	pid_t scan = DetectRunner::spawnDetect(launch, capture.path() + "/out", capture.path() + "/err");
	ASSERT_GT(scan, 0);

	std::vector<pid_t> workers;
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
	while (workers.size() < 2 && std::chrono::steady_clock::now() < deadline) {
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
		workers = childrenOf(scan);
	}
	kill(scan, SIGKILL);
	int status = 0;
	waitpid(scan, &status, 0);
	ASSERT_EQ(2u, workers.size());

	deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	for (pid_t worker : workers) {
		while (!isGone(worker) && std::chrono::steady_clock::now() < deadline)
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		EXPECT_TRUE(isGone(worker)) << worker;
	}
}

} // namespace
