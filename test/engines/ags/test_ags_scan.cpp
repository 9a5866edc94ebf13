// The module as a user meets it: through the built command-line host and
// plugin, over one scratch directory holding an unlisted game.
#include "common/md5.h"
#include "common/temp_tree.h"

#include "tools/detect_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Json = nlohmann::ordered_json;

Json scanAgs(const std::string &dir) {
	// With exceptions switched off, output that is not JSON gives a discarded value, which the
	// test asserts on.
	return Json::parse(DetectRunner::runDetect({"scan", "--json", "--engine", "ags", dir}).out, nullptr, false);
}

TEST(AgsDetectionScan, ReportsAnUnlistedGameByItsTrailer) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// The trailer's length is given as 12: two four-letter marks around four bytes. The file is
	// then 2 + 6000 + 12 = 6014 bytes, while setup.exe has no trailer and must not be picked.
	const std::string game = "MZ" + std::string(6000, 'g') + std::string("CLIB\x01\x02\x03\x04SIGE", 12);
	tree.file("setup.exe", "MZ setup program");
	tree.file("game.exe", game);

	const Json document = scanAgs(tree.root());
	ASSERT_FALSE(document.is_discarded());
	const Json &games = document["directories"][0]["games"];
	ASSERT_EQ(1u, games.size()) << games.dump(1);
	EXPECT_EQ("ags", games[0]["engineId"]);
	EXPECT_EQ("ags", games[0]["gameId"]);
	EXPECT_EQ("ags-fallback", games[0]["suggestedTarget"]);
	EXPECT_EQ(true, games[0]["hasUnknownFiles"]);
	// Only the first 5000 of the 6014 bytes are hashed, so the trailer is not part of the sum.
	const std::string md5 = Common::computeMD5AsString(game.data(), 5000).c_str();
	EXPECT_EQ((Json{{"game.exe", {{"size", game.size()}, {"md5", md5}, {"md5Bytes", 5000}}}}), games[0]["matchedFiles"]);
}

} // namespace
