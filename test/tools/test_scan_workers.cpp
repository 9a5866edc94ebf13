// The scan by worker processes, through the built program: the output does
// not depend on the number of workers, and a module that crashes, hangs or
// fails is named, costs what the scan documents and nothing more. The faults
// come from the fault module of the tests' plugin (plugin/fault-module.h).
#include "plugin/fault-module.h"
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
	// Puts one of the fault module's markers into a directory of the collection.
	void mark(const std::string &directory, const char *marker) const {
		std::ofstream(directory + "/" + marker) << "marker";
	}

private:
	TempDir _dir;
};

Launch scanLaunch(const Collection &collection, const std::vector<std::string> &options) {
	Launch launch;
	launch.args = {"scan", "--recursive"};
	launch.args.insert(launch.args.end(), options.begin(), options.end());
	launch.args.push_back(collection.root());
	return launch;
}

Outcome scan(const Collection &collection, const std::vector<std::string> &options) {
	return runDetect(scanLaunch(collection, options), std::chrono::seconds(120));
}

// The same scan by the tests' plugin, whose last module is the fault module.
Outcome scanWithFaults(const Collection &collection, const std::vector<std::string> &options) {
	Launch launch = scanLaunch(collection, options);
	launch.plugin = TARVEX_FAULT_PLUGIN_PATH;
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
	            {"archive", nullptr},
	            {"pathInArchive", nullptr},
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
	// archives/ holds packed copies of other samples, no sample of its own.
	for (const auto &entry : std::filesystem::directory_iterator(std::string(TARVEX_SOURCE_DIR) + "/samples"))
		samples += entry.is_directory() && entry.path().filename() != "archives" ? 1 : 0;
	size_t onDisk = 0;
	for (const Json &directory : directories) {
		EXPECT_EQ(std::string::npos, directory["path"].get<std::string>().find("/link")) << directory["path"];
		EXPECT_FALSE(directory["games"].empty()) << directory["path"];
		onDisk += directory["archive"].is_null() ? 1 : 0;
	}
	EXPECT_EQ(kShelves * samples, onDisk) << json.out;
	EXPECT_GT(directories.size(), onDisk) << "the archived samples are scanned too";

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

Json recordOf(const Json &directories, const std::string &path) {
	for (const Json &directory : directories) {
		if (directory["path"] == path)
			return directory;
	}
	return Json();
}

// In a worker, a crash costs the whole directory's report, the games other
// modules found there included; the crash is put down to the module that was
// asked, and the walk goes on below and after that directory.
TEST(ScanWorkersTest, ACrashIsPutDownToItsModuleAndCostsOnlyItsDirectory) {
	Collection collection;
	// A shelf finds nothing itself, so it is reported only for the crash, and
	// the directories below it must still be scanned. Touche's game in the
	// other is lost with the report.
	const std::string shelf = collection.shelfPath(2);
	const std::string touche = collection.shelfPath(3) + "/touche";
	collection.mark(shelf, FaultModule::kCrashMarker);
	collection.mark(touche, FaultModule::kCrashMarker);
	Json baseline = directoriesOf(scan(collection, {"--json", "-j", "0"}));
	ASSERT_FALSE(recordOf(baseline, touche)["games"].empty());

	const std::string crashed = "detection crashed (signal 9)";
	Json expected = withRecord(withRecord(baseline, errorRecord(shelf, FaultModule::kEngineId, crashed)),
	                           errorRecord(touche, FaultModule::kEngineId, crashed));
	for (const char *jobs : {"1", "4"}) {
		Outcome run = scanWithFaults(collection, {"--json", "-j", jobs});
		EXPECT_EQ(3, run.status) << jobs << "\n" << run.err;
		EXPECT_EQ(expected, directoriesOf(run)) << jobs;
	}
}

TEST(ScanWorkersTest, AHangIsEndedByTheTimeoutAndPutDownToItsModule) {
	Collection collection;
	const std::string hanging = collection.shelfPath(4) + "/touche";
	collection.mark(hanging, FaultModule::kHangMarker);
	// Few modules, so that no other directory comes near the short timeout.
	const std::vector<std::string> engines = {"--engine", "touche", "--engine", "scumm"};
	std::vector<std::string> options = {"--json", "-j", "0"};
	options.insert(options.end(), engines.begin(), engines.end());
	Json baseline = directoriesOf(scan(collection, options));
	Json expected = withRecord(baseline, errorRecord(hanging, FaultModule::kEngineId, "detection timed out"));

	for (const char *jobs : {"1", "4"}) {
		options = {"--json", "-j", jobs, "--timeout", "2", "--engine", FaultModule::kEngineId};
		options.insert(options.end(), engines.begin(), engines.end());
		Outcome run = scanWithFaults(collection, options);
		ASSERT_FALSE(run.timedOut) << jobs;
		EXPECT_EQ(3, run.status) << jobs << "\n" << run.err;
		EXPECT_EQ(expected, directoriesOf(run)) << jobs;
	}
}

// A module's error ends only its own answer, in a worker as in this process:
// the games the other modules found in the directory stay in its record.
TEST(ScanWorkersTest, AModuleErrorEndsOnlyItsOwnAnswer) {
	Collection collection;
	const std::string failing = collection.shelfPath(1) + "/touche";
	collection.mark(failing, FaultModule::kErrorMarker);
	Json baseline = directoriesOf(scan(collection, {"--json", "-j", "0"}));
	Json record = recordOf(baseline, failing);
	ASSERT_FALSE(record["games"].empty());
	record["errors"] = Json::array({Json{{"engineId", FaultModule::kEngineId}, {"message", FaultModule::kErrorText}}});
	Json expected = withRecord(baseline, record);

	for (const char *jobs : {"0", "1", "4"}) {
		Outcome run = scanWithFaults(collection, {"--json", "-j", jobs});
		EXPECT_EQ(3, run.status) << jobs << "\n" << run.err;
		EXPECT_EQ(expected, directoriesOf(run)) << jobs;
	}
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
	collection.mark(collection.shelfPath(0), FaultModule::kHangMarker);
	TempDir capture;
	Launch launch = scanLaunch(collection, {"-j", "2", "--timeout", "600"});
	launch.plugin = TARVEX_FAULT_PLUGIN_PATH;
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
