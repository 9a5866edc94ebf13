// The scan's walk into archives, tested in-process with a hand-made module
// over small ZIPs written for the test.
#include "scan/parallel-scan.h"
#include "scan/scan.h"

#include "common/archive-volume.h"
#include "common/archive_writer.h"
#include "common/temp_tree.h"
#include "engines/stub_module.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Scan::DirectoryReport;
using Scan::ModuleList;
using Scan::ScanReport;

// Finds a game in every listing that holds "game.dat".
class GameDatModule : public StubModule {
public:
	GameDatModule() : StubModule("fake") {}

	DetectedGames detectGames(const Common::FSList &listing) const override {
		DetectedGames games;
		for (const Common::FSNode &node : listing) {
			if (node.getName() == "game.dat")
				games.push_back(DetectedGame("fake", "found", "A game"));
		}
		return games;
	}
};

// Sets the process's archive settings for one test and puts the defaults back.
class ArchiveSettingsFor {
public:
	// Only these two values are set; the limits stay as they are.
	ArchiveSettingsFor(bool enabled, int depth) {
		Common::archiveSettings().enabled = enabled;
		Common::archiveSettings().depth = depth;
	}
	// This restores the defaults and not the values found by the constructor, so two of these must
	// not be nested: the end of the inner one would also undo the outer one's settings.
	~ArchiveSettingsFor() { Common::archiveSettings() = Common::ArchiveSettings(); }
	// A copy would reset the settings when it is destroyed, while the original is still in use.
	ArchiveSettingsFor(const ArchiveSettingsFor &) = delete;
	ArchiveSettingsFor &operator=(const ArchiveSettingsFor &) = delete;
};

// shelf/: a plain game directory, a ZIP with a game, a directory without one
// and a ZIP inside it with another game, a file that is no ZIP, and a link
// to the good ZIP.
struct Shelf {
	Shelf() {
		tree.file("plain/game.dat", "plain");
		// The inner ZIP is built in memory first, since its bytes become the contents of a member
		// of games.zip.
		const std::string inner = ArchiveWriter::zip({{"deep/", ""}, {"deep/game.dat", "nested"}});
		tree.file("games.zip", ArchiveWriter::zip({{"one/", ""},
		                                           {"one/game.dat", "zipped", true},
		                                           {"two/", ""},
		                                           {"two/readme.txt", "no game here"},
		                                           {"inner.zip", inner}}));
		// The name alone makes the scan try to open this as an archive; its contents then make
		// that fail.
		tree.file("broken.zip", "this is no archive at all");
		// No expected list has link.zip, so a recursive walk must not enter an archive through a
		// link. Otherwise the games in games.zip would be reported twice.
		tree.link(tree.path("games.zip"), "link.zip");
	}
	std::string at(const std::string &relative) const { return tree.path(relative); }

	TempTree tree;
};

std::vector<std::string> pathsOf(const ScanReport &report) {
	std::vector<std::string> paths;
	for (const DirectoryReport &directory : report.directories)
		paths.push_back(directory.path);
	return paths;
}

ScanReport scanned(const std::string &path, bool recursive, const Scan::WalkLimits &limits = Scan::WalkLimits()) {
	GameDatModule module;
	ScanReport report;
	Scan::ScanCollector collector(report);
	Scan::scanPath(path, recursive, limits, ModuleList{&module}, collector);
	return report;
}

TEST(ScanArchivesTest, ARecursiveScanEntersArchivesToTheDepthAllowed) {
	Shelf shelf;
	struct Case {
		bool enabled;
		int depth;
		std::vector<std::string> reported; // below the shelf
	};
	// Depth 1 opens games.zip but not the inner.zip inside it; depth 2 opens both, and "inner.zip"
	// sorts before "one". The top of games.zip and "two" hold no game and are dropped. broken.zip
	// is listed without a game because it could not be read. With depth 0 or archives off it is
	// not even tried, so only "plain" is left.
	const std::vector<Case> cases = {
		{true, 1, {"broken.zip//", "games.zip//one", "plain"}},
		{true, 2, {"broken.zip//", "games.zip//inner.zip//deep", "games.zip//one", "plain"}},
		{true, 0, {"plain"}},
		{false, 2, {"plain"}},
	};
	for (const Case &c : cases) {
		ArchiveSettingsFor settings(c.enabled, c.depth);
		const ScanReport report = scanned(shelf.tree.root(), true);
		std::vector<std::string> expected;
		for (const std::string &relative : c.reported)
			expected.push_back(shelf.at(relative));
		EXPECT_EQ(expected, pathsOf(report)) << c.enabled << " " << c.depth;
	}
}

