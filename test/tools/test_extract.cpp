// Copying a directory of nodes onto disk, as `add --extract-to` copies a
// game's directory out of an archive; shown here over plain scratch trees.
#include "tools/tarvex-detect/extract.h"

#include "scan/scan.h"

#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string readFile(const std::string &path) {
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

std::set<std::string> entriesOf(const std::string &directory) {
	std::set<std::string> names;
	// With an error code the iterator does not throw: a directory that is not there gives an empty
	// set.
	std::error_code missing;
	for (const auto &entry : fs::directory_iterator(directory, missing))
		names.insert(entry.path().filename().string());
	return names;
}

// Every entry below `root`, as "d relative" or "f relative bytes".
std::set<std::string> treeOf(const std::string &root) {
	std::set<std::string> entries;
	// Throws when `root` does not exist, unlike entriesOf, so the tree must be there before the
	// call.
	for (const auto &entry : fs::recursive_directory_iterator(root)) {
		const std::string relative = fs::relative(entry.path(), root).string();
		// Asked before is_directory, which follows links: a link to a directory would otherwise be
		// listed as "d", and one to a file as "f" with the target's bytes. Links get "l relative",
		// without their target.
		if (entry.is_symlink())
			entries.insert("l " + relative);
		else if (entry.is_directory())
			entries.insert("d " + relative);
		else
			entries.insert("f " + relative + " " + readFile(entry.path().string()));
	}
	return entries;
}

TEST(Extract, CopiesTheDirectoryWholeIntoADestinationMadeForIt) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// Larger than one block of the copy, and with every byte value.
	std::string large;
	// 31 is odd, so any 256 steps in a row give each byte value once: 0, 31, 62, and at i = 9 279,
	// which wraps to 23. The largest product, 6199969, fits an int.
	for (int i = 0; i < 200000; ++i)
		large += static_cast<char>(i * 31);
	tree.file("games/sky/SKY.DNR", "dnr");
	tree.file("games/sky/.hidden", "kept");
	tree.file("games/sky/sub/deep/sky.dsk", large);
	tree.dir("games/sky/empty");
	ASSERT_TRUE(tree.fifo("games/sky/pipe"));

	// Neither `out` nor `out/extracted` has been laid, so both levels are left to the extraction
	// to make.
	const std::string into = tree.path("out/extracted");
	std::string failure;
	const std::string copy = TarvexDetect::extractDirectory(Common::FSNode(tree.path("games/sky")), into, "sky", failure);
	ASSERT_EQ(copy, Scan::absolutePath(into + "/sky")) << failure;
	EXPECT_EQ(failure, "");
	// Only directories and regular files are made: the FIFO is left behind.
	EXPECT_EQ(treeOf(copy), (std::set<std::string>{"f SKY.DNR dnr", "f .hidden kept", "d sub", "d sub/deep",
	                                               "f sub/deep/sky.dsk " + large, "d empty"}));
	// The copy is all that is left there; the destination was made private.
	EXPECT_EQ(entriesOf(into), std::set<std::string>{"sky"});
	struct stat status;
	ASSERT_EQ(::stat(into.c_str(), &status), 0);
	// The mask drops the file type bits that st_mode also holds.
	EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// A copy that cannot be made whole is not made at all: the destination
// holds what it held before, and nothing is overwritten.
TEST(Extract, ACopyThatCannotBeMadeWholeLeavesTheDestinationAsItWas) {
	struct Case {
		const char *what;
		// Adds the case's one obstacle to the tree that all cases share; empty where the source or
		// the name is itself the obstacle.
		std::function<void(const TempTree &)> lay;
		std::string source;
		std::string name;
		// A part of the message only, since the full one holds the scratch tree's own path.
		std::string failure;
	};
	// The dangling link matters because a check that follows links would find nothing at `out/sky`
	// and take the name as free.
	const std::vector<Case> cases{
		{"an empty directory has the name", [](const TempTree &t) { t.dir("out/sky"); }, "games/sky", "sky",
		 "/out/sky' exists already, and is never overwritten"},
		{"a file has the name", [](const TempTree &t) { t.file("out/sky", "mine"); }, "games/sky", "sky",
		 "/out/sky' exists already, and is never overwritten"},
		{"a dangling link has the name", [](const TempTree &t) { t.link("nowhere", "out/sky"); }, "games/sky", "sky",
		 "/out/sky' exists already, and is never overwritten"},
		{"a link among the files", [](const TempTree &t) { t.link("../../../secret", "games/sky/sub/key"); }, "games/sky",
		 "sky", "'sub/key' is a symbolic link, which is never extracted"},
		{"a name that leaves the destination", [](const TempTree &) {}, "games/sky", "..", "'..' is not a plain file name"},
		{"a name with a separator", [](const TempTree &) {}, "games/sky", "a/b", "'a/b' is not a plain file name"},
		{"a source that is no directory", [](const TempTree &) {}, "games/sky/SKY.DNR", "sky",
		 "/games/sky/SKY.DNR' is not a directory that can be read"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		// The target of the link case: from `games/sky/sub`, `../../../secret` leads here, so that
		// link is refused although it resolves.
		tree.file("secret", "not to be read");
		tree.file("games/sky/SKY.DNR", "dnr");
		tree.file("games/sky/sub/sky.dsk", "dsk");
		tree.dir("out");
		c.lay(tree);
		// Taken after `lay`, so that an obstacle placed in `out` must survive too.
		const std::set<std::string> before = treeOf(tree.path("out"));

		std::string failure;
		EXPECT_EQ(TarvexDetect::extractDirectory(Common::FSNode(tree.path(c.source)), tree.path("out"), c.name, failure), "");
		EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
		// Also catches a partial copy, such as files written before the link was met.
		EXPECT_EQ(treeOf(tree.path("out")), before);
	}
}

TEST(Extract, ADestinationThatIsNoDirectoryIsSaid) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("games/sky/SKY.DNR", "dnr");
	tree.file("out", "a file");
	std::string failure;
	EXPECT_EQ(TarvexDetect::extractDirectory(Common::FSNode(tree.path("games/sky")), tree.path("out/deeper"), "sky", failure),
	          "");
	// The message names `out`, the level that blocks, and not the `out/deeper` that was asked for.
	EXPECT_EQ(failure, "cannot make '" + tree.path("out") + "': not a directory");
	EXPECT_EQ(readFile(tree.path("out")), "a file");
}

TEST(Extract, TheCopyIsNamedAfterTheDirectoryOrItsArchive) {
	// What follows the last `//` is a path inside the archive, and its last part is the name. When
	// nothing follows, the archive's own name serves without its suffix: `Queen.TAR.GZ` loses both
	// parts whatever their case, `disc.one.iso` only `.iso`, and `.zip` stays whole, as nothing
	// would be left.
	const std::vector<std::pair<std::string, std::string>> cases{
		{"/c/games/sky.zip//sky", "sky"},
		{"/c/games/sky.zip//sky/cd/data", "data"},
		{"/c/games/sky.zip//", "sky"},
		{"/c/games/Queen.TAR.GZ//", "Queen"},
		{"/c/games/queen.tgz//", "queen"},
		{"/c/games/disc.one.iso//", "disc.one"},
		{"/c/all.zip//games/sky.zip//", "sky"},
		{"/c/all.zip//games/sky.zip//sky", "sky"},
		{"/c/games/.zip//", ".zip"},
		{"/c/games/sky", "sky"},
	};
	for (const auto &[location, name] : cases)
		EXPECT_EQ(TarvexDetect::extractedName(location), name) << location;
}

} // namespace
