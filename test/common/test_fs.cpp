/*
 * Checks how FSNode lists, describes and opens directory entries, and how FSDirectory finds files
 * in a tree down to a given depth. FSNodeTest builds a directory with links, hidden names and a
 * pipe; FSDirectoryTest runs the same SetUp and then adds deeper levels. namesOf turns results
 * into plain strings in the order given, so the comparisons check sorting as well as content.
 * Tests that index into a listing depend on that order too.
 */
#include "common/fs.h"
#include "common/stream.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Common::FSList;
using Common::FSNode;

std::vector<std::string> namesOf(const FSList &list) {
	std::vector<std::string> names;
	for (const FSNode &node : list)
		names.push_back(node.getName().c_str());
	return names;
}

std::vector<std::string> namesOf(const Common::Array<Common::Path> &list) {
	std::vector<std::string> names;
	for (const Common::Path &path : list)
		names.push_back(path.toString().c_str());
	return names;
}

// A game directory with the awkward entries a scan meets on real disks.
class FSNodeTest : public ::testing::Test {
protected:
	// The outside directory sits beside game, so a path below game reaches its file only through
	// linkdir or a ".." step. Sub stays empty here, which ListReplacesContentsOnSuccessOnly needs.
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		tree.file("game/b.dat", "bbbb");
		tree.file("game/A.DAT", "aa");
		tree.file("game/.hidden", "h");
		tree.dir("game/Sub");
		tree.dir("game/.cache");
		tree.file("outside/secret.dat", "s");
		tree.link(tree.path("outside"), "game/linkdir");
		tree.link(tree.path("game/b.dat"), "game/linkfile");
		tree.link(tree.path("missing"), "game/dangling");
		hasFifo = tree.fifo("game/pipe");
	}

	FSNode game() const { return FSNode(tree.path("game")); }

	TempTree tree;
	bool hasFifo = false;
};

TEST_F(FSNodeTest, ListingModes) {
	ASSERT_TRUE(hasFifo);
	struct Case { FSNode::ListMode mode; bool hidden; std::vector<std::string> names; };
	// linkdir, dangling and pipe are absent from all four lists: a link is listed when it leads to
	// a regular file, but not when it leads to a directory or nowhere. The order ignores case,
	// which puts linkfile before Sub.
	const Case cases[] = {
		{FSNode::kListFilesOnly, false, {"A.DAT", "b.dat", "linkfile"}},
		{FSNode::kListDirectoriesOnly, false, {"Sub"}},
		{FSNode::kListAll, false, {"A.DAT", "b.dat", "linkfile", "Sub"}},
		{FSNode::kListAll, true, {".cache", ".hidden", "A.DAT", "b.dat", "linkfile", "Sub"}},
	};
	for (const Case &c : cases) {
		FSList list;
		ASSERT_TRUE(game().getChildren(list, c.mode, c.hidden));
		EXPECT_EQ(c.names, namesOf(list)) << "mode " << c.mode << " hidden " << c.hidden;
	}
}

TEST_F(FSNodeTest, ChildrenCarryTheirPaths) {
	FSList list;
	ASSERT_TRUE(game().getChildren(list, FSNode::kListFilesOnly, false));
	ASSERT_FALSE(list.empty());
	EXPECT_EQ(Common::String(tree.path("game/A.DAT").c_str()), list[0].getPath().toString());
	EXPECT_EQ(game().getPath(), list[0].getParent().getPath());
	EXPECT_TRUE(list[2].isSymlink());
	EXPECT_TRUE(list[2].isRegularFile());
	EXPECT_EQ(4, list[2].getFileSize());
}

TEST_F(FSNodeTest, MissingNode) {
	FSNode missing = game().getChild("nothing.here");
	FSList list;
	EXPECT_FALSE(missing.exists());
	EXPECT_FALSE(missing.isDirectory());
	EXPECT_FALSE(missing.getChildren(list, FSNode::kListAll));
	EXPECT_EQ(nullptr, missing.createReadStream());
	EXPECT_EQ(-1, missing.getFileSize());
	EXPECT_EQ("nothing.here", missing.getName());
	EXPECT_FALSE(FSNode().exists());
	EXPECT_FALSE(FSNode().getChildren(list));
}

