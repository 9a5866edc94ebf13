/*
 * Exercises how detection rows from an installed extra source join a module's compiled table. The
 * matching tests hash a temporary directory with composeFileHashMap, pass that map to detectGame,
 * and compare the matches by row address, order and kind. Rows come either from a TableSource
 * installed by hand or from a UserRowRegistry, which installs itself once it accepts rows. The
 * installed source is shared state, so each test holds an InstalledSourceGuard and sets the source
 * it needs before detecting.
 */
#include "common/md5.h"
#include "common/punycode.h"
#include "common/temp_tree.h"
#include "engines/advancedDetector.h"
#include "engines/row-source.h"
#include "engines/row_source_fixture.h"
#include "engines/user-rows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using RowSourceFixture::InstalledSourceGuard;
using RowSourceFixture::TableSource;

const PlainGameDescriptor kGames[] = {{"sourcegame", "Source Game"}, {nullptr, nullptr}};
// Rows carry this digest when they should fit a file by name but not by content.
const char kOtherDigest[] = "00000000000000000000000000000000";

// The engine id "sourceengine" is the key under which the tests file rows, so rows under another
// id must not reach this detector.
class SourceDetector : public AdvancedMetaEngineDetection {
public:
	// The row size is that of the bare record, since these rows have no engine fields after it.
	explicit SourceDetector(const ADGameDescription *table)
		: AdvancedMetaEngineDetection(table, sizeof(ADGameDescription), kGames) {}
	const char *getName() const override { return "Row source"; }
	const char *getEngineId() const override { return "sourceengine"; }
	const char *getOriginalCopyright() const override { return "nobody"; }
};

// Takes plain C strings, so the tests keep the std::string objects behind c_str() alive while the
// rows are in use.
ADGameDescription rowNaming(const char *extra, const char *fileName, const char *md5) {
	return RowSourceFixture::rowOfGame("sourcegame", extra, fileName, md5);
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
	// Names a file the directory lacks, while the next row would match in full if the engine id
	// were ignored.
	const ADGameDescription absent = rowNaming("Absent", "b.dat", md5.c_str());
	const ADGameDescription otherEngines = rowNaming("Other engine", "a.dat", md5.c_str());

	TableSource source;
	source.rows["sourceengine"] = {&absent, &known};
	source.rows["otherengine"] = {&otherEngines};
	const SourceDetector detector(compiled);
	FileNodeMap files;
	detector.composeFileHashMap(files, tree.listing(), 1);

	// With no source, the compiled row is the sole match: a.dat exists but its digest differs.
	installExtraRowSource(nullptr);
	ADDetectedGames matches = detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
	ASSERT_EQ(1u, matches.size());
	EXPECT_TRUE(matches[0].hasMismatchedFiles);

	installExtraRowSource(&source);
	matches = detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
	// The compiled row comes first, then "Known"; "Absent" fails for its missing file and stands
	// before "Known", so the walk must go on past a failing row.
	ASSERT_EQ(2u, matches.size());
	EXPECT_STREQ("Compiled", matches[0].matchedRow->extra);
	EXPECT_EQ(&known, matches[1].matchedRow);
	EXPECT_FALSE(matches[1].hasMismatchedFiles);

	// detectGames keeps just the full match, although detectGame reported the mismatched compiled
	// row as well.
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
		// A row with no game id and no files is refused, and a refused add must not install the
		// registry.
		EXPECT_FALSE(registry.add(detector, {UserRow()}, "", problem));
		EXPECT_EQ(nullptr, installedExtraRowSource());
		ASSERT_TRUE(registry.add(detector, {row}, "", problem)) << problem;
		EXPECT_EQ(&registry, installedExtraRowSource());
		// The different case shows that engine ids are looked up without regard to case.
		EXPECT_EQ(1u, extraRowsOf("SourceEngine").size());
	}
	// The registry was destroyed with its block, so a pointer still installed here would dangle.
	EXPECT_EQ(nullptr, installedExtraRowSource());
	EXPECT_TRUE(extraRowsOf("sourceengine").empty());
}

