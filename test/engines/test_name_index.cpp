#include "common/detection-scope.h"
#include "common/md5.h"
#include "common/punycode.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"
#include "engines/name-index.h"
#include "engines/row-source.h"
#include "engines/row_source_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const PlainGameDescriptor kGames[] = {{"indexgame", "Index Game"}, {nullptr, nullptr}};
const char kOtherDigest[] = "00000000000000000000000000000000";

class IndexedDetector : public AdvancedMetaEngineDetection {
public:
	IndexedDetector(const char *engineId, const ADGameDescription *table)
		: AdvancedMetaEngineDetection(table, sizeof(ADGameDescription), kGames), _engineId(engineId) {}
	const char *getName() const override { return _engineId; }
	const char *getEngineId() const override { return _engineId; }
	const char *getOriginalCopyright() const override { return "nobody"; }

private:
	const char *_engineId;
};

ADGameDescription rowNaming(const char *extra, const char *firstName, const char *md5, const char *secondName = nullptr) {
	return RowSourceFixture::rowOfGame("indexgame", extra, firstName, md5, secondName);
}

std::vector<std::string> extrasOf(const ADDetectedGames &matches) {
	std::vector<std::string> extras;
	for (const ADDetectedGame &match : matches)
		extras.push_back(match.matchedRow->extra);
	return extras;
}

FileNodeMap fileMapOf(const std::vector<std::string> &names) {
	FileNodeMap files;
	for (const std::string &name : names)
		files.setVal(Common::String(name), Common::FSNode(Common::String("/nowhere/" + name)));
	return files;
}

NameIndex::FirstNames namesOf(std::vector<const char *> names) {
	return [names] { return names; };
}

// The rows a map starts, by table and position, whatever the case or form
// of their first names; a row naming no file stands nowhere.
TEST(NameIndexTest, FindsTheRowsAMapStartsInTableOrder) {
	NameIndex index;
	const int first = 0, second = 0;
	const uint32_t a = index.enterTable(&first, 1, namesOf({"b.dat", nullptr, "A.DAT", "caf\xc3\xa9.dat", "a.dat"}));
	const uint32_t b = index.enterTable(&second, 1, namesOf({"a.dat", "c.dat"}));
	ASSERT_NE(a, b);

	const std::string cafeTableForm = Common::punycode_encodefilename("caf\xc3\xa9.dat").std();
	const std::vector<IndexedRow> rows = index.rowsStartingIn(fileMapOf({"a.dat", cafeTableForm, "other.dat"}));
	EXPECT_EQ(rows, (std::vector<IndexedRow>{{a, 2}, {a, 3}, {a, 4}, {b, 0}}));
	EXPECT_EQ(rowsOfTable(rows, b).size(), 1u);
	EXPECT_TRUE(rowsOfTable(rows, NameIndex::kNoTable).empty());
	EXPECT_TRUE(index.rowsStartingIn(fileMapOf({"other.dat"})).empty());
}

// A table is counted once per module: it stays while one of them does,
// and each change of what the index holds gives it a new version.
TEST(NameIndexTest, ATableLeavesWithItsLastModule) {
	NameIndex index;
	const int table = 0;
	const uint64_t empty = index.version();
	const uint32_t number = index.enterTable(&table, 1, namesOf({"a.dat"}));
	EXPECT_EQ(index.enterTable(&table, 1, namesOf({"never asked"})), number);
	const uint64_t entered = index.version();
	EXPECT_NE(entered, empty);

	index.leaveTable(number);
	EXPECT_EQ(index.version(), entered);
	EXPECT_EQ(index.rowsStartingIn(fileMapOf({"a.dat"})).size(), 1u);
	index.leaveTable(number);
	EXPECT_NE(index.version(), entered);
	EXPECT_TRUE(index.rowsStartingIn(fileMapOf({"a.dat"})).empty());
}

// The extra rows of an engine enter at their first use and are taken
// afresh once they have changed.
TEST(NameIndexTest, ExtraRowsAreEnteredAgainAfterTheyChange) {
	NameIndex index;
	const uint32_t before = index.extraTable("Engine", 1, namesOf({"a.dat"}));
	EXPECT_EQ(index.extraTable("engine", 1, namesOf({"never asked"})), before);
	EXPECT_EQ(index.extraTable("none", 1, namesOf({})), NameIndex::kNoTable);

	const uint32_t after = index.extraTable("engine", 2, namesOf({"b.dat"}));
	EXPECT_TRUE(index.rowsStartingIn(fileMapOf({"a.dat"})).empty());
	EXPECT_EQ(index.rowsStartingIn(fileMapOf({"b.dat"})), (std::vector<IndexedRow>{{after, 0}}));
}

// Inside one scope the rows starting in a map are found once; a module
// whose table enters later, and rows of a rows file installed after the
// first detection, still match in the same map.
TEST(NameIndexTest, TablesAndRowsEnteringDuringAScopeStillMatch) {
	RowSourceFixture::InstalledSourceGuard guard;
	installExtraRowSource(nullptr);
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("a.dat", "our a");
	tree.file("B.DAT", "our b");
	const std::string aDigest = Common::computeMD5AsString("our a", 5).std();

	const ADGameDescription firstTable[] = {rowNaming("first", "a.dat", aDigest.c_str()), AD_TABLE_END_MARKER};
	const ADGameDescription laterTable[] = {rowNaming("absent", "c.dat", aDigest.c_str()),
	                                        rowNaming("later", "b.dat", kOtherDigest, "A.dat"), AD_TABLE_END_MARKER};
	const ADGameDescription userRow = rowNaming("user", "b.dat", kOtherDigest);
	RowSourceFixture::TableSource source;
	source.defaultOrigin = "test.rows";
	source.rows["firstengine"] = {&userRow};

	Common::DetectionScope scope;
	const IndexedDetector first("firstengine", firstTable);
	DetectedGames games = first.detectGames(tree.listing());
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].extra, "first");

	const IndexedDetector later("laterengine", laterTable);
	FileNodeMap own;
	const FileNodeMap &shared = later.fileMapOf(tree.listing(), own);
	EXPECT_NE(&shared, &own);
	EXPECT_EQ(extrasOf(later.detectGame(Common::FSNode(), shared, Common::UNK_LANG, Common::kPlatformUnknown, "")),
	          (std::vector<std::string>{"later"}));

	installExtraRowSource(&source);
	EXPECT_EQ(extrasOf(first.detectGame(Common::FSNode(), shared, Common::UNK_LANG, Common::kPlatformUnknown, "")),
	          (std::vector<std::string>{"first", "user"}));
	source.rows.clear();
	noteExtraRowsChanged();
	EXPECT_EQ(extrasOf(first.detectGame(Common::FSNode(), shared, Common::UNK_LANG, Common::kPlatformUnknown, "")),
	          (std::vector<std::string>{"first"}));
}

// A module none of whose rows starts with a listed file finds nothing,
// and the index hands it no row to walk.
TEST(NameIndexTest, AModuleWhoseRowsStartElsewhereGetsNoRows) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("b.dat", "b");
	const ADGameDescription table[] = {rowNaming("second file here", "a.dat", nullptr, "b.dat"), AD_TABLE_END_MARKER};
	const IndexedDetector detector("elsewhere", table);
	FileNodeMap files;
	detector.composeFileHashMap(files, tree.listing(), 1);

	EXPECT_TRUE(detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "").empty());
	std::vector<IndexedRow> own;
	EXPECT_TRUE(rowsOfTable(indexedRowsIn(files, own), detector.indexedTable()).empty());
}

} // namespace