TEST_F(FSNodeTest, ReadsOnlyRegularFiles) {
	ASSERT_TRUE(hasFifo);
	// Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
	// createReadStream has to look at the file type first or the test would hang.
	FSNode pipe = game().getChild("pipe");
	EXPECT_TRUE(pipe.exists());
	EXPECT_FALSE(pipe.isRegularFile());
	EXPECT_EQ(-1, pipe.getFileSize());
	EXPECT_EQ(nullptr, pipe.createReadStream()) << "must neither block nor open";
	EXPECT_EQ(nullptr, game().createReadStream()) << "a directory";
	EXPECT_EQ(-1, game().getFileSize());

	std::unique_ptr<Common::SeekableReadStream> stream(game().getChild("linkfile").createReadStream());
	ASSERT_NE(nullptr, stream);
	EXPECT_EQ(4, stream->size());
}

TEST_F(FSNodeTest, LinkedScanRootIsADirectory) {
	// A listing of game leaves this link out, yet a node made for it directly is followed, so a
	// scan can start at a linked directory.
	FSNode root = game().getChild("linkdir");
	EXPECT_TRUE(root.isDirectory());
	EXPECT_TRUE(root.isSymlink());
	FSList list;
	ASSERT_TRUE(root.getChildren(list, FSNode::kListAll));
	EXPECT_EQ(std::vector<std::string>{"secret.dat"}, namesOf(list));
}

TEST_F(FSNodeTest, ListReplacesContentsOnSuccessOnly) {
	FSList list;
	// The stale entry tells the two outcomes apart: a failed listing leaves it in place, while
	// listing the empty Sub succeeds and must remove it.
	list.push_back(FSNode("stale"));
	EXPECT_FALSE(game().getChild("A.DAT").getChildren(list, FSNode::kListAll));
	EXPECT_EQ(1u, list.size());
	ASSERT_TRUE(game().getChild("Sub").getChildren(list, FSNode::kListAll));
	EXPECT_TRUE(list.empty());
}

TEST(FSNodeOrderTest, SortsByNameIgnoringCaseThenExactly) {
	// d/B and d/b are equal once case is ignored, so the exact comparison decides: 'B' (0x42)
	// comes before 'b' (0x62).
	std::vector<FSNode> nodes = {FSNode("d/b"), FSNode("d/B"), FSNode("d/a"), FSNode("c/a")};
	std::sort(nodes.begin(), nodes.end());
	std::vector<std::string> paths;
	for (const FSNode &n : nodes)
		paths.push_back(n.getPath().toString().c_str());
	EXPECT_EQ((std::vector<std::string>{"c/a", "d/a", "d/B", "d/b"}), paths);
	EXPECT_EQ(".", FSNode("bare").getParent().getPath().toString());
	EXPECT_EQ("/", FSNode("/").getParent().getPath().toString());
}

class FSDirectoryTest : public FSNodeTest {
protected:
	void SetUp() override {
		FSNodeTest::SetUp();
		tree.file("game/Sub/Deep/inner.dat", "i");
		tree.file("game/Sub/sub.dat", "s");
		tree.file("game/Sub/A.DAT", "other");
	}
};

