// Shards through the built program: four runs of one collection, each its own
// process, print between them every directory record of the whole scan
// exactly once, each placed by the documented hash of its path below the
// path given, whatever the number of workers; directories inside archives
// and one that cannot be listed among them.
#include "common/archive_writer.h"
#include "plugin/fault-module.h"
#include "scan/shard.h"
#include "tools/detect_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using DetectRunner::Outcome;
using DetectRunner::TempDir;
using DetectRunner::runDetect;
using Json = nlohmann::ordered_json;

const unsigned kShards = 4;

void writeFile(const std::string &path, const std::string &bytes) {
	std::ofstream(path, std::ios::binary) << bytes;
}

// The sample games in shelf/, again zipped as shelf.zip beside it and inside
// deep/down/, and a file with an archive's name that is none, which cannot
// be listed.
class Collection {
public:
	Collection() {
		fs::create_directory(at("shelf"));
		for (const fs::directory_entry &entry : fs::directory_iterator(std::string(TARVEX_SOURCE_DIR) + "/samples")) {
			if (entry.is_directory() && entry.path().filename() != "archives")
				fs::copy(entry.path(), at("shelf/" + entry.path().filename().string()), fs::copy_options::recursive);
		}
		const std::string zip = ArchiveWriter::zipOfTree(at("shelf"), true);
		writeFile(at("shelf.zip"), zip);
		fs::create_directories(at("deep/down"));
		writeFile(at("deep/down/again.zip"), zip);
		writeFile(at("deep/broken.zip"), "not an archive");
	}

	const std::string &root() const { return _dir.path(); }
	std::string at(const std::string &name) const { return _dir.path() + "/" + name; }

private:
	TempDir _dir;
};

Outcome scan(const std::vector<std::string> &options, const std::vector<std::string> &paths,
             const std::string &plugin = TARVEX_PLUGIN_PATH) {
	DetectRunner::Launch launch;
	launch.args = {"scan", "--recursive"};
	launch.args.insert(launch.args.end(), options.begin(), options.end());
	launch.args.insert(launch.args.end(), paths.begin(), paths.end());
	launch.plugin = plugin;
	return runDetect(launch, std::chrono::seconds(120));
}

// The directory records of an NDJSON run, its notices left out.
std::vector<std::string> records(const Outcome &run) {
	std::vector<std::string> lines;
	std::istringstream in(run.out);
	for (std::string line; std::getline(in, line);) {
		if (line.rfind("{\"notices\":", 0) != 0)
			lines.push_back(line);
	}
	return lines;
}

// The same records, each as often, in any order; what differs is shown by
// its start.
void expectSameRecords(std::vector<std::string> expected, std::vector<std::string> got) {
	std::sort(expected.begin(), expected.end());
	std::sort(got.begin(), got.end());
	std::vector<std::string> missing, extra;
	std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(), std::back_inserter(missing));
	std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(), std::back_inserter(extra));
	for (const std::string &record : missing)
		ADD_FAILURE() << "missing: " << record.substr(0, 160);
	for (const std::string &record : extra)
		ADD_FAILURE() << "not in the whole scan, or more than once: " << record.substr(0, 160);
}

using Summary = DetectRunner::ScanSummary;

// The summary line's figures.
Summary summaryOf(const Outcome &run) {
	const Summary summary = DetectRunner::scanSummaryOf(run.err);
	if (!summary.found)
		ADD_FAILURE() << "no summary in: " << run.err;
	return summary;
}

// The key a record's directory is placed by: its path below the one path
// given, or below the directory holding the paths given.
std::string keyOf(const std::string &line, const std::string &below) {
	const std::string path = Json::parse(line)["path"].get<std::string>();
	if (path == below)
		return std::string();
	EXPECT_EQ(0u, path.rfind(below + "/", 0)) << path;
	return path.substr(below.size() + 1);
}

// A directory that makes a scan end with a status other than 0, by its key.
struct Fault {
	std::string key;
	int status;
};

struct ShardedScan {
	std::vector<std::string> options;
	std::vector<std::string> paths;
	// What the keys of the records' paths are below.
	std::string below;
	std::vector<Fault> faults;
	std::string plugin = TARVEX_PLUGIN_PATH;
};

// The exit status of a scan of the directories `holds` accepts.
template <typename Holds>
int statusOf(const std::vector<Fault> &faults, Holds holds) {
	int status = 0;
	for (const Fault &fault : faults) {
		if (holds(fault.key))
			status = std::max(status, fault.status);
	}
	return status;
}

// Runs the four shards and the whole scan, and checks that the shards'
// records are the whole scan's, each once, each in the shard the hash names,
// and their exit statuses those of their own directories.
void expectShardsMakeTheWholeScan(const ShardedScan &given) {
	std::vector<std::string> ndjson = given.options;
	ndjson.push_back("--ndjson");
	const Outcome whole = scan(ndjson, given.paths, given.plugin);
	ASSERT_EQ(statusOf(given.faults, [](const std::string &) { return true; }), whole.status) << whole.err;
	const std::vector<std::string> wholeRecords = records(whole);
	ASSERT_GE(wholeRecords.size(), 40u) << "games are found on disk and in both archives";

	std::vector<std::string> together;
	for (unsigned index = 1; index <= kShards; ++index) {
		std::vector<std::string> sharded = ndjson;
		sharded.push_back("--shard=" + std::to_string(index) + "/" + std::to_string(kShards));
		const Outcome run = scan(sharded, given.paths, given.plugin);
		const Scan::Shard shard{index, kShards};
		EXPECT_EQ(statusOf(given.faults, [&](const std::string &key) { return shard.holds(key); }), run.status)
			<< index << ": " << run.err;
		for (const std::string &line : records(run)) {
			EXPECT_TRUE(shard.holds(keyOf(line, given.below))) << line.substr(0, 120) << " in " << index;
			together.push_back(line);
		}
	}
	expectSameRecords(wholeRecords, together);
}