TEST(ScanArchivesTest, AnArchiveThatCannotBeReadIsAnUnreadablePathAndTheScanGoesOn) {
	Shelf shelf;
	// No settings are made here, so this runs with the defaults, which have to let the scan enter
	// archives for broken.zip to be noticed.
	const ScanReport report = scanned(shelf.tree.root(), true);
	EXPECT_EQ(std::vector<std::string>{shelf.at("broken.zip//")}, report.unreadablePaths);
	ASSERT_FALSE(report.directories.empty());
	// "broken.zip" is first in name order, ahead of "games.zip" and "plain".
	const DirectoryReport &broken = report.directories.front();
	EXPECT_TRUE(broken.unreadable);
	ASSERT_EQ(1u, broken.errors.size());
	// Only the start of the message is checked: the location and a colon. The reason that follows
	// is left open.
	EXPECT_EQ(0u, broken.errors[0].message.rfind(shelf.at("broken.zip//") + ": ", 0)) << broken.errors[0].message;
	EXPECT_EQ(2, Scan::scanStatus(report));
	// The two are plain/game.dat and games.zip//one/game.dat. The nested game is a second archive
	// level down and is not reached.
	EXPECT_EQ(2u, report.gamesFound) << "the games after it are still found";
}

TEST(ScanArchivesTest, APathGivenMayBeAnArchiveOrADirectoryInsideOne) {
	Shelf shelf;
	struct Case {
		bool enabled;
		std::string given;
		std::string examined;
		size_t games;
		std::string unreadable; // the reason's start, for a path that cannot be listed
	};
	// "games.zip" alone is examined as its top level, "games.zip//", which has no game because the
	// scan is not recursive and the game lies in "one". A ".." is resolved inside the archive.
	// With archives off, "//" is an ordinary double slash and shrinks to one, so the path runs
	// through a regular file and is refused as "Not a directory".
	const std::vector<Case> cases = {
		{true, "games.zip", "games.zip//", 0, ""},
		{true, "games.zip//one/", "games.zip//one", 1, ""},
		{true, "games.zip//two/../one", "games.zip//one", 1, ""},
		{true, "games.zip//missing", "games.zip//missing", 0, "games.zip//missing: "},
		{false, "games.zip", "games.zip", 0, "games.zip: Not a directory"},
		{false, "games.zip//one", "games.zip/one", 0, "games.zip/one: Not a directory"},
	};
	for (const Case &c : cases) {
		ArchiveSettingsFor settings(c.enabled, 1);
		const ScanReport report = scanned(shelf.at(c.given), false);
		ASSERT_EQ(1u, report.directories.size()) << c.given;
		const DirectoryReport &directory = report.directories[0];
		EXPECT_EQ(shelf.at(c.examined), directory.path) << c.given;
		EXPECT_EQ(c.games, directory.games.size()) << c.given;
		EXPECT_EQ(!c.unreadable.empty(), directory.unreadable) << c.given;
		// An unreadable directory without an error text would make errors[0] undefined, so the
		// message is looked at only if there is one.
		if (directory.unreadable && !directory.errors.empty()) {
			EXPECT_EQ(0u, directory.errors[0].message.rfind(shelf.at(c.unreadable), 0)) << directory.errors[0].message;
		}
	}
}

