#include "common/md5.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"
#include "engines/row-source.h"
#include "engines/user-rows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const PlainGameDescriptor kGames[] = {{"sourcegame", "Source Game"}, {nullptr, nullptr}};
const char kOtherDigest[] = "00000000000000000000000000000000";

class SourceDetector : public AdvancedMetaEngineDetection {
public:
	explicit SourceDetector(const ADGameDescription *table)
		: AdvancedMetaEngineDetection(table, sizeof(ADGameDescription), kGames) {}
	const char *getName() const override { return "Row source"; }
	const char *getEngineId() const override { return "sourceengine"; }
	const char *getOriginalCopyright() const override { return "nobody"; }
};

// Rows handed in by the test, by engine id as given.
class TableSource : public RowSource {
public:
	const std::vector<const ADGameDescription *> &rowsOf(const char *engineId) const override {
		static const std::vector<const ADGameDescription *> none;
		const auto it = rows.find(engineId);
		return it == rows.end() ? none : it->second;
	}
	const char *originOf(const ADGameDescription *) const override { return nullptr; }
	std::map<std::string, std::vector<const ADGameDescription *>> rows;
};

// Puts back whatever source was installed before the test.
struct InstalledSourceGuard {
	const RowSource *saved = installedExtraRowSource();
	~InstalledSourceGuard() { installExtraRowSource(saved); }
};

ADGameDescription rowNaming(const char *extra, const char *fileName, const char *md5) {
	ADGameDescription row = AD_TABLE_END_MARKER;
	row.gameId = "sourcegame";
	row.extra = extra;
	row.files[0] = ADFileEntry{fileName, 0, md5, -1};
	row.language = Common::kLangEnglish;
	row.platform = Common::kPlatformDOS;
	row.guiOptions = "";
	return row;
}

// The matcher walks the installed source's rows for its engine after the
// compiled ones, with the same decisions; with no source installed it walks
// the compiled rows alone.
TEST(RowSourceTest, TheMatcherWalksTheInstalledSourceAfterItsTable) {
	InstalledSourceGuard guard;
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("a.dat", "our a");
	const std::string md5 = Common::computeMD5AsString("our a", 5).std();

	const ADGameDescription compiled[] = {rowNaming("Compiled", "a.dat", kOtherDigest), AD_TABLE_END_MARKER};
	const ADGameDescription known = rowNaming("Known", "a.dat", md5.c_str());
	const ADGameDescription absent = rowNaming("Absent", "b.dat", md5.c_str());
	const ADGameDescription otherEngines = rowNaming("Other engine", "a.dat", md5.c_str());

	TableSource source;
	source.rows["sourceengine"] = {&absent, &known};
	source.rows["otherengine"] = {&otherEngines};
	const SourceDetector detector(compiled);
	FileNodeMap files;
	detector.composeFileHashMap(files, tree.listing(), 1);

	installExtraRowSource(nullptr);
	ADDetectedGames matches = detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
	ASSERT_EQ(1u, matches.size());
	EXPECT_TRUE(matches[0].hasMismatchedFiles);

	installExtraRowSource(&source);
	matches = detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
	ASSERT_EQ(2u, matches.size());
	EXPECT_STREQ("Compiled", matches[0].matchedRow->extra);
	EXPECT_EQ(&known, matches[1].matchedRow);
	EXPECT_FALSE(matches[1].hasMismatchedFiles);

	const DetectedGames games = detector.detectGames(tree.listing());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("Known", games[0].extra);
}

// A registry that took rows is the installed source until it goes.
TEST(RowSourceTest, ARegistryIsTheSourceFromItsFirstRowsUntilItGoes) {
	InstalledSourceGuard guard;
	installExtraRowSource(nullptr);
	const ADGameDescription table[] = {AD_TABLE_END_MARKER};
	const SourceDetector detector(table);
	UserRow row;
	row.gameId = "sourcegame";
	row.files.push_back(UserRowFile{"a.dat", std::string(32, 'f'), -1});
	{
		UserRowRegistry registry;
		std::string problem;
		EXPECT_FALSE(registry.add(detector, {UserRow()}, "", problem));
		EXPECT_EQ(nullptr, installedExtraRowSource());
		ASSERT_TRUE(registry.add(detector, {row}, "", problem)) << problem;
		EXPECT_EQ(&registry, installedExtraRowSource());
		EXPECT_EQ(1u, extraRowsOf("SourceEngine").size());
	}
	EXPECT_EQ(nullptr, installedExtraRowSource());
	EXPECT_TRUE(extraRowsOf("sourceengine").empty());
}

} // namespace
