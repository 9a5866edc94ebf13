// Reading a rows file: only a regular file of at most 8 MiB is read, and
// each refusal says why in the words the user sees after "refused: ".
#include "scan/rows.h"

#include "common/scoped_environment.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Covers how rows files are read, located, listed and saved, by calling the Scan functions on
// files made in a TempTree and on variables set through a ScopedEnvironment. Reading reports
// through an output text and an output reason. Listing joins the directories the environment names
// with the files named by the caller. Saving makes its directory, picks a new name and hands back
// the path, which the read function then takes to check what was stored.
const size_t kLimit = 8 * 1024 * 1024;

TEST(RowsFileTest, ReadsARegularFileUpToTheLimitAndSaysWhyItRefusesOthers) {
	TempTree tree;
	tree.file("rows.json", R"({"engine": "touche", "rows": []})");
	tree.file("full.json", std::string(kLimit, ' '));
	// One byte past the limit: 8 * 1024 * 1024 is 8388608, so this file has 8388609 bytes and is
	// refused, while full.json with exactly 8388608 is still read.
	tree.file("over.json", std::string(kLimit + 1, ' '));
	tree.dir("directory.json");
	ASSERT_TRUE(tree.fifo("fifo.json"));
	tree.link("rows.json", "link.json");

	struct Case {
		const char *name;
		bool read;
		std::string problem;
	};
	const Case cases[] = {
		{"rows.json", true, ""},
		{"link.json", true, ""},
		{"full.json", true, ""},
		{"over.json", false, "larger than 8388608 bytes"},
		{"directory.json", false, "not a regular file"},
		// Never opened, so the read cannot block.
		{"fifo.json", false, "not a regular file"},
		{"missing.json", false, "No such file or directory"},
		{"rows.json/below", false, "Not a directory"},
	};
	for (const Case &c : cases) {
		std::string text = "before";
		std::string problem;
		EXPECT_EQ(c.read, Scan::readRowsFile(tree.path(c.name), text, problem)) << c.name;
		EXPECT_EQ(c.problem, problem) << c.name;
		if (c.read) {
			// The sizes differ by the 6 bytes of "before" if the read appends to the text instead
			// of replacing it. For link.json, file_size() follows the link and gives the target's
			// size.
			EXPECT_EQ(std::filesystem::file_size(tree.path(c.name)), text.size()) << c.name;
		}
	}
}

TEST(RowsFileTest, TheUsersRowsAreBelowTheirDataDirectory) {
	ScopedEnvironment environment;
	environment.set("XDG_DATA_HOME", "/data");
	EXPECT_EQ("/data/tarvex/rows", Scan::userRowsDirectory());
	environment.set("XDG_DATA_HOME", nullptr);
	environment.set("HOME", "/home/u");
	EXPECT_EQ("/home/u/.local/share/tarvex/rows", Scan::userRowsDirectory());
	// XDG_DATA_HOME is still unset here, so HOME decides, and a relative HOME must not lead to a
	// directory below the working directory.
	environment.set("HOME", "home/u");
	EXPECT_EQ("", Scan::userRowsDirectory());
}

// Every directory's files before the user's, the user's before --rows, and
// each file once however it is reached.
TEST(RowsFileTest, ReadsTheSystemsDirectoriesThenTheUsersThenTheNamedFiles) {
	TempTree tree;
	tree.file("first/tarvex/rows/b.json");
	tree.file("first/tarvex/rows/a.json");
	tree.file("first/tarvex/rows/.hidden.json");
	tree.file("second/tarvex/rows/a.json");
	tree.file("home/tarvex/rows/mine.json");
	tree.file("named.json");
	ScopedEnvironment environment;
	// "none" is never created, so a listed directory that does not exist must add nothing and stop
	// nothing.
	environment.set("XDG_DATA_DIRS", (tree.path("first") + ":" + tree.path("second") + ":" + tree.path("none")).c_str());
	environment.set("XDG_DATA_HOME", tree.path("home").c_str());
	// The second path is another spelling of first/tarvex/rows/a.json. The list below holds that
	// file once, at its earlier place and in its plain spelling.
	const std::vector<std::string> named = {tree.path("named.json"), tree.path("first/tarvex/rows/../rows/a.json")};
	// b.json was made before a.json, so the order within a directory comes from sorting by name.
	// The two files called a.json are different files and both stay; .hidden.json is left out.
	const std::vector<std::string> expected = {
		tree.path("first/tarvex/rows/a.json"), tree.path("first/tarvex/rows/b.json"), tree.path("second/tarvex/rows/a.json"),
		tree.path("home/tarvex/rows/mine.json"), tree.path("named.json"),
	};
	EXPECT_EQ(expected, Scan::rowsFilesFor(named, true));
	EXPECT_EQ(std::vector<std::string>{tree.path("named.json")}, Scan::rowsFilesFor({tree.path("named.json")}, false));
}

TEST(RowsFileTest, SavesEachRowsFileUnderANewNameInAPrivateDirectory) {
	TempTree tree;
	const std::string directory = tree.path("data/tarvex/rows");
	std::vector<std::string> saved(2);
	std::string problem;
	ASSERT_TRUE(Scan::saveRowsFile(directory, "[]\n", saved[0], problem)) << problem;
	ASSERT_TRUE(Scan::saveRowsFile(directory, "{}\n", saved[1], problem)) << problem;
	EXPECT_NE(saved[0], saved[1]);
	for (const std::string &path : saved) {
		// With a start of 0, rfind() can match only at the beginning, so 0 means that the path
		// starts with this prefix.
		EXPECT_EQ(path.rfind(directory + "/report-", 0), 0u) << path;
		EXPECT_EQ(std::filesystem::path(path).extension(), ".json") << path;
	}
	std::string text;
	ASSERT_TRUE(Scan::readRowsFile(saved[0], text, problem)) << problem;
	EXPECT_EQ("[]\n", text);
	size_t entries = 0;
	for (const auto &entry : std::filesystem::directory_iterator(directory)) {
		EXPECT_NE(entry.path().filename().string()[0], '.') << "no temporary file is left";
		++entries;
	}
	EXPECT_EQ(entries, 2u);
	// The save had to make all three levels, and each one must be closed to other users, not just
	// the last.
	for (const std::string &made : {tree.path("data"), tree.path("data/tarvex"), directory}) {
		struct stat st;
		ASSERT_EQ(0, ::stat(made.c_str(), &st)) << made;
		EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
	}

	// A regular file stands where a parent directory is needed, and the reason names that file,
	// not the "file/rows" asked for.
	tree.file("file");
	std::string path;
	EXPECT_FALSE(Scan::saveRowsFile(tree.path("file/rows"), "[]\n", path, problem));
	EXPECT_EQ("'" + tree.path("file") + "' is not a directory", problem);
	EXPECT_FALSE(Scan::saveRowsFile("", "[]\n", path, problem));
	EXPECT_NE(problem.find("there is no rows directory"), std::string::npos) << problem;
}

} // namespace