// Many extra rows, few of which start with a file of the directory: the
// walk takes exactly the rows it would take walking them all, in their
// order, whichever form or case a row writes its first name in, and with
// more rows than files as with fewer.
TEST(RowSourceTest, ManyExtraRowsGiveTheDecisionsOfAFullWalkInOrder) {
	InstalledSourceGuard guard;
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string cafe = "caf\xc3\xa9.dat";
	tree.file("a.dat", "our a");
	tree.file(cafe, "our cafe");
	tree.file("other.dat", "other");
	const std::string aDigest = Common::computeMD5AsString("our a", 5).std();
	const std::string cafeDigest = Common::computeMD5AsString("our cafe", 8).std();
	const std::string cafeTableForm = Common::punycode_encodefilename(cafe).std();

	ADGameDescription upperCase = rowNaming("upper case", "A.DAT", aDigest.c_str());
	ADGameDescription onDiskForm = rowNaming("on-disk form", cafe.c_str(), kOtherDigest);
	ADGameDescription tableForm = rowNaming("table form", cafeTableForm.c_str(), cafeDigest.c_str());
	// Its first file matches in full, so looking rows up by first file finds it; the missing
	// second file must still rule it out.
	ADGameDescription secondMissing = rowNaming("second file missing", "a.dat", aDigest.c_str());
	secondMissing.files[1] = ADFileEntry{"missing.dat", 0, nullptr, -1};
	ADGameDescription last = rowNaming("last", "a.dat", aDigest.c_str());
	// An end marker used as a row names no file. It stands first in the list, so the walk must
	// pass over it rather than stop.
	const ADGameDescription noFile = AD_TABLE_END_MARKER;

	// All names are in place before a row takes their c_str(), because a growing vector moves its
	// strings and would leave the rows pointing at old storage.
	std::vector<std::string> fillerNames;
	for (int i = 0; i < 10000; ++i)
		fillerNames.push_back("filler" + std::to_string(i) + ".dat");
	std::vector<ADGameDescription> fillers;
	// Fillers share the digest of a.dat, so a matching digest under an absent name must not be
	// enough.
	for (const std::string &name : fillerNames)
		fillers.push_back(rowNaming("filler", name.c_str(), aDigest.c_str()));

	const ADGameDescription compiled[] = {AD_TABLE_END_MARKER};
	const SourceDetector detector(compiled);
	FileNodeMap files;
	detector.composeFileHashMap(files, tree.listing(), 1);
	const std::vector<const ADGameDescription *> expected = {&upperCase, &onDiskForm, &tableForm, &last};

	for (const size_t fillerCount : {size_t(0), fillers.size()}) {
		std::vector<const ADGameDescription *> rows;
		for (size_t i = 0; i < fillerCount; ++i)
			rows.push_back(&fillers[i]);
		// Row i goes to i * fillerCount / 6 + i, the last term making up for the rows already
		// inserted. With 10000 fillers the positions start 0, 1667, 3335; with none they are 0 to
		// 5.
		const std::vector<const ADGameDescription *> special = {&noFile, &upperCase, &onDiskForm, &tableForm,
		                                                        &secondMissing, &last};
		// The rows of interest spread over the list, in the order expected.
		for (size_t i = 0; i < special.size(); ++i)
			rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i * fillerCount / special.size() + i), special[i]);
		TableSource source;
		source.rows["sourceengine"] = rows;
		// Just one row gets an origin, so the checks below can tell a known rows file from a null
		// one.
		source.origins[&upperCase] = "/rows/mine.json";
		installExtraRowSource(&source);

		const ADDetectedGames matches =
			detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
		ASSERT_EQ(expected.size(), matches.size()) << fillerCount;
		for (size_t i = 0; i < expected.size(); ++i)
			EXPECT_EQ(expected[i], matches[i].matchedRow) << fillerCount << " " << expected[i]->extra;
		// Full matches from the source are kRowsFile, with or without a known path; the row with
		// the wrong digest becomes kUnknownVariant.
		EXPECT_EQ(MatchKind::kRowsFile, matches[0].kind);
		EXPECT_STREQ("/rows/mine.json", matches[0].rowsFile);
		EXPECT_EQ(MatchKind::kUnknownVariant, matches[1].kind);
		EXPECT_EQ(MatchKind::kRowsFile, matches[2].kind);
		EXPECT_EQ(nullptr, matches[2].rowsFile);
	}
}

// A row that arrives after a directory was examined, and so after the
// rows were indexed, is taken at the next directory.
TEST(RowSourceTest, ARowAddedAfterADirectoryWasExaminedIsSeen) {
	InstalledSourceGuard guard;
	installExtraRowSource(nullptr);
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("a.dat", "our a");
	const ADGameDescription table[] = {AD_TABLE_END_MARKER};
	const SourceDetector detector(table);
	FileNodeMap files;
	detector.composeFileHashMap(files, tree.listing(), 1);

	// Each row carries the digest of a.dat's content, so the file name alone decides whether it
	// matches.
	const auto rowOf = [](const char *fileName) {
		UserRow row;
		row.gameId = "sourcegame";
		row.files.push_back(UserRowFile{fileName, Common::computeMD5AsString("our a", 5).std(), -1});
		return row;
	};
	UserRowRegistry registry;
	std::string problem;
	ASSERT_TRUE(registry.add(detector, {rowOf("b.dat"), rowOf("c.dat"), rowOf("d.dat")}, "/rows/first.json", problem))
		<< problem;
	// This empty result matters: it makes detection consult the registry before the matching row
	// exists.
	EXPECT_TRUE(detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "").empty());

	ASSERT_TRUE(registry.add(detector, {rowOf("a.dat")}, "/rows/second.json", problem)) << problem;
	const ADDetectedGames matches =
		detector.detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
	ASSERT_EQ(1u, matches.size());
	EXPECT_EQ(MatchKind::kRowsFile, matches[0].kind);
	// Each add keeps its own path, so the match names the second file.
	EXPECT_STREQ("/rows/second.json", matches[0].rowsFile);
}

} // namespace