// Entering an archive is one level of --max-depth, and exclude patterns see
// the archive by its file's name and path.
TEST(ScanArchivesTest, WalkLimitsCountAnArchiveAsOneLevelAndMatchItsName) {
	Shelf shelf;
	struct Case {
		int maxDepth;
		std::string exclude;
		std::vector<std::string> reported;
	};
	// Depth 0 examines the shelf alone, which has no game itself. Depth 1 adds "plain" and the
	// tops of the archives: broken.zip fails there, and games.zip has no game at its top. Depth 2
	// reaches "one" inside games.zip. In the rows with -1 the pattern alone decides, and it may
	// name the archive by a wildcard, by its absolute path, or a directory inside it with or
	// without the "//".
	const std::vector<Case> cases = {
		{0, "", {}},
		{1, "", {"broken.zip//", "plain"}},
		{2, "", {"broken.zip//", "games.zip//one", "plain"}},
		{-1, "*.zip", {"plain"}},
		{-1, shelf.at("games.zip"), {"broken.zip//", "plain"}},
		{-1, "games.zip//one", {"broken.zip//", "plain"}},
		{-1, "one", {"broken.zip//", "plain"}},
	};
	for (const Case &c : cases) {
		Scan::WalkLimits limits;
		limits.maxDepth = c.maxDepth;
		if (!c.exclude.empty())
			limits.excludes = {c.exclude};
		std::vector<std::string> expected;
		for (const std::string &relative : c.reported)
			expected.push_back(shelf.at(relative));
		EXPECT_EQ(expected, pathsOf(scanned(shelf.tree.root(), true, limits))) << c.maxDepth << " " << c.exclude;
	}
}

TEST(ScanArchivesTest, WorkersWalkArchivesAsThisProcessDoes) {
	Shelf shelf;
	// Made before both scans, so that they run under the same settings. Depth 2 brings the nested
	// archive into the comparison.
	ArchiveSettingsFor settings(true, 2);
	const ScanReport inProcess = scanned(shelf.tree.root(), true);
	GameDatModule module;
	Scan::ParallelScanSettings parallel;
	parallel.jobs = 3;
	parallel.recursive = true;
	ScanReport report;
	Scan::ScanCollector collector(report);
	Scan::scanInWorkers({Scan::scanLocation(shelf.tree.root())}, ModuleList{&module}, parallel, collector);
	EXPECT_EQ(pathsOf(inProcess), pathsOf(report));
	EXPECT_EQ(inProcess.unreadablePaths, report.unreadablePaths);
	// pathsOf() sees only the directories kept in the report, so the number examined is compared
	// as well.
	EXPECT_EQ(inProcess.directoriesExamined, report.directoriesExamined);
}

// Says which process examined a directory: the game id is its pid.
class PidModule : public StubModule {
public:
	PidModule() : StubModule("pid") {}

	DetectedGames detectGames(const Common::FSList &listing) const override {
		DetectedGames games;
		// An empty listing gets no game, so each directory in the test below needs at least one
		// entry to show who examined it.
		if (!listing.empty())
			games.push_back(DetectedGame("pid", std::to_string(getpid()).c_str(), "Examined"));
		return games;
	}
};

// A compressed archive is read once per scan when one worker, which keeps it
// open, examines all its directories; the others take the plain ones.
TEST(ScanArchivesTest, TheDirectoriesOfAnArchiveGoToTheWorkerThatHasItOpen) {
	TempTree tree;
	std::vector<ArchiveWriter::Member> members;
	for (const char *name : {"one", "two", "three", "four"}) {
		tree.file(std::string("plain-") + name + "/game.dat", name);
		// The archive gets no entries for the directories themselves, unlike the one in Shelf.
		// They have to be worked out from the member paths, or the count of 5 below would not be
		// reached.
		members.push_back({std::string(name) + "/game.dat", std::string(4096, name[0]), true});
	}
	tree.file("games.zip", ArchiveWriter::zip(members));
	PidModule module;
	// With a single worker the check for one process id would hold whatever the scheduling.
	Scan::ParallelScanSettings parallel;
	parallel.jobs = 4;
	parallel.recursive = true;
	ScanReport report;
	Scan::ScanCollector collector(report);
	Scan::scanInWorkers({tree.root()}, ModuleList{&module}, parallel, collector);

	std::set<std::string> archiveWorkers;
	size_t inArchive = 0;
	for (const DirectoryReport &directory : report.directories) {
		// Fatal, because games[0] is read below. No directory here is empty, so each record
		// carries exactly one process id.
		ASSERT_EQ(1u, directory.games.size()) << directory.path;
		// Level 0 means a plain directory: the root and the four "plain-" ones. Any worker may
		// take those, so their ids are not collected.
		if (Scan::archiveLevel(directory.path) == 0)
			continue;
		++inArchive;
		archiveWorkers.insert(directory.games[0].gameId.std());
	}
	EXPECT_EQ(5u, inArchive) << "the archive's top and its four directories";
	EXPECT_EQ(1u, archiveWorkers.size());
}

