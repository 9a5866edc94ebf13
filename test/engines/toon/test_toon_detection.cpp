#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(TOON)

namespace {

// The file-name fallback needs all three data files; two of them lie in
// subdirectories the scan opens.
TEST(ToonDetection, FallbackNeedsAllThreeDataFiles) {
	const char *const dataFiles[] = {"local.pak", "arcaddbl/arcaddbl.svl", "study/study.svl"};
	std::unique_ptr<PluginObject> module(g_TOON_DETECTION_getObject());
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	// -1 leaves no file out; 0 to 2 leave out that one.
	for (int missing = -1; missing < 3; ++missing) {
		SCOPED_TRACE(missing < 0 ? std::string("all present") : std::string("without ") + dataFiles[missing]);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		for (int i = 0; i < 3; ++i) {
			if (i != missing)
				tree.file(dataFiles[i], "data\n");
		}
		const Common::FSList files = tree.listing();

		const DetectedGames games = detector->detectGames(files);
		if (missing >= 0) {
			EXPECT_TRUE(games.empty());
			continue;
		}
		ASSERT_EQ(games.size(), 1u);
		EXPECT_EQ(games[0].gameId, "toon");
		EXPECT_EQ(games[0].language, Common::kLangEnglish);
		EXPECT_EQ(games[0].platform, Common::kPlatformDOS);
	}
}

} // namespace
