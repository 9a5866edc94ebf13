/*
 * Checks the detection of AGS games at three levels: the signature test on a stream, the fallback
 * on a listing, and detectGames, which combines table rows with the fallback. Game files are
 * imitated by short contents with the right head or trailer, and SyntheticTable supplies a row
 * that fits them fully, by name alone or by digest alone. The fallback's match points into a
 * record of the detector, so the detector has to live as long as the match is read. The
 * configuration manager is shared by the tests and can change the answer, so the fixtures reset it
 * after each one.
 */
#include "common/config-manager.h"
#include "common/md5.h"
#include "common/memstream.h"
#include "common/temp_tree.h"
#include "engines/ags/detection.h"
#include "engines/ags/game_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The explicit length must agree with the literal: 4 letters, 4 raw bytes and 4 letters make 12.
// The last escape ends before "S" because that is no hexadecimal digit; a letter from A to F there
// would be absorbed into it.
const std::string kExecutableTail("CLIB\x01\x02\x03\x04SIGE", 12);
const std::string kDataFileHead("CLIB\x1A", 5);

// A game executable: a stub with the game's data appended, then the trailer.
std::string agsExecutable(const std::string &body) { return "MZ" + body + kExecutableTail; }
// Has no trailer, so such a file can be recognised by its first five bytes alone.
std::string agsDataFile(const std::string &body) { return kDataFileHead + body; }
// The digest covers at most the first 5000 bytes, as in the table rows, so longer files that
// differ only later share it and need their size to tell them apart. The result is copied into a
// std::string before the temporary it comes from is destroyed.
std::string md5Of(const std::string &contents) {
	return Common::computeMD5AsString(contents.data(), contents.size() < 5000 ? contents.size() : 5000).c_str();
}

// A one-row table naming `fileName` with the digest and size of `contents`.
class SyntheticTable {
public:
	// A sizeDelta other than 0 gives a row whose digest is right and whose size is wrong.
	SyntheticTable(const char *gameId, const char *fileName, const std::string &contents, int64_t sizeDelta = 0)
		: _md5(md5Of(contents)) {
		const int64_t size = static_cast<int64_t>(contents.size()) + sizeDelta;
		// The row keeps plain pointers to _md5 and to the caller's strings, so _md5 must be set
		// before this point and the table must outlive the detector that uses it.
		_rows[0] = AGS::AGSGameRecord{
			{gameId, "Steam", {{fileName, 0, _md5.c_str(), size}, AD_LISTEND}, Common::UNK_LANG, Common::kPlatformUnknown, 0, "\x27"}, 0, 0};
		_rows[1] = AGS::AGSGameRecord{AD_TABLE_END_MARKER, 0, 0};
	}
	const AGS::AGSGameRecord *rows() const { return _rows; }

private:
	std::string _md5;
	AGS::AGSGameRecord _rows[2];
};

// Gives the synthetic "testgame" rows a title; the null pair ends the list.
const PlainGameDescriptor kNames[] = {
	{"ags", "Adventure Game Studio Game"},
	{"ags-scan", "AGS Game Scanner"},
	{"testgame", "Test Game"},
	{nullptr, nullptr}
};

bool signatureOf(const std::string &contents) {
	Common::MemoryReadStream stream(reinterpret_cast<const uint8_t *>(contents.data()), static_cast<uint32_t>(contents.size()));
	return AGS::isAgsGameFile(stream);
}

TEST(AgsDetectionSignature, RecognisesTheDataFileHeadAndTheExecutableTrailer) {
	// The false rows each miss by little: one wrong byte in the head or the trailer, one byte
	// after the trailer so that the last 12 bytes no longer fit, or contents of 4 bytes that are
	// shorter than either signature.
	const struct {
		const char *what;
		std::string contents;
		bool expected;
	} cases[] = {
		{"data file head", agsDataFile("rest of the archive"), true},
		{"data file head alone", kDataFileHead, true},
		{"executable trailer", agsExecutable(std::string(100, 'x')), true},
		{"trailer alone", kExecutableTail, true},
		{"archive head without 0x1A", "CLIB\x1B" + std::string(20, 'x'), false},
		{"trailer not at the end", agsExecutable("x") + "!", false},
		{"trailer with a wrong byte", "MZ" + std::string("CLIB\x01\x02\x03\x05SIGE", 12), false},
		{"shorter than the trailer", "CLIB", false},
		{"empty", "", false},
		{"plain executable", "MZ" + std::string(300, '\0'), false},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.expected, signatureOf(c.contents));
	}
}

