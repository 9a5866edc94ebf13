/*
 * Scans a tree with one broken Queen directory, one good one and one of another engine, using the
 * real detection modules. The scan fills a report with one record per directory, and the test
 * looks records up by path to show that the error stays with its own directory while its
 * neighbours still get their answers.
 */
#include "base/detection/detection-export.h"
#include "engines/queen/queen_files.h"
#include "scan/scan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(QUEEN)
DECLARE_DETECTION_MODULE(SKY)

namespace {

using namespace QueenTest;

// Returns a pointer into the report, valid as long as the report's list is not changed, or null
// for an unknown path.
const Scan::DirectoryReport *reportOf(const Scan::ScanReport &report, const std::string &path) {
	for (const Scan::DirectoryReport &directory : report.directories) {
		if (directory.path == path)
			return &directory;
	}
	return nullptr;
}

// A broken data file costs the scan that directory's answer and nothing else.
TEST(QueenScan, ABrokenRebuiltDataFileIsAnErrorOfItsDirectoryOnly) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// The second character of the code stands for the language: 'E' is accepted below, 'Q' is not.
	tree.file("a-broken/queen.1c", rebuiltDataFile("CQM10", {}));
	tree.file("b-queen/queen.1c", rebuiltDataFile("CEM10", {}));
	tree.file("c-sky/sky.dnr", std::string("\xeb\x13\x00\x00", 4));
	tree.file("c-sky/sky.dsk", "disk");

	std::unique_ptr<PluginObject> queen(g_QUEEN_DETECTION_getObject());
	std::unique_ptr<PluginObject> sky(g_SKY_DETECTION_getObject());
	// The list holds plain pointers, so the two owners above must outlive the scan.
	const Scan::ModuleList modules{dynamic_cast<MetaEngineDetection *>(queen.get()), dynamic_cast<MetaEngineDetection *>(sky.get())};
	Scan::ScanReport report;
	Scan::scanPath(tree.root(), true, modules, report);
	EXPECT_EQ(Scan::scanStatus(report), Scan::kScanModuleError);

	const Scan::DirectoryReport *broken = reportOf(report, tree.path("a-broken"));
	ASSERT_NE(broken, nullptr);
	EXPECT_TRUE(broken->games.empty());
	ASSERT_EQ(broken->errors.size(), 1u);
	EXPECT_EQ(broken->errors[0].engineId, "queen");
	EXPECT_EQ(broken->errors[0].message, "Invalid language id 'Q'");

	const Scan::DirectoryReport *good = reportOf(report, tree.path("b-queen"));
	ASSERT_NE(good, nullptr);
	ASSERT_EQ(good->games.size(), 1u);
	EXPECT_EQ(good->games[0].extra, "Talkie");
	EXPECT_TRUE(good->errors.empty());

	const Scan::DirectoryReport *steelSky = reportOf(report, tree.path("c-sky"));
	ASSERT_NE(steelSky, nullptr);
	ASSERT_EQ(steelSky->games.size(), 1u);
	EXPECT_EQ(steelSky->games[0].extra, "v0.0368 cd");
}

} // namespace
