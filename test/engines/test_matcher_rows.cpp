#include "common/temp_tree.h"
#include "engines/advancedDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const PlainGameDescriptor kRowGameIds[] = {{"rowgame", "Row Game"}, {nullptr, nullptr}};

// An engine's row: the base record followed by a field of its own.
struct WideRow {
	ADGameDescription desc;
	uint32_t engineField;
};

class WideRowDetector : public AdvancedMetaEngineDetection {
public:
	explicit WideRowDetector(const WideRow *rows) : AdvancedMetaEngineDetection(rows, sizeof(WideRow), kRowGameIds) {}
	const char *getName() const override { return "Rows"; }
	const char *getEngineId() const override { return "rows"; }
	const char *getOriginalCopyright() const override { return "nobody"; }
};

// A long table of wide rows, each naming its own file; the walk reaches
// every row, in order, by the engine's row size.
TEST(MatcherRows, WalksEveryWideRowInOrder) {
	const int kRows = 10000;
	std::vector<std::string> names;
	for (int i = 0; i < kRows; ++i)
		names.push_back("file" + std::to_string(i) + ".dat");
	std::vector<WideRow> rows(kRows + 1);
	for (int i = 0; i < kRows; ++i) {
		rows[i].desc = ADGameDescription{"rowgame", "", {{names[i].c_str(), 0, nullptr, -1}, AD_LISTEND},
		                                 Common::kLangEnglish, Common::kPlatformDOS, 0, ""};
		rows[i].engineField = static_cast<uint32_t>(i);
	}
	rows[kRows].desc = AD_TABLE_END_MARKER;
	WideRowDetector detector(rows.data());

	int count = 0;
	for (const ADGameDescription *row = detector.firstRow(); row; row = detector.nextRow(row), ++count)
		ASSERT_EQ(reinterpret_cast<const WideRow *>(row)->engineField, static_cast<uint32_t>(count));
	EXPECT_EQ(count, kRows);
	EXPECT_EQ(detector.nextRow(&rows[kRows - 1].desc), nullptr);

	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file(names[kRows - 1], "last");
	FileNodeMap files;
	detector.composeFileHashMap(files, tree.listing(), 1);
	const ADDetectedGames matches = detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
	ASSERT_EQ(matches.size(), 1u);
	EXPECT_EQ(matches[0].matchedRow, &rows[kRows - 1].desc);
}

} // namespace