class AgsTestBase : public ::testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(tree.valid()); }
	// Without this a gameid of "ags-scan" set by one test would answer for the next.
	void TearDown() override { ConfMan.reset(); }

	// Calls the fallback without the table matcher. The map has to be composed first, since the
	// fallback is handed it along with the listing. The detector comes from the caller because the
	// result points into it.
	ADDetectedGame fallback(const AGSMetaEngineDetection &detector) const {
		const Common::FSList files = tree.listing();
		FileNodeMap allFiles;
		detector.composeFileHashMap(allFiles, files, 1);
		return detector.fallbackDetect(allFiles, files, nullptr);
	}

	TempTree tree;
};

class AgsDetection : public AgsTestBase {};

TEST_F(AgsDetection, AFullMatchIsKeptAndTheFallbackDoesNotRun) {
	const std::string game = agsExecutable("known game");
	const SyntheticTable table("testgame", "game.exe", game);
	tree.file("game.exe", game);
	// An unlisted game file that the fallback would report; the count of one below shows that it
	// was not asked.
	tree.file("other.exe", agsExecutable("another game"));

	const AGSMetaEngineDetection detector(table.rows(), kNames);
	const DetectedGames games = detector.detectGames(tree.listing());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("testgame", games[0].gameId);
	EXPECT_EQ("Test Game", games[0].description);
	EXPECT_EQ("testgame", games[0].preferredTarget);
	EXPECT_FALSE(games[0].hasUnknownFiles);
	EXPECT_EQ(MatchKind::kExact, games[0].matchKind);
}

// A name-only match stands when the file is a game file of the engine; the
// fallback then adds the same file as a generic game.
TEST_F(AgsDetection, APartialMatchOfAGameFileIsKept) {
	// The row's digest and size come from other contents, so the file on disk agrees with it by
	// name alone.
	const SyntheticTable table("testgame", "game.exe", agsExecutable("the listed release"));
	tree.file("game.exe", agsExecutable("a later release"));

	const AGSMetaEngineDetection detector(table.rows(), kNames);
	const DetectedGames games = detector.detectGames(tree.listing());
	ASSERT_EQ(2u, games.size());
	EXPECT_EQ("testgame", games[0].gameId);
	EXPECT_TRUE(games[0].hasUnknownFiles);
	EXPECT_TRUE(games[0].canBeAdded);
	EXPECT_EQ(MatchKind::kUnknownVariant, games[0].matchKind);
	EXPECT_EQ("ags", games[1].gameId);
	EXPECT_EQ("ags-fallback", games[1].preferredTarget);
	EXPECT_EQ(MatchKind::kOwn, games[1].matchKind) << "the fallback goes by the file's signature";
}

TEST_F(AgsDetection, APartialMatchOfAForeignFileIsDropped) {
	const SyntheticTable table("testgame", "game.exe", agsExecutable("the listed release"));
	// Begins like a program but has no trailer, so the agreement in name is not enough to keep the
	// match.
	tree.file("game.exe", "MZ an unrelated program");

	const AGSMetaEngineDetection detector(table.rows(), kNames);
	EXPECT_TRUE(detector.detectGames(tree.listing()).empty());

	// The fallback still runs and finds the real game file beside it.
	tree.file("play.exe", agsExecutable("the game"));
	const DetectedGames games = detector.detectGames(tree.listing());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("ags", games[0].gameId);
	EXPECT_TRUE(games[0].matchedFiles.contains("play.exe"));
}

TEST_F(AgsDetection, AnEmptyListingGivesNothing) {
	// With this setting the fallback answers without looking at files, yet an empty listing must
	// still give nothing.
	ConfMan.set("gameid", "ags-scan");
	const AGSMetaEngineDetection detector;
	EXPECT_TRUE(detector.detectGames(Common::FSList()).empty());
}

