/*
 * Checks how the shared search manager picks a file among registered directories and archives, by
 * priority, order of adding, depth and flat lookup. The fixture builds a temporary tree whose
 * files hold distinct texts, so the content read through contentsOf tells which entry answered.
 * Tests register their entries in the body, and TearDown drops what is left of them.
 */
#include "common/archive.h"
#include "common/file.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Common::File;
using Common::FSNode;
using Common::Path;

// Entries are registered under names of this suite only and removed again,
// so the shared search manager is left as it was found.
class SearchManagerTest : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		tree.file("low/same.dat", "low");
		tree.file("low/onlylow.dat", "L");
		tree.file("high/SAME.DAT", "high!");
		tree.file("equal/same.dat", "equal");
		tree.file("nested/sub/deep.dat", "deep");
		tree.file("secret.dat", "secret");
	}
	void TearDown() override {
		// Goes through all the names, including those a test never added or already removed, so
		// removing an absent name has to be harmless.
		for (const char *name : kNames)
			SearchMan.remove(name);
	}
	void add(const char *name, const char *dir, int priority, int depth = 1, bool flat = false) {
		SearchMan.addDirectory(name, FSNode(tree.path(dir)), priority, depth, flat);
	}
	std::string contentsOf(const char *path) {
		File file;
		if (!file.open(Path(path)))
			return "<none>";
		std::string out(static_cast<size_t>(file.size()), '\0');
		// Cut to the bytes really read, so a short read shows up as a shorter text.
		out.resize(file.read(out.data(), static_cast<uint32_t>(out.size())));
		return out;
	}

	static constexpr const char *kNames[] = {"smtest-low", "smtest-high", "smtest-equal", "smtest-nested"};
	TempTree tree;
};

TEST_F(SearchManagerTest, HigherPriorityFirstThenOrderAdded) {
	add("smtest-low", "low", 0);
	add("smtest-equal", "equal", 0);
	EXPECT_EQ("low", contentsOf("same.dat")) << "equal priorities: the first added wins";
	add("smtest-high", "high", 5);
	EXPECT_EQ("high!", contentsOf("same.dat")) << "found ignoring case";
	EXPECT_EQ("L", contentsOf("onlylow.dat"));
	SearchMan.remove("smtest-high");
	EXPECT_EQ("low", contentsOf("same.dat"));
	EXPECT_FALSE(SearchMan.hasArchive("smtest-high"));
}

TEST_F(SearchManagerTest, NameAlreadyPresentIsIgnored) {
	add("smtest-low", "low", 0);
	add("smtest-low", "high", 10);
	// Had the second entry replaced the first or been kept beside it, its priority 10 would give
	// high! here.
	EXPECT_EQ("low", contentsOf("same.dat"));
	SearchMan.remove("smtest-low");
	EXPECT_FALSE(File::exists(Path("onlylow.dat")));
}

TEST_F(SearchManagerTest, DepthAndFlatEntries) {
	add("smtest-nested", "nested", 0, 2, false);
	EXPECT_EQ("deep", contentsOf("sub/deep.dat"));
	EXPECT_EQ("<none>", contentsOf("deep.dat"));
	// Must go first, since adding a name already present is ignored and the flat entry would never
	// take effect.
	SearchMan.remove("smtest-nested");
	add("smtest-nested", "nested", 0, 2, true);
	EXPECT_EQ("deep", contentsOf("deep.dat")) << "a bare name in a flat entry";
	Common::Array<Path> found;
	EXPECT_EQ(1, SearchMan.listMatchingMembers(found, Path("DEEP.*")));
}

TEST_F(SearchManagerTest, EntriesCannotBeLeft) {
	add("smtest-low", "low", 0);
	// Seen from low, this path leads to the secret.dat that SetUp created, so a miss shows that
	// the entry refused to go up, not that the file is absent.
	EXPECT_FALSE(SearchMan.hasFile(Path("../secret.dat")));
	EXPECT_FALSE(SearchMan.hasFile(Path(tree.path("secret.dat").c_str())));
	EXPECT_EQ("secret", contentsOf(tree.path("secret.dat").c_str())) << "an absolute path is still a file-system path";
}

TEST_F(SearchManagerTest, TakesOwnershipOfArchives) {
	SearchMan.add("smtest-equal", new Common::FSDirectoryArchive(FSNode(tree.path("equal")), 1, false), 1);
	// A duplicate name: the archive handed over is deleted, not leaked.
	SearchMan.add("smtest-equal", new Common::FSDirectoryArchive(FSNode(tree.path("low")), 1, false), 1);
	EXPECT_EQ("equal", contentsOf("same.dat"));
}

} // namespace