TEST_F(FSDirectoryTest, MembersDownToTheDepth) {
	struct Case { int depth; bool flat; std::vector<std::string> members; };
	// Depth 1 means the directory's own files and each further step adds a level; 0 gives the same
	// as 1. A directory's files come before those of its subdirectories, so Sub/sub.dat precedes
	// Sub/Deep/inner.dat. Flat drops the directory part, so A.DAT can appear twice.
	const Case cases[] = {
		{1, false, {".hidden", "A.DAT", "b.dat", "linkfile"}},
		{2, false, {".hidden", "A.DAT", "b.dat", "linkfile", "Sub/A.DAT", "Sub/sub.dat"}},
		{3, false, {".hidden", "A.DAT", "b.dat", "linkfile", "Sub/A.DAT", "Sub/sub.dat", "Sub/Deep/inner.dat"}},
		{3, true, {".hidden", "A.DAT", "b.dat", "linkfile", "A.DAT", "sub.dat", "inner.dat"}},
		{0, false, {".hidden", "A.DAT", "b.dat", "linkfile"}},
	};
	for (const Case &c : cases) {
		Common::FSDirectory dir(game(), c.depth, c.flat);
		Common::Array<Common::Path> members;
		EXPECT_EQ(static_cast<int>(c.members.size()), dir.listMembers(members));
		EXPECT_EQ(c.members, namesOf(members)) << "depth " << c.depth << " flat " << c.flat;
	}
}

TEST_F(FSDirectoryTest, MatchingIgnoresCase) {
	Common::FSDirectory nested(game(), 3, false);
	Common::Array<Common::Path> found;
	EXPECT_EQ(2, nested.listMatchingMembers(found, Common::Path("*.dat")));
	// The star does not cross a slash, so the first pattern finds only the two top-level files.
	// This call adds to found and returns just its own 2, which makes 4 names in total.
	EXPECT_EQ(2, nested.listMatchingMembers(found, Common::Path("SUB/*.DAT")));
	EXPECT_EQ((std::vector<std::string>{"A.DAT", "b.dat", "Sub/A.DAT", "Sub/sub.dat"}), namesOf(found));

	Common::FSDirectory flat(game(), 3, true);
	found.clear();
	EXPECT_EQ(1, flat.listMatchingMembers(found, Common::Path("INNER.*")));
}

TEST_F(FSDirectoryTest, LookupStaysInside) {
	Common::FSDirectory nested(game(), 3, false);
	EXPECT_TRUE(nested.hasFile(Common::Path("sub/deep/INNER.DAT")));
	EXPECT_TRUE(nested.hasFile(Common::Path("./Sub//sub.dat")));
	EXPECT_FALSE(nested.hasFile(Common::Path("Sub"))) << "members are files";
	// Refused although it would resolve to game/b.dat, a member: the ".." step alone rules it out.
	EXPECT_FALSE(nested.hasFile(Common::Path("Sub/../b.dat")));
	EXPECT_FALSE(nested.hasFile(Common::Path("../outside/secret.dat")));
	EXPECT_FALSE(nested.hasFile(Common::Path(tree.path("game/b.dat").c_str()))) << "absolute";
	EXPECT_FALSE(nested.hasFile(Common::Path("linkdir/secret.dat"))) << "through a directory link";
	EXPECT_FALSE(Common::FSDirectory(game(), 2, false).hasFile(Common::Path("Sub/Deep/inner.dat"))) << "too deep";

	Common::FSDirectory flat(game(), 3, true);
	EXPECT_TRUE(flat.hasFile(Common::Path("inner.dat")));
	EXPECT_FALSE(flat.hasFile(Common::Path("Sub/sub.dat")));
	// Two files answer to a.dat here, game/A.DAT with 2 bytes and game/Sub/A.DAT with 5, so the
	// size tells which one was opened.
	std::unique_ptr<Common::SeekableReadStream> first(flat.createReadStreamForMember(Common::Path("a.dat")));
	ASSERT_NE(nullptr, first);
	EXPECT_EQ(2, first->size()) << "the directory's own file before its subdirectory's";
}

TEST_F(FSDirectoryTest, ExactCaseWinsOverOtherCase) {
	// Needs a file system that tells case apart, since sub.dat with 1 byte is already there; a
	// size of 6 shows that the exact spelling was opened.
	tree.file("game/Sub/sub.DAT", "longer");
	Common::FSDirectory nested(game(), 2, false);
	std::unique_ptr<Common::SeekableReadStream> exact(nested.createReadStreamForMember(Common::Path("Sub/sub.DAT")));
	ASSERT_NE(nullptr, exact);
	EXPECT_EQ(6, exact->size());
}

} // namespace
