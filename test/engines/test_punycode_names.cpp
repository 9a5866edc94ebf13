// File maps key names outside ASCII in their "xn--" form; look-ups take the
// on-disk form as well.
#include "base/detection/detection-export.h"
#include "common/md5.h"
#include "common/punycode.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(SLUDGE)

namespace {

const char *const kUmlautName = "Spiel \xC3\x84.slg"; // "Spiel Ä.slg"
const std::string kGameData = "SLUDGE game data\n";

class PunycodeNamesTest : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		tree.file(kUmlautName, kGameData);
		tree.file("plain.dat", "plain");
		module.reset(g_SLUDGE_DETECTION_getObject());
		detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
		ASSERT_NE(detector, nullptr);
	}

	TempTree tree;
	std::unique_ptr<PluginObject> module;
	AdvancedMetaEngineDetection *detector = nullptr;
};

TEST_F(PunycodeNamesTest, LookUpsFindEitherForm) {
	FileNodeMap allFiles;
	detector->composeFileHashMap(allFiles, tree.listing(), 1);
	const Common::String encoded = Common::punycode_encodefilename(kUmlautName);
	ASSERT_TRUE(encoded.hasPrefix("xn--"));
	struct Case { Common::String name; const char *found; };
	const Case cases[] = {
		{kUmlautName, kUmlautName},
		{"SPIEL \xC3\x84.SLG", kUmlautName},
		{encoded, kUmlautName},
		{"plain.dat", "plain.dat"},
		{"PLAIN.DAT", "plain.dat"},
		{"Spiel \xC3\x96.slg", nullptr},
		{"Spiel .slg", nullptr},
	};
	for (const Case &c : cases) {
		const Common::FSNode *node = findMappedFile(allFiles, c.name);
		// A name from a table, as a plain C string, finds the same node.
		EXPECT_EQ(findMappedFile(allFiles, c.name.c_str()), node) << c.name.c_str();
		if (!c.found) {
			EXPECT_EQ(node, nullptr) << c.name.c_str();
			continue;
		}
		ASSERT_NE(node, nullptr) << c.name.c_str();
		EXPECT_EQ(node->getName(), c.found) << c.name.c_str();
	}
}

// The fallback reports the game file by its on-disk name, with its size and
// digest as it does for ASCII names.
TEST_F(PunycodeNamesTest, SludgeFallbackReportsTheFileByItsOnDiskName) {
	const DetectedGames games = detector->detectGames(tree.listing());
	ASSERT_EQ(games.size(), 1u);
	const Common::String reported = "spiel \xC3\x84.slg";
	ASSERT_TRUE(games[0].matchedFiles.contains(reported));
	const FileProperties &props = games[0].matchedFiles.getVal(reported);
	EXPECT_EQ(props.size, static_cast<int64_t>(kGameData.size()));
	EXPECT_EQ(props.md5, Common::computeMD5AsString(kGameData.data(), kGameData.size()));
}

} // namespace