// The unlisted game beside a setup program: the fallback's generic game,
// with its file's details and a target that says how it was found.
TEST_F(AgsDetection, FindsAnUnlistedExecutableBesideTheSetupProgram) {
	// At 2 + 6000 + 12 = 6014 bytes the file is longer than the digested part, so the size is seen
	// to cover the whole file and the digest its first 5000 bytes.
	const std::string game = agsExecutable(std::string(6000, 'g'));
	// Has a candidate's name but no signature, so the search has to go on past it.
	tree.file("setup.exe", "MZ setup program" + std::string(40, '\0'));
	tree.file("game.exe", game);

	const AGSMetaEngineDetection detector;
	const DetectedGames games = detector.detectGames(tree.listing());
	ASSERT_EQ(1u, games.size());
	const DetectedGame &g = games[0];
	EXPECT_EQ("ags", g.engineId);
	EXPECT_EQ("ags", g.gameId);
	EXPECT_EQ("Adventure Game Studio Game", g.description);
	EXPECT_EQ("ags-fallback", g.preferredTarget);
	EXPECT_TRUE(g.hasUnknownFiles);
	EXPECT_TRUE(g.canBeAdded);
	EXPECT_EQ(std::string("\x27"), g.getGUIOptions().c_str());
	ASSERT_EQ(1u, g.matchedFiles.size());
	ASSERT_TRUE(g.matchedFiles.contains("game.exe"));
	EXPECT_EQ(static_cast<int64_t>(game.size()), g.matchedFiles.getVal("game.exe").size);
	EXPECT_EQ(md5Of(game), g.matchedFiles.getVal("game.exe").md5.c_str());
}

class AgsFallback : public AgsTestBase {};

TEST_F(AgsFallback, TakesTheFirstCandidateWithASignature) {
	// Name and signature must both fit. The name may be *.ags, *.exe or ac2game.dat in either
	// case; "agsgame.dat" and "game.bin" fail in spite of a good head, and "game.exe" fails for
	// lack of a trailer.
	const struct {
		const char *what;
		const char *fileName;
		std::string contents;
		bool matches;
	} cases[] = {
		{"upper-case data file", "GAME.AGS", agsDataFile("data"), true},
		{"data file by its head", "ac2game.dat", agsDataFile("data"), true},
		{"upper-case data file name", "AC2GAME.DAT", agsDataFile("data"), true},
		{"executable by its trailer", "Game.EXE", agsExecutable("data"), true},
		{"other data file name", "agsgame.dat", agsDataFile("data"), false},
		{"signature in a file of another kind", "game.bin", agsDataFile("data"), false},
		{"candidate name without a signature", "game.exe", "MZ program", false},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		TempTree one;
		ASSERT_TRUE(one.valid());
		one.file(c.fileName, c.contents);
		const Common::FSList files = one.listing();
		FileNodeMap allFiles;
		const AGSMetaEngineDetection detector;
		detector.composeFileHashMap(allFiles, files, 1);
		const ADDetectedGame match = detector.fallbackDetect(allFiles, files, nullptr);
		// Stops on a wrong outcome, so the pointer is not null where it is dereferenced below.
		ASSERT_EQ(c.matches, match.matchedRow != nullptr);
		if (c.matches) {
			// The name is reported with the capitals it has on disk, not in lower case.
			EXPECT_STREQ(c.fileName, match.matchedRow->files[0].fileName);
			EXPECT_TRUE(match.foundFileProps.contains(c.fileName));
		}
	}
}

TEST_F(AgsFallback, FillsTheRecordOfAnUnlistedGame) {
	const std::string game = agsDataFile("the game's data");
	// The directory and readme.exe have candidate names but are no game files, so both must be
	// passed over. zz.exe would qualify as well, which shows that the search ends at the first
	// hit.
	tree.dir("sub.exe");
	tree.file("readme.exe", "not a game");
	tree.file("GAME.AGS", game);
	tree.file("zz.exe", agsExecutable("later in the listing"));

	const AGSMetaEngineDetection detector;
	const ADDetectedGame match = fallback(detector);
	ASSERT_EQ(&detector.getFallbackRecord(), match.matchedRow);
	const ADGameDescription &row = *match.matchedRow;
	EXPECT_STREQ("ags", row.gameId);
	EXPECT_STREQ("", row.extra);
	EXPECT_STREQ("GAME.AGS", row.files[0].fileName);
	EXPECT_EQ(md5Of(game), row.files[0].md5);
	EXPECT_EQ(static_cast<int64_t>(game.size()), row.files[0].fileSize);
	// One file is recorded, and the terminator follows it directly.
	EXPECT_EQ(nullptr, row.files[1].fileName);
	EXPECT_EQ(Common::UNK_LANG, row.language);
	EXPECT_EQ(Common::kPlatformUnknown, row.platform);
	EXPECT_EQ(0u, row.flags);
	EXPECT_STREQ("\x27", row.guiOptions);
	// No table row names this file, so it is reported as unknown.
	EXPECT_TRUE(match.hasMismatchedFiles);
	ASSERT_EQ(1u, match.foundFileProps.size());
	EXPECT_EQ(md5Of(game), match.foundFileProps.getVal("GAME.AGS").md5.c_str());
}

