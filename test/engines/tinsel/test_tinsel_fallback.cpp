#include "common/fs.h"
#include "common/md5.h"
#include "common/temp_tree.h"
#include "engines/tinsel/detection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kScene = "scene data of the second game";
const std::string kSample = "sample data";

std::string md5Of(const std::string &data) {
	return Common::computeMD5AsString(data.data(), data.size()).c_str();
}

struct TableFile {
	const char *name;
	const char *md5;
	int64_t size;
};

// A table the test writes itself: rows of the given files, then an end row.
class SyntheticTable {
public:
	void add(const char *gameId, const char *extra, const std::vector<TableFile> &files) {
		TinselGameRecord row = {};
		row.desc.gameId = gameId;
		row.desc.extra = extra;
		for (size_t i = 0; i < files.size(); ++i)
			row.desc.files[i] = ADFileEntry{files[i].name, 0, files[i].md5, files[i].size};
		row.desc.language = Common::kLangEnglish;
		row.desc.platform = Common::kPlatformDOS;
		row.desc.guiOptions = "";
		_rows.push_back(row);
	}
	const TinselGameRecord *rows() {
		_terminated = _rows;
		_terminated.push_back(TinselGameRecord{AD_TABLE_END_MARKER, 0, 0, {}});
		return _terminated.data();
	}

private:
	std::vector<TinselGameRecord> _rows;
	std::vector<TinselGameRecord> _terminated;
};

class TinselFallback : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		sceneMd5 = md5Of(kScene);
		sampleMd5 = md5Of(kSample);
	}

	// The extra text of the row the fallback picks, or "none".
	std::string pick(SyntheticTable &table, const Common::FSList &files) const {
		const TinselMetaEngineDetection module(table.rows());
		const ADDetectedGame match = module.fallbackDetect(FileNodeMap(), files, nullptr);
		EXPECT_FALSE(match.hasMismatchedFiles);
		EXPECT_TRUE(match.foundFileProps.empty());
		return match.matchedRow ? match.matchedRow->extra : "none";
	}
	std::string pick(SyntheticTable &table) const { return pick(table, tree.listing()); }

	// The layout of an installed copy: the scene file at the top, the
	// renamed sample file in a "DW2" folder.
	void installCopy() const {
		tree.file("dw2.scn", kScene);
		tree.file("DW2/english.smp", kSample);
	}

	int64_t sceneSize() const { return static_cast<int64_t>(kScene.size()); }

	TempTree tree;
	std::string sceneMd5;
	std::string sampleMd5;
};

TEST(TinselFallbackNames, InstalledNameLosesItsFirstOneAndIsCutTo49Characters) {
	const std::string longName(60, 'a');
	const struct {
		std::string table;
		std::string installed;
	} cases[] = {
		{"english1.smp", "english.smp"},
		{"us1.smp", "us.smp"},
		{"dw2.scn", "dw2.scn"},
		{"d1w1.scn", "dw1.scn"},
		{"1", ""},
		{longName, longName.substr(0, 49)},
		{"b1" + longName, "b" + longName.substr(0, 47)},
		{longName.substr(0, 49) + "1.smp", longName.substr(0, 49)},
	};
	for (const auto &c : cases)
		EXPECT_EQ(c.installed, TinselMetaEngineDetection::installedName(c.table.c_str()).c_str()) << c.table;
}

TEST_F(TinselFallback, InstalledCopyMatchesUnderItsRenamedFiles) {
	installCopy();
	SyntheticTable table;
	table.add("dw2", "British CD", {{"dw2.scn", sceneMd5.c_str(), sceneSize()}, {"english1.smp", sampleMd5.c_str(), -1}});
	EXPECT_EQ("British CD", pick(table));

	SyntheticTable otherDigest;
	otherDigest.add("dw2", "British CD", {{"dw2.scn", sampleMd5.c_str(), sceneSize()}, {"english1.smp", nullptr, -1}});
	EXPECT_EQ("none", pick(otherDigest));

	SyntheticTable otherSize;
	otherSize.add("dw2", "British CD", {{"dw2.scn", sceneMd5.c_str(), sceneSize() + 1}, {"english1.smp", nullptr, -1}});
	EXPECT_EQ("none", pick(otherSize));

	SyntheticTable missingFile;
	missingFile.add("dw2", "British CD", {{"dw2.scn", nullptr, -1}, {"english1.smp", nullptr, -1}, {"german1.smp", nullptr, -1}});
	EXPECT_EQ("none", pick(missingFile));
}

