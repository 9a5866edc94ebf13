#include "common/detection-scope.h"
#include "common/fs-observer.h"
#include "common/stream.h"
#include "temp_tree.h"
#include "warning_log.h"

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

	std::map<std::string, int> listings;
	int stats = 0;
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

} // namespace
