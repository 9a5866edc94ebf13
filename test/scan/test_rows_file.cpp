// Reading a rows file: only a regular file of at most 8 MiB is read, and
// each refusal says why in the words the user sees after "refused: ".
#include "scan/rows.h"

#include "common/scoped_environment.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const size_t kLimit = 8 * 1024 * 1024;

TEST(RowsFileTest, ReadsARegularFileUpToTheLimitAndSaysWhyItRefusesOthers) {
	TempTree tree;
	tree.file("rows.json", R"({"engine": "touche", "rows": []})");
	tree.file("full.json", std::string(kLimit, ' '));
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
	environment.set("HOME", "home/u");
	EXPECT_EQ("", Scan::userRowsDirectory());
}

} // namespace
