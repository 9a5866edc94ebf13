// The result cache in the walks of this process: a fault met while a
// directory was examined never outlives that scan, and a rescan of an
// unchanged tree opens none of its files.
#include "scan/result-cache.h"

#include "all_modules.h"
#include "common/archive-volume.h"
#include "common/fs-observer.h"
#include "common/io_fault_plan.h"
#include "common/temp_tree.h"
#include "scan/run-key.h"
#include "scan/wire.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

namespace {

// The samples, copied where the test may change them, old enough that none
// of their files is racily clean when a first scan keeps them.
class ResultCacheWalk : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		collection = tree.path("samples");
		std::filesystem::copy(std::string(TARVEX_SOURCE_DIR) + "/samples", collection, std::filesystem::copy_options::recursive);
		cacheFile = tree.path("cache.sqlite");
		std::this_thread::sleep_for(std::chrono::milliseconds(60));
	}

	// Each directory's path, whether it could be listed, and its report's wire form.
	std::map<std::string, std::string> scan(bool cached) {
		// Volumes kept open from an earlier scan would spare this one its reads.
		Common::closeArchiveVolumes();
		std::unique_ptr<Scan::ResultCache> cache;
		if (cached) {
			std::string warning;
			cache = std::make_unique<Scan::ResultCache>(
				Scan::ResultStore::open(cacheFile, Scan::runKey(all.modules), Scan::kDefaultCacheLimit, warning));
			EXPECT_EQ("", warning);
		}
		Scan::ScanReport report;
		{
			const Scan::ExaminationCacheGuard installed(cache.get());
			Scan::scanPath(collection, true, all.modules, report);
		}
		if (cache) {
			cache->finish();
			hits = cache->hits();
		}
		std::map<std::string, std::string> directories;
		for (const Scan::DirectoryReport &directory : report.directories)
			directories[directory.path] = (directory.unreadable ? "unreadable " : "") + Scan::encodeReport(directory);
		return directories;
	}

	// The directories whose results differ.
	static std::string differences(const std::map<std::string, std::string> &expected, const std::map<std::string, std::string> &found) {
		std::string text;
		for (const auto &[path, result] : expected) {
			const auto other = found.find(path);
			if (other == found.end())
				text += "missing: " + path + "\n";
			else if (other->second != result)
				text += "differs: " + path + "\n";
		}
		for (const auto &[path, result] : found)
			text += expected.count(path) ? "" : "extra: " + path + "\n";
		return text;
	}

	TempTree tree;
	AllModules all;
	std::string collection;
	std::string cacheFile;
	uint64_t hits = 0;
};

// Counts what the file layer opens under a directory.
class OpenCounter : public Common::FSObserver {
public:
	explicit OpenCounter(std::string under) : _under(std::move(under) + "/") {}
	void opened(const Common::String &path) override { count(path); }
	void descriptorOpened(const Common::String &path) override { count(path); }
	void digestOpened(const Common::String &path) override { count(path); }
	size_t opens = 0;

private:
	void count(const Common::String &path) { opens += path.std().compare(0, _under.size(), _under) == 0 ? 1 : 0; }
	std::string _under;
};

TEST_F(ResultCacheWalk, ARescanOfAnUnchangedTreeOpensNoneOfItsFilesAndGivesTheSameResults) {
	const auto uncached = scan(false);
	EXPECT_EQ("", differences(uncached, scan(true)));
	OpenCounter counter(collection);
	std::map<std::string, std::string> again;
	{
		const Common::FSObserverGuard watching(counter);
		again = scan(true);
	}
	EXPECT_EQ("", differences(uncached, again));
	EXPECT_EQ(0u, counter.opens);
	EXPECT_GT(hits, 10u);
}

// Every call of the examination may fail once; whatever the failed scan
// kept, the next one, without faults, gives the results of a scan that met
// none.
TEST_F(ResultCacheWalk, AFaultMetWhileExaminingNeverOutlivesItsScan) {
	const auto clean = scan(false);
	IoFaultPlan::Kinds kinds{IoFaultPlan::IoCall::kOpen, IoFaultPlan::IoCall::kRead, IoFaultPlan::IoCall::kStat,
	                         IoFaultPlan::IoCall::kReadDirectory};
	uint64_t calls = 0;
	{
		IoFaultPlan counting;
		scan(false);
		calls = counting.count(kinds);
	}
	ASSERT_GT(calls, 100u);
	std::mt19937_64 random(20270101);
	int changedResults = 0;
	for (int trial = 0; trial < 24; ++trial) {
		std::filesystem::remove(cacheFile);
		const uint64_t nth = std::uniform_int_distribution<uint64_t>(1, calls)(random);
		const int error = trial % 3 == 0 ? EACCES : trial % 3 == 1 ? EIO : ENOMEM;
		{
			IoFaultPlan fault(kinds, nth, IoFaultPlan::error(error));
			changedResults += scan(true) != clean ? 1 : 0;
		}
		EXPECT_EQ("", differences(clean, scan(true))) << "call " << nth << ", " << std::strerror(error);
	}
	// The faults did change what those scans found.
	EXPECT_GT(changedResults, 5);
}

} // namespace
