// The interactive-fiction module as a user meets it: through the built
// command-line host and plugin, over one scratch directory.
#include "common/temp_tree.h"
#include "engines/glk/blorb.h"
#include "glk_story_files.h"

#include "tools/detect_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Json = nlohmann::ordered_json;

// The JSON document of `tarvex-detect scan --json --engine glk DIR`.
Json scanGlk(const std::string &dir) {
	return Json::parse(DetectRunner::runDetect({"scan", "--json", "--engine", "glk", dir}).out, nullptr, false);
}

TEST(GlkDetectScan, UnlistedStoryFilesAsTheHostReportsThem) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string story = GlkTest::storyBytes("\x05", 7000);
	tree.file("story.z5", story);
	tree.file("story.dat", story);
	tree.file("glulx.gblorb", GlkTest::blorbWith(Glk::ID_GLUL));

	const Json document = scanGlk(tree.root());
	ASSERT_FALSE(document.is_discarded());
	const Json &games = document["directories"][0]["games"];
	ASSERT_EQ(games.size(), 2u) << games.dump(1);

	EXPECT_EQ(games[0]["gameId"], "glulx");
	EXPECT_EQ(games[0]["extraEntries"]["filename"], "glulx.gblorb");

	const Json &zcode = games[1];
	EXPECT_EQ(zcode["engineId"], "glk");
	EXPECT_EQ(zcode["gameId"], "zcode");
	EXPECT_EQ(zcode["description"], "Unknown Z-code game");
	EXPECT_EQ(zcode["hasUnknownFiles"], true);
	EXPECT_EQ(zcode["matchedFiles"], (Json{{"story.z5", {{"size", 7000}, {"md5", GlkTest::md5Of(story)}, {"md5Bytes", 5000}}}}));
	EXPECT_EQ(zcode["extraEntries"]["filename"], "story.z5");
}

} // namespace
