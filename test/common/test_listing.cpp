#include "common/detection-scope.h"
#include "common/fs-observer.h"
#include "common/stream.h"
#include "temp_tree.h"
#include "unprivileged.h"
#include "warning_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class ListingCounter : public Common::FSObserver {
public:
	void listed(const Common::String &path) override { ++listings[path.std()]; }
	void statted(const Common::String &path) override { ++stats; }
	void entryExamined(const Common::String &path) override { ++examined[path.std()]; }

	std::map<std::string, int> listings;
	int stats = 0;
	std::map<std::string, int> examined;
};

const Common::FSNode *findNamed(const Common::FSList &list, const char *name) {
	for (const Common::FSNode &node : list) {
		if (node.getName() == name)
			return &node;
	}
	return nullptr;
}

// The four listings a scan's modules ask of one directory, hidden entries
// with and without.
struct EveryMode {
	Common::FSList all, files, dirs, visible;
};

bool listInEveryMode(const Common::FSNode &node, EveryMode &lists) {
	return node.getChildren(lists.all, Common::FSNode::kListAll, true) &&
	       node.getChildren(lists.files, Common::FSNode::kListFilesOnly, true) &&
	       node.getChildren(lists.dirs, Common::FSNode::kListDirectoriesOnly, true) &&
	       node.getChildren(lists.visible, Common::FSNode::kListAll, false);
}

// A listed entry answers from what its listing saw, with no further call.
TEST(ListingRecord, EntriesAnswerFromTheirListing) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("game.dat", std::string(1234, 'x'));
	tree.dir("data");
	tree.link("game.dat", "alias.dat");
	const Common::FSList listing = tree.listing();

	ListingCounter counter;
	Common::FSObserverGuard observing(counter);
	struct Case { const char *name; bool directory; bool link; int64_t size; };
	const Case cases[] = {{"game.dat", false, false, 1234}, {"data", true, false, -1}, {"alias.dat", false, true, 1234}};
	for (const Case &c : cases) {
		const Common::FSNode *node = findNamed(listing, c.name);
		ASSERT_NE(node, nullptr) << c.name;
		EXPECT_TRUE(node->exists()) << c.name;
		EXPECT_TRUE(node->isReadable()) << c.name;
		EXPECT_EQ(node->isDirectory(), c.directory) << c.name;
		EXPECT_EQ(node->isRegularFile(), !c.directory) << c.name;
		EXPECT_EQ(node->isSymlink(), c.link) << c.name;
		EXPECT_EQ(node->getFileSize(), c.size) << c.name;
	}
	EXPECT_EQ(counter.stats, 0);
}

// Inside a scope a directory is read once whatever the list mode; the
// listings keep their promises (no directory link, no FIFO); the next scope
// reads it afresh.
TEST(ListingScope, ReadsADirectoryOncePerScope) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("a.dat");
	tree.file(".hidden");
	tree.dir("sub");
	tree.link("sub", "sublink");
	const bool haveFifo = tree.fifo("pipe");
	const Common::FSNode root(Common::String(tree.root().c_str()));

	ListingCounter counter;
	Common::FSObserverGuard observing(counter);
	for (int scan = 0; scan < 2; ++scan) {
		Common::DetectionScope scope;
		EveryMode lists;
		ASSERT_TRUE(listInEveryMode(root, lists));
		EXPECT_EQ(lists.all.size(), 3u);
		EXPECT_EQ(lists.files.size(), 2u);
		ASSERT_EQ(lists.dirs.size(), 1u);
		EXPECT_EQ(lists.dirs[0].getName(), "sub");
		EXPECT_EQ(lists.visible.size(), 2u);
		EXPECT_EQ(findNamed(lists.all, "sublink"), nullptr);
		EXPECT_EQ(findNamed(lists.all, "pipe"), nullptr);
	}
	EXPECT_EQ(counter.listings[tree.root()], 2);
	EXPECT_EQ(counter.stats, 0);
	if (haveFifo) {
		Common::DetectionScope scope;
		Common::FSList all;
		root.getChildren(all);
		std::unique_ptr<Common::SeekableReadStream> stream(root.getChild("pipe").createReadStream());
		EXPECT_EQ(stream, nullptr);
	}
}

