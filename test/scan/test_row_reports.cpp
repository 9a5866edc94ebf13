// The row of a copy the user describes, built against a small table of our
// own whose rows carry engine fields: the files it takes, how they are
// hashed, and the engine words and file types it copies from the table.
#include "scan/row-reports.h"

#include "common/md5.h"
#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The engine fields follow desc, which has to stay first: the detection base is handed only the
// table's start and the row size, and reads the front of each row as an ADGameDescription.
struct FieldRow {
	ADGameDescription desc;
	uint32_t gameType;
	int16_t features;
};

// "unlisted" is in this list but has no row in kRows, so the game is accepted while there is
// nothing to copy engine words from. "nosuchgame", used below, is in neither table.
const PlainGameDescriptor kGames[] = {{"known", "Known Game"}, {"unlisted", "Game Without Rows"}, {nullptr, nullptr}};

const char kDigest[] = "00000000000000000000000000000000";

// "known" twice: the first row gives the words; "b.dat" is named by both.
const FieldRow kRows[] = {
	{{"known", "", {{"a.dat", 7, kDigest, -1}, {"b.dat", 0, kDigest, -1}, AD_LISTEND}, Common::kLangEnglish,
	  Common::kPlatformDOS, 0, ""},
	 3, -2},
	{{"known", "CD", {{"b.dat", 9, kDigest, -1}, {"c.dat", 0, kDigest, -1}, AD_LISTEND}, Common::kLangEnglish,
	  Common::kPlatformDOS, 0, ""},
	 4, 5},
	{AD_TABLE_END_MARKER, 0, 0},
};

// The order here is the order of the copied words: gameType then features makes the first row's
// words {3, -2}. The signed, narrower features field also checks that a negative value survives
// widening to int64_t.
const ADEngineField kFields[] = {
	AD_ENGINE_FIELD(FieldRow, gameType),
	AD_ENGINE_FIELD(FieldRow, features),
	AD_ENGINE_FIELDS_END,
};

const char *const kGlobs[] = {"sub", nullptr};

class FieldDetector : public AdvancedMetaEngineDetection {
public:
	FieldDetector() : AdvancedMetaEngineDetection(kRows, sizeof(FieldRow), kGames) {
		engineFields = kFields;
		// Shorter than a.dat's 8 bytes, so a digest of the leading bytes differs from one of the
		// whole file.
		md5ByteLimit = 4;
		// Works together with the glob list: c.dat lies one directory down and would not be found
		// by a scan of the root alone.
		scanDepth = 2;
		directoryGlobList = kGlobs;
	}
	const char *getName() const override { return "Field rows"; }
	const char *getEngineId() const override { return "fieldrows"; }
	const char *getOriginalCopyright() const override { return "nobody"; }
};

class DescribedCopy : public ::testing::Test {
protected:
	DescribedCopy() {
		tree.file("a.dat", "aaaaaaaa");
		tree.file("b.dat", "bb");
		tree.file("sub/c.dat", "c");
		tree.file("notes.txt", "not named by any row");
	}
	// With files left empty, the files are chosen from the names in the game's rows; otherwise the
	// given names are used instead.
	Scan::CopyDescription copy(const std::string &gameId, std::vector<std::string> files = {}) const {
		Scan::CopyDescription described;
		described.directory = tree.root();
		described.gameId = gameId;
		described.files = std::move(files);
		return described;
	}

	TempTree tree;
	FieldDetector detector;
};

std::vector<std::string> namesOf(const UserRow &row) {
	std::vector<std::string> names;
	for (const UserRowFile &file : row.files)
		names.push_back(file.name);
	return names;
}