TEST(ShardCli, FourShardsTogetherAreTheWholeScanWhateverTheWorkers) {
	Collection collection;
	for (const char *jobs : {"1", "0", "4"}) {
		SCOPED_TRACE(std::string("-j ") + jobs);
		expectShardsMakeTheWholeScan({{"-j", jobs}, {collection.root()}, collection.root(), {{"deep/broken.zip//", 2}}});
	}
}

// A worker that crashes gives back the directories queued behind it, those
// of other shards among them, and the walk goes on through them.
TEST(ShardCli, DirectoriesWhoseDetectionFailsAreReportedByTheirOwnShardOnly) {
	Collection collection;
	const std::vector<std::string> crashing = {"shelf/sky", "shelf/touche", "shelf/toon", "deep"};
	for (const std::string &directory : crashing)
		writeFile(collection.at(directory + "/" + FaultModule::kCrashMarker), "marker");
	writeFile(collection.at("shelf/queen-talkie/") + FaultModule::kErrorMarker, "marker");
	ShardedScan given{{"-j", "2"}, {collection.root()}, collection.root(), {{"deep/broken.zip//", 2}, {"shelf/queen-talkie", 3}}};
	for (const std::string &directory : crashing)
		given.faults.push_back({directory, 3});
	given.plugin = TARVEX_FAULT_PLUGIN_PATH;
	expectShardsMakeTheWholeScan(given);
}

TEST(ShardCli, SeveralPathsGivenSpreadOverTheShards) {
	Collection collection;
	// A path that names nothing is reported by its own shard only.
	const std::vector<std::string> paths = {collection.at("shelf"), collection.at("shelf.zip"), collection.at("deep"),
	                                        collection.at("missing")};
	for (const char *jobs : {"0", "3"}) {
		SCOPED_TRACE(std::string("-j ") + jobs);
		expectShardsMakeTheWholeScan({{"-j", jobs}, paths, collection.root(), {{"deep/broken.zip//", 2}, {"missing", 2}}});
	}
	// Without --recursive a path of another shard is not even listed.
	for (unsigned index = 1; index <= kShards; ++index) {
		const Outcome run = runDetect({"scan", "--ndjson", "--shard", std::to_string(index) + "/4", collection.at("missing"),
		                               collection.at("shelf")});
		const Scan::Shard shard{index, kShards};
		EXPECT_EQ(shard.holds("missing") ? 2 : 0, run.status) << run.err;
		EXPECT_EQ(size_t(shard.holds("missing")) + size_t(shard.holds("shelf")), records(run).size()) << index;
	}
}

TEST(ShardCli, OneShardOfOneIsTheWholeScanInEveryFormat) {
	Collection collection;
	for (const std::vector<std::string> &format : {std::vector<std::string>{"--ndjson"}, {"--json"}, {}}) {
		std::vector<std::string> sharded = format;
		sharded.insert(sharded.end(), {"--shard", "1/1"});
		const Outcome whole = scan(format, {collection.root()});
		const Outcome one = scan(sharded, {collection.root()});
		const std::string shown = format.empty() ? "text" : format[0];
		EXPECT_EQ(2, one.status) << one.err;
		EXPECT_EQ(whole.out, one.out) << shown;
		EXPECT_EQ(whole.err, one.err) << shown;
	}
}

TEST(ShardCli, InJsonAndTextTheShardsAddUpToTheWholeScan) {
	Collection collection;
	const Json whole = Json::parse(scan({"--json"}, {collection.root()}).out);
	std::vector<std::string> expected;
	for (const Json &record : whole["directories"])
		expected.push_back(record.dump());
	std::vector<std::string> together;
	for (unsigned index = 1; index <= kShards; ++index) {
		const Json document = Json::parse(scan({"--json", "--shard", std::to_string(index) + "/4"}, {collection.root()}).out);
		EXPECT_EQ(whole["notices"], document["notices"]);
		for (const Json &record : document["directories"])
			together.push_back(record.dump());
	}
	expectSameRecords(expected, together);

	// Directories of other shards are not counted.
	const Summary counts = summaryOf(scan({}, {collection.root()}));
	Summary sum;
	for (unsigned index = 1; index <= kShards; ++index) {
		const Summary shard = summaryOf(scan({"--shard", std::to_string(index) + "/4"}, {collection.root()}));
		sum.directories += shard.directories;
		sum.games += shard.games;
		sum.errors += shard.errors;
	}
	EXPECT_GT(counts.games, 0u);
	EXPECT_EQ(counts.directories, sum.directories);
	EXPECT_EQ(counts.games, sum.games);
	EXPECT_EQ(counts.errors, sum.errors);
}

TEST(ShardCli, ABadShardIsAUsageErrorWithTheReason) {
	const struct {
		const char *value;
		const char *reason;
	} cases[] = {
		{"0/4", "K must be from 1 to N"},
		{"5/4", "K must be from 1 to N"},
		{"1/0", "N must be 1 or more"},
		{"a/b", "K/N must be two whole numbers, such as 2/4"},
		{"4294967296/4294967296", "K and N must be at most 4294967295"},
	};
	TempDir empty;
	for (const auto &bad : cases) {
		const Outcome run = runDetect({"scan", "-r", "--shard", bad.value, empty.path()});
		EXPECT_EQ(64, run.status) << bad.value;
		EXPECT_NE(std::string::npos, run.err.find(std::string("--shard: ") + bad.reason)) << bad.value << ": " << run.err;
		EXPECT_TRUE(run.out.empty()) << bad.value;
	}
}

} // namespace