TEST(ScanLocationTest, PathsKeepTheArchiveSeparatorOnlyAfterARegularFile) {
	TempTree tree;
	tree.file("a.zip", ArchiveWriter::zip({{"x/y/file", "data"}}));
	tree.file("notes.txt", "text");
	tree.dir("d");
	const std::string root = tree.root();
	struct Case {
		bool enabled;
		std::string given;
		std::string absolute;
		std::string scanned;
	};
	// The two results differ only for "/a.zip": absolutePath() keeps the file's path, while
	// scanLocation() adds "//" to enter it. One ".." too many stops at the archive's top instead
	// of leaving the file. After a directory or a missing file, "//" is just a double slash and
	// shrinks to one. b.zip is not in the archive, yet its "//" stays, so what lies inside an
	// archive is not looked up here.
	const std::vector<Case> cases = {
		{true, "/a.zip//x/./y/", "/a.zip//x/y", "/a.zip//x/y"},
		{true, "/a.zip//", "/a.zip//", "/a.zip//"},
		{true, "/a.zip//x/../..", "/a.zip//", "/a.zip//"},
		{true, "/a.zip//x/b.zip//c/", "/a.zip//x/b.zip//c", "/a.zip//x/b.zip//c"},
		{true, "/a.zip", "/a.zip", "/a.zip//"},
		{true, "/notes.txt", "/notes.txt", "/notes.txt"},
		{true, "/d//x", "/d/x", "/d/x"},
		{true, "/missing.zip//x", "/missing.zip/x", "/missing.zip/x"},
		{false, "/a.zip//x", "/a.zip/x", "/a.zip/x"},
		{false, "/a.zip", "/a.zip", "/a.zip"},
	};
	for (const Case &c : cases) {
		// The depth is 1 even for the path with two separators, which is still kept whole: the
		// allowed depth does not shorten a location.
		ArchiveSettingsFor settings(c.enabled, 1);
		EXPECT_EQ(root + c.absolute, Scan::absolutePath(root + c.given)) << c.given;
		EXPECT_EQ(root + c.scanned, Scan::scanLocation(root + c.given)) << c.given;
	}
}

TEST(ScanLocationTest, ChildAndParentLocationsStepOverTheArchiveSeparator) {
	struct Case {
		std::string parent;
		std::string name;
		std::string child;
	};
	// The test creates none of these paths. Each row is checked both ways: after "//" or the
	// root's "/" a name is added without another slash, and the parent of "/c/games/sky.zip//sky"
	// keeps its "//", since that is the archive's top and not the file.
	const std::vector<Case> cases = {
		{"/c/games", "sky", "/c/games/sky"},
		{"/", "sky", "/sky"},
		{"/c/games/sky.zip//", "sky", "/c/games/sky.zip//sky"},
		{"/c/games/sky.zip//sky", "SKY.DNR", "/c/games/sky.zip//sky/SKY.DNR"},
		{"/c/all.zip//games/sky.zip//", "sky", "/c/all.zip//games/sky.zip//sky"},
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.child, Scan::childLocation(c.parent, c.name));
		EXPECT_EQ(c.parent, Scan::parentLocation(c.child));
	}
	// The level is the number of archives entered, also when the location ends at an archive's
	// top: "all.zip//" and "sky.zip//" make 2 in the last check.
	EXPECT_EQ(0, Scan::archiveLevel("/c/games"));
	EXPECT_EQ(1, Scan::archiveLevel("/c/games/sky.zip//sky"));
	EXPECT_EQ(2, Scan::archiveLevel("/c/all.zip//games/sky.zip//"));
}

} // namespace