// Through the matcher: the table finds no "english1.smp", so the fallback
// answers with the row.
TEST_F(TinselFallback, MatcherReportsTheInstalledCopy) {
	installCopy();
	SyntheticTable table;
	table.add("dw2", "British CD", {{"dw2.scn", sceneMd5.c_str(), sceneSize()}, {"english1.smp", nullptr, -1}});
	const TinselMetaEngineDetection module(table.rows());
	const DetectedGames games = module.detectGames(tree.listing());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("dw2", games[0].gameId);
	EXPECT_EQ("British CD", games[0].extra);
}

TEST_F(TinselFallback, RowNamingMostFilesWinsAndTheLaterRowOnATie) {
	installCopy();
	tree.file("DW2/french.smp", kSample);

	SyntheticTable tie;
	tie.add("dw2", "English", {{"dw2.scn", sceneMd5.c_str(), -1}, {"english1.smp", nullptr, -1}});
	tie.add("dw2", "French", {{"dw2.scn", sceneMd5.c_str(), -1}, {"french1.smp", nullptr, -1}});
	tie.add("dw2", "German", {{"dw2.scn", sceneMd5.c_str(), -1}, {"german1.smp", nullptr, -1}});
	EXPECT_EQ("French", pick(tie));

	SyntheticTable most;
	most.add("dw2", "Both", {{"dw2.scn", nullptr, -1}, {"english1.smp", nullptr, -1}, {"french1.smp", nullptr, -1}});
	most.add("dw2", "English", {{"dw2.scn", nullptr, -1}, {"english1.smp", nullptr, -1}});
	EXPECT_EQ("Both", pick(most));
}

// Only rows of the second game are considered, and a row naming no file
// would claim any directory.
TEST_F(TinselFallback, OtherGamesAndEmptyRowsNeverMatch) {
	tree.file("dw.scn", kScene);
	tree.file("english.smp", kSample);
	SyntheticTable table;
	table.add("dw", "First", {{"dw.scn", sceneMd5.c_str(), -1}, {"english1.smp", nullptr, -1}});
	table.add("noir", "Third", {{"english1.smp", sampleMd5.c_str(), -1}});
	table.add("dw2", "No files", {});
	EXPECT_EQ("none", pick(table));
}

// Files of the "dw2" folder count, whatever its case and including hidden
// ones; those of deeper or other folders do not.
TEST_F(TinselFallback, OnlyTheDw2FolderIsSearched) {
	tree.file("dw2.scn", kScene);
	tree.file("Dw2/.hidden", kSample);
	tree.file("dw2/sub/deep.smp", kSample);
	tree.file("other/other.smp", kSample);
	SyntheticTable table;
	table.add("dw2", "Hidden", {{"dw2.scn", nullptr, -1}, {".hidden1", nullptr, -1}});
	table.add("dw2", "Deep", {{"dw2.scn", nullptr, -1}, {"deep.smp", nullptr, -1}});
	table.add("dw2", "Other", {{"dw2.scn", nullptr, -1}, {"other.smp", nullptr, -1}});
	EXPECT_EQ("Hidden", pick(table));
}

// A listed file that cannot be opened has no size and no digest: it
// satisfies only an entry that asks for neither.
TEST_F(TinselFallback, UnreadableFileSatisfiesOnlyAnEntryWithoutDigestOrSize) {
	tree.file("dw2.scn", kScene);
	Common::FSList files = tree.listing();
	files.push_back(Common::FSNode(Common::String(tree.path("gone.smp").c_str())));

	SyntheticTable anyContent;
	anyContent.add("dw2", "Any", {{"dw2.scn", sceneMd5.c_str(), -1}, {"gone1.smp", nullptr, -1}});
	EXPECT_EQ("Any", pick(anyContent, files));

	SyntheticTable sized;
	sized.add("dw2", "Sized", {{"dw2.scn", sceneMd5.c_str(), -1}, {"gone1.smp", nullptr, 0}});
	EXPECT_EQ("none", pick(sized, files));

	SyntheticTable digest;
	digest.add("dw2", "Digest", {{"dw2.scn", sceneMd5.c_str(), -1}, {"gone1.smp", sampleMd5.c_str(), -1}});
	EXPECT_EQ("none", pick(digest, files));
}

// Sizes are compared whole: a file of 4 GiB and 10 bytes is not one of 10.
TEST_F(TinselFallback, SizesAreNotCutTo32Bits) {
	tree.file("dw2.scn");
	std::error_code failed;
	std::filesystem::resize_file(tree.path("dw2.scn"), (uint64_t(1) << 32) + 10, failed);
	if (failed)
		GTEST_SKIP() << "no sparse file: " << failed.message();
	SyntheticTable table;
	table.add("dw2", "Small", {{"dw2.scn", nullptr, 10}});
	EXPECT_EQ("none", pick(table));
	table.add("dw2", "Large", {{"dw2.scn", nullptr, (int64_t(1) << 32) + 10}});
	EXPECT_EQ("Large", pick(table));
}

} // namespace
