/*
 * Checks how Path splits, joins and converts separators, comparing most results as text with '/'
 * between components.
 */
#include "common/path.h"

#include <gtest/gtest.h>

namespace {

using Common::Path;

TEST(PathTest, Components) {
	struct Case { const char *path; const char *baseName; const char *parent; };
	// A trailing separator does not count as an empty last component, so a/b/ still ends in b. The
	// root is its own parent, while a bare name has an empty one.
	const Case cases[] = {
		{"a/b", "b", "a"},
		{"a/b/", "b", "a"},
		{"name", "name", ""},
		{"/top", "top", "/"},
		{"/", "", "/"},
		{"", "", ""},
		{"x/y/z.dat", "z.dat", "x/y"},
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.baseName, Path(c.path).baseName()) << c.path;
		EXPECT_EQ(c.parent, Path(c.path).getParent().toString()) << c.path;
	}
}

TEST(PathTest, JoinAddsOneSeparator) {
	EXPECT_EQ("a/b", Path("a").join("b").toString());
	EXPECT_EQ("a/b", Path("a/").join("b").toString());
	EXPECT_EQ("a/b", Path("a").join("/b").toString());
	// An empty left side adds no separator, which would otherwise turn a relative path into an
	// absolute one.
	EXPECT_EQ("b", Path("").join("b").toString());
	EXPECT_EQ("/b", Path("/").join("b").toString());
	EXPECT_EQ("a", Path("a").join("").toString());
}

TEST(PathTest, Separators) {
	Path mac("Disk:Folder:File", ':');
	EXPECT_EQ("Disk/Folder/File", mac.toString());
	EXPECT_EQ("Disk\\Folder\\File", mac.toString('\\'));
	EXPECT_TRUE(Path("DATA/Sub/File.Dat").equalsIgnoreCase(Path("data/sub/file.dat")));
	EXPECT_TRUE(Path("Sub/File.DAT").matchPattern(Path("sub/*.dat")));
	EXPECT_FALSE(Path("Sub/File.DAT").matchPattern(Path("*.dat"))) << "'*' does not cross a separator";
}

} // namespace