// Links that lead nowhere (their target missing, a loop, a path through a
// file) are left out of listings with one warning per directory and scope,
// however often and in whatever mode the directory is listed; links that
// work are listed as before. A subdirectory listed through its node warns
// of none: a scan that reaches it names it by path.
TEST(ListingScope, BrokenLinksAreWarnedOfOncePerDirectory) {
	struct Case {
		const char *what;
		std::vector<std::pair<const char *, const char *>> links; // target, name
		size_t files;
		std::vector<std::string> warnings;
	};
	const Case cases[] = {
		{"working links", {{"a.dat", "alias.dat"}, {"sub", "sublink"}}, 2, {}},
		{"one dangling link", {{"missing", "gone"}}, 1, {"skipped 1 broken link 'gone'"}},
		{"several kinds",
		 {{"missing", "zeta"}, {"loop", "loop"}, {"a.dat/inside", "b-through-file"}, {"nothing", ".hidden-gone"}},
		 1,
		 {"skipped 4 broken links ('.hidden-gone' and 3 more)"}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		tree.file("a.dat", "a");
		tree.dir("sub");
		tree.link("missing", "sub/stale");
		for (const auto &link : c.links)
			tree.link(link.first, link.second);
		const Common::FSNode root(Common::String(tree.root().c_str()));

		WarningLog log;
		Common::DetectionScope scope;
		EveryMode lists;
		ASSERT_TRUE(listInEveryMode(root, lists));
		ASSERT_EQ(lists.dirs.size(), 1u);
		Common::FSList inSub;
		ASSERT_TRUE(lists.dirs[0].getChildren(inSub, Common::FSNode::kListAll));
		EXPECT_EQ(log.warnings, c.warnings);
		EXPECT_EQ(lists.files.size(), c.files);
		EXPECT_TRUE(inSub.empty());
	}
}

// Inside a scope that has read the directory, getChild answers from that
// reading: a seen name with its record, an unseen one as missing.
TEST(ListingScope, ChildrenOfAReadDirectoryNeedNoStat) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("Game.dat", "12345");
	tree.dir("sub");
	const Common::FSNode root(Common::String(tree.root().c_str()));

	Common::DetectionScope scope;
	Common::FSList all;
	ASSERT_TRUE(root.getChildren(all, Common::FSNode::kListAll));
	ListingCounter counter;
	Common::FSObserverGuard observing(counter);
	EXPECT_EQ(root.getChild("Game.dat").getFileSize(), 5);
	EXPECT_TRUE(root.getChild("sub").isDirectory());
	EXPECT_FALSE(root.getChild("missing.dat").exists());
	EXPECT_FALSE(root.getChild("game.dat").exists());
	EXPECT_EQ(counter.stats, 0);
	EXPECT_TRUE(counter.listings.empty());
}

// An entry's kind comes with the directory's reading; its mode and size
// from one stat at the first question that needs them, shared by every copy
// of its node. A link is examined at the listing: its target decides.
TEST(ListingRecord, ModeAndSizeAreExaminedOnceAtTheFirstQuestion) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("game.dat", std::string(1234, 'x'));
	tree.file("other.dat", std::string(10, 'x'));
	tree.dir("data");
	tree.link("game.dat", "alias.dat");

	ListingCounter counter;
	Common::FSObserverGuard observing(counter);
	for (const bool inScope : {false, true}) {
		SCOPED_TRACE(inScope ? "in a scope" : "outside a scope");
		counter.examined.clear();
		std::unique_ptr<Common::DetectionScope> scope(inScope ? new Common::DetectionScope() : nullptr);
		const Common::FSList listing = tree.listing();
		ASSERT_EQ(listing.size(), 4u);
		EXPECT_EQ(counter.examined[tree.path("alias.dat")], 1);
		for (const Common::FSNode &node : listing) {
			EXPECT_TRUE(node.exists());
			EXPECT_EQ(node.isDirectory(), node.getName() == "data");
		}
		const std::map<std::string, int> atListing = counter.examined;
		const Common::FSList copy = listing;
		const Common::FSNode *game = findNamed(copy, "game.dat");
		ASSERT_NE(game, nullptr);
		EXPECT_EQ(game->getFileSize(), 1234);
		EXPECT_EQ(findNamed(listing, "game.dat")->getFileSize(), 1234);
		EXPECT_TRUE(findNamed(listing, "data")->isReadable());
		EXPECT_EQ(findNamed(copy, "alias.dat")->getFileSize(), 1234);
		for (const Common::FSNode &node : listing)
			EXPECT_LE(counter.examined[node.getPath().toString().std()], 1) << node.getName().c_str();
		EXPECT_EQ(counter.examined[tree.path("game.dat")], 1);
		EXPECT_EQ(counter.examined[tree.path("other.dat")], atListing.count(tree.path("other.dat")) ? 1 : 0);
	}
}