// A row names a copy by the digest of its leading bytes and its size; a
// file sharing only the digest is another build.
TEST_F(AgsFallback, NamesAListedGameByDigestAndSize) {
	const std::string game = agsExecutable(std::string(7000, 'k'));
	tree.file("renamed.exe", game);

	// The row says "game.exe" while the file is "renamed.exe": the fallback compares digest and
	// size, not the name.
	const SyntheticTable listed("testgame", "game.exe", game);
	const AGSMetaEngineDetection byRow(listed.rows(), kNames);
	ADDetectedGame match = fallback(byRow);
	ASSERT_NE(nullptr, match.matchedRow);
	EXPECT_STREQ("testgame", match.matchedRow->gameId);
	// The row's extra text "Steam" is not carried over into the record.
	EXPECT_STREQ("", match.matchedRow->extra);
	EXPECT_FALSE(match.hasMismatchedFiles);

	// The table matcher finds no "game.exe" here, so the single result comes from the fallback, as
	// the suffix of its target shows.
	const DetectedGames games = byRow.detectGames(tree.listing());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("testgame-fallback", games[0].preferredTarget);

	// The row now expects 7015 bytes where the file has 7014. The digest still agrees, but the
	// game falls back to the generic "ags".
	const SyntheticTable otherSize("testgame", "game.exe", game, 1);
	const AGSMetaEngineDetection bySize(otherSize.rows(), kNames);
	match = fallback(bySize);
	ASSERT_NE(nullptr, match.matchedRow);
	EXPECT_STREQ("ags", match.matchedRow->gameId);
	EXPECT_TRUE(match.hasMismatchedFiles);
}

TEST_F(AgsFallback, TheScanTargetAnswersWithoutLookingAtFiles) {
	// This file would match by itself as "ags", so the answer "ags-scan" shows that the setting
	// takes precedence.
	tree.file("game.exe", agsExecutable("a game"));
	// The domain is created before it receives the setting, and made active so that a lookup
	// without a domain name finds it.
	ConfMan.addGameDomain("scanner");
	ConfMan.set("gameid", "ags-scan", "scanner");
	ConfMan.setActiveDomain("scanner");

	const AGSMetaEngineDetection detector;
	const ADDetectedGame match = fallback(detector);
	ASSERT_NE(nullptr, match.matchedRow);
	EXPECT_STREQ("ags-scan", match.matchedRow->gameId);
	EXPECT_EQ(nullptr, match.matchedRow->files[0].fileName);
	EXPECT_FALSE(match.hasMismatchedFiles);
	EXPECT_TRUE(match.foundFileProps.empty());

	const DetectedGames games = detector.detectGames(tree.listing());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("ags-scan", games[0].gameId);
	EXPECT_EQ("AGS Game Scanner", games[0].description);
	EXPECT_EQ("ags-scan-fallback", games[0].preferredTarget);
}

TEST_F(AgsFallback, PassesOverFilesThatCannotBeRead) {
	// A FIFO without a writer blocks an ordinary open for reading, so a search that simply opened
	// it would hang here. It has a candidate's name, and the search must still get to game.exe.
	ASSERT_TRUE(tree.fifo("blocked.exe"));
	tree.file("game.exe", agsExecutable("a game"));

	const AGSMetaEngineDetection detector;
	const ADDetectedGame match = fallback(detector);
	ASSERT_NE(nullptr, match.matchedRow);
	EXPECT_STREQ("game.exe", match.matchedRow->files[0].fileName);
}

} // namespace
