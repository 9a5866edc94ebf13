// The scan over trees deeper than PATH_MAX and directories it may not enter.
#include "scan/scan.h"

#include "common/deep_tree.h"
#include "common/temp_tree.h"
#include "common/unprivileged.h"
#include "tools/detect_runner.h"
#include "engines/stub_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Scan::ModuleList;
using Scan::ScanReport;

// Finds a game in every listing holding "game.dat", and notes the most
// descriptors open while it was asked.
class GameFileModule : public StubModule {
public:
	GameFileModule() : StubModule("probe") {}
	DetectedGames detectGames(const Common::FSList &fslist) const override {
		mostDescriptors = std::max(mostDescriptors, openDescriptorCount());
		DetectedGames games;
		for (const Common::FSNode &node : fslist) {
			if (node.getName() == "game.dat")
				games.push_back(DetectedGame("probe", "probe", "A game"));
		}
		return games;
	}

	mutable int mostDescriptors = 0;
};

const Scan::DirectoryReport *reportOf(const ScanReport &report, const std::string &path) {
	for (const Scan::DirectoryReport &directory : report.directories) {
		if (directory.path == path)
			return &directory;
	}
	return nullptr;
}

TEST(FsRobustScan, RecursiveScanReachesAGameBeyondPathMax) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	DeepChain chain(tree.root(), 2045, "game.dat", "synthetic");
	ASSERT_TRUE(chain.valid());
	GameFileModule module;
	const ModuleList modules = {&module};

	const int descriptorsBefore = openDescriptorCount();
	ScanReport report;
	Scan::scanPath(tree.root(), true, modules, report);

	ASSERT_EQ(report.directories.size(), 1u);
	EXPECT_EQ(report.directories[0].path, chain.bottom());
	ASSERT_EQ(report.directories[0].games.size(), 1u);
	EXPECT_TRUE(report.directories[0].warnings.empty());
	EXPECT_EQ(Scan::scanStatus(report), Scan::kScanOk);
	// Each level's walk holds no descriptor while the levels below are scanned.
	EXPECT_LE(module.mostDescriptors, descriptorsBefore + 4);
	EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
}

// Every module of the plugin lists the directory, some of them in several
// modes, and in a recursive scan modules of the parent list it too; its
// links that lead nowhere are still warned of once, in its own report, with
// the first name escaped as other names are.
TEST(FsRobustScan, BrokenLinksAreWarnedOfOncePerDirectory) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("game/touche.dat", "synthetic");
	tree.link("missing", "game/gone\tname");
	tree.link("loop", "game/loop");
	for (const bool recursive : {false, true}) {
		SCOPED_TRACE(recursive ? "recursive" : "one directory");
		std::vector<std::string> args = {"scan", recursive ? tree.root() : tree.path("game")};
		if (recursive)
			args.insert(args.begin() + 1, "-r");
		const DetectRunner::Outcome run = DetectRunner::runDetect(args);
		const std::string printed = run.out + run.err;
		EXPECT_EQ(DetectRunner::occurrences(printed, "skipped 2 broken links ('gone\\tname' and 1 more)"), 1u) << printed;
		EXPECT_EQ(DetectRunner::occurrences(printed, "broken link"), 1u) << printed;
		EXPECT_EQ(DetectRunner::occurrences(printed, tree.root() + "\n"), 0u) << "the parent is not reported: " << printed;
	}
}

// A directory that may be read but not searched: its entries are warnings of
// that directory. One that may not be read at all cannot be listed: exit 2.
TEST(FsRobustScan, UnexaminableEntriesWarnAndUnlistableDirectoriesGiveStatus2) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("locked/game.dat", "synthetic");
	tree.file("closed/game.dat", "synthetic");
	tree.file("open/game.dat", "synthetic");
	ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
	ASSERT_EQ(::chmod(tree.path("locked").c_str(), 0444), 0);
	ASSERT_EQ(::chmod(tree.path("closed").c_str(), 0111), 0);
	GameFileModule module;
	const ModuleList modules = {&module};

	const int status = runUnprivileged([&] {
		ScanReport report;
		Scan::scanPath(tree.root(), true, modules, report);
		const Scan::DirectoryReport *locked = reportOf(report, tree.path("locked"));
		const Scan::DirectoryReport *open = reportOf(report, tree.path("open"));
		int failures = expectInChild(locked && locked->games.empty(), "the locked directory is reported, with no game");
		failures += expectInChild(locked && locked->warnings == std::vector<std::string>{"cannot examine 'game.dat': Permission denied"},
		                          "the locked directory warns of its entry");
		failures += expectInChild(open && open->games.size() == 1, "the open directory is scanned");
		failures += expectInChild(report.unreadablePaths == std::vector<std::string>{tree.path("closed")}, "the closed directory is unreadable");
		failures += expectInChild(Scan::scanStatus(report) == Scan::kScanUnreadablePath, "the status is 2");
		return failures;
	});
	::chmod(tree.path("locked").c_str(), 0755);
	::chmod(tree.path("closed").c_str(), 0755);
	if (status == kCannotDropPrivileges)
		GTEST_SKIP() << "running as root, and the privileges of user 65534 could not be taken";
	EXPECT_EQ(status, 0);
}

} // namespace