// An entry gone between its listing and its first stat is warned of then,
// as the listing would have, and has no size; its kind stays as listed.
TEST(ListingRecord, AnEntryGoneBeforeItsStatIsWarnedOfThen) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("a.dat", "a");
	tree.file("b.dat", "b");

	ListingCounter counter;
	Common::FSObserverGuard observing(counter);
	Common::DetectionScope scope;
	const Common::FSList listing = tree.listing();
	ASSERT_EQ(listing.size(), 2u);
	if (counter.examined.size() == 2u)
		GTEST_SKIP() << "the file system gives no entry kinds: every entry is examined as it is listed";
	const Common::FSNode &unexamined = counter.examined.count(tree.path("a.dat")) ? listing[1] : listing[0];
	ASSERT_EQ(::unlink(tree.path("a.dat").c_str()), 0);
	ASSERT_EQ(::unlink(tree.path("b.dat").c_str()), 0);

	WarningLog log;
	for (const Common::FSNode &node : listing)
		EXPECT_EQ(node.getFileSize(), &node == &unexamined ? -1 : 1) << node.getName().c_str();
	EXPECT_FALSE(unexamined.isReadable());
	EXPECT_TRUE(unexamined.isRegularFile());
	const std::string expected = "cannot examine '" + unexamined.getName().std() + "': No such file or directory";
	EXPECT_EQ(log.warnings, std::vector<std::string>{expected});
}

// Readability is judged for the user the process is, also in a child that
// became another user after the parent listed as itself.
TEST(ListingRecord, ReadabilityIsJudgedForTheUserTheProcessIs) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("open.dat", "o");
	tree.file("closed.dat", "c");
	ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
	ASSERT_EQ(::chmod(tree.path("open.dat").c_str(), 0644), 0);
	ASSERT_EQ(::chmod(tree.path("closed.dat").c_str(), 0000), 0);
	const Common::FSList asParent = tree.listing();
	ASSERT_EQ(asParent.size(), 2u);
	EXPECT_EQ(findNamed(asParent, "closed.dat")->isReadable(), ::geteuid() == 0);

	const int status = runUnprivileged([&] {
		const Common::FSList listing = tree.listing();
		const Common::FSNode *open = findNamed(listing, "open.dat");
		const Common::FSNode *closed = findNamed(listing, "closed.dat");
		int failures = expectInChild(open && closed, "both files are listed");
		failures += expectInChild(open && open->isReadable() && open->getFileSize() == 1, "the open file is readable");
		failures += expectInChild(closed && !closed->isReadable() && closed->getFileSize() == -1, "the closed file is not");
		return failures;
	});
	if (status == kCannotDropPrivileges)
		GTEST_SKIP() << "running as root, and the privileges of user 65534 could not be taken";
	EXPECT_EQ(status, 0);
}

// Inside a scope a directory named by path is asked whether it is one by
// opening it; the answers are those of a stat.
TEST(ListingScope, ADirectoryNamedByPathAnswersAsAStatWould) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("game/a.dat", "a");
	tree.link("game", "linked");
	tree.link("nowhere", "dangling");
	struct Case { const char *name; bool directory; };
	const Case cases[] = {{"game", true}, {"linked", true}, {"game/a.dat", false}, {"missing", false}, {"dangling", false}};
	for (const Case &c : cases) {
		Common::DetectionScope scope;
		const Common::FSNode node(Common::String(tree.path(c.name).c_str()));
		EXPECT_EQ(node.isDirectory(), c.directory) << c.name;
		EXPECT_EQ(node.isDirectory(), c.directory) << c.name << ", asked again";
		Common::FSList entries;
		EXPECT_EQ(node.getChildren(entries, Common::FSNode::kListAll), c.directory) << c.name;
		EXPECT_EQ(entries.size(), c.directory ? 1u : 0u) << c.name;
	}

	// One that may be searched but not read is a directory all the same.
	ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
	ASSERT_EQ(::chmod(tree.path("game").c_str(), 0311), 0);
	const int status = runUnprivileged([&] {
		Common::DetectionScope scope;
		const Common::FSNode node(Common::String(tree.path("game").c_str()));
		Common::FSList entries;
		int failures = expectInChild(node.isDirectory(), "the unreadable directory is a directory");
		failures += expectInChild(!node.getChildren(entries, Common::FSNode::kListAll), "it cannot be listed");
		return failures;
	});
	::chmod(tree.path("game").c_str(), 0755);
	if (status == kCannotDropPrivileges)
		GTEST_SKIP() << "running as root, and the privileges of user 65534 could not be taken";
	EXPECT_EQ(status, 0);
}

} // namespace