TEST_F(DescribedCopy, TakesTheFilesTheRowsNameAndTheWordsAndTypesOfTheGamesFirstRow) {
	Scan::RowReport report;
	std::string problem;
	// The id is given in capitals to show that the lookup ignores case, while the row keeps the
	// table's spelling.
	ASSERT_TRUE(Scan::describedCopyReport(detector, copy("KNOWN"), report, problem)) << problem;
	EXPECT_EQ("", report.problem);
	EXPECT_TRUE(report.acceptsRows);
	const UserRow &row = report.rows.rows.at(0);
	EXPECT_EQ("known", row.gameId) << "the game as the engine lists it";
	// A globbed subdirectory's file goes by its own name: this engine does
	// not match relative paths.
	ASSERT_EQ((std::vector<std::string>{"a.dat", "b.dat", "c.dat"}), namesOf(row));
	// The second "known" row holds 4 and 5, so a mix-up of rows would show here.
	EXPECT_EQ((std::vector<int64_t>{3, -2}), row.engineWords);
	EXPECT_EQ(7, row.files[0].fileType);
	EXPECT_EQ(0, row.files[1].fileType) << "the first row's entry, not the second's";
	EXPECT_EQ(0, row.files[2].fileType) << "the first row names no c.dat";
	// Hashed as the engine hashes: its leading bytes, with the whole size.
	EXPECT_EQ(Common::computeMD5AsString("aaaa", 4).std(), row.files[0].md5);
	EXPECT_EQ(8, row.files[0].size);
}

TEST_F(DescribedCopy, TakesTheNamedFilesAndTheFilesAFallbackNamed) {
	Scan::RowReport report;
	std::string problem;
	ASSERT_TRUE(Scan::describedCopyReport(detector, copy("known", {"notes.txt"}), report, problem)) << problem;
	// Naming a file replaces the choice made from the table: a.dat and b.dat exist but are not
	// added.
	EXPECT_EQ(std::vector<std::string>{"notes.txt"}, namesOf(report.rows.rows.at(0)));

	// Here the extra names join the table's files instead of replacing them. Missing names are
	// dropped, and c.dat keeps its path relative to the root, unlike in the row above.
	EXPECT_EQ((std::vector<std::string>{"a.dat", "b.dat", "notes.txt", "sub/c.dat"}),
	          Scan::identifyingFilesOf(detector, tree.root(), {"notes.txt", "missing.txt"}));
}

TEST_F(DescribedCopy, SaysWhyNoRowOrNoUsableRowCanBeMade) {
	Scan::RowReport report;
	std::string problem;
	// The call succeeds because a row can still be made; what it lacks is told in report.problem,
	// not in problem.
	ASSERT_TRUE(Scan::describedCopyReport(detector, copy("unlisted", {"a.dat"}), report, problem)) << problem;
	EXPECT_EQ("fieldrows rows need engineWords [gameType, features]: no compiled row of 'unlisted' gives them; add them "
	          "to the row by hand",
	          report.problem);
	EXPECT_TRUE(report.rows.rows.at(0).engineWords.empty());

	struct Case {
		Scan::CopyDescription copy;
		std::string problem;
	};
	// Has to outlive the loop below, since the description holds only its path. With no files in
	// it, none of the table's names can be found.
	TempTree empty;
	Scan::CopyDescription nothingNamed = copy("known");
	nothingNamed.directory = empty.root();
	// "sub" exists but is a directory, so being present is not enough to be taken.
	const Case cases[] = {
		{copy("nosuchgame", {"a.dat"}), "engine 'fieldrows' lists no game 'nosuchgame'"},
		{copy("known", {"missing.dat"}), "'missing.dat' in '" + tree.root() + "' is not a readable regular file"},
		{copy("known", {"sub"}), "'sub' in '" + tree.root() + "' is not a readable regular file"},
		{nothingNamed, "name the files that identify this copy with --file"},
	};
	for (const Case &c : cases) {
		// Cleared so that a message left by the previous case cannot satisfy this one.
		problem.clear();
		EXPECT_FALSE(Scan::describedCopyReport(detector, c.copy, report, problem)) << c.problem;
		EXPECT_NE(std::string::npos, problem.find(c.problem)) << problem;
	}
}

} // namespace
