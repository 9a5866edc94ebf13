/*
 * Exercises the table-driven detector through TestDetector, a module whose table, scan settings
 * and fallback each test supplies. The usual path is to lay files in a TempDir, build rows with
 * row(), and pass the directory's listing to detectGames, which maps the files, compares them with
 * the rows, asks the fallback if no row matches fully, and turns matches into records. Some tests
 * call the steps in between directly to see partial matches or the file map itself. Tests that
 * touch ConfMan reset it before and after, because its settings are shared by the whole process.
 */
#include "common/config-manager.h"
#include "common/detection-scope.h"
#include "common/fs.h"
#include "common/gui-options.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"

#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

namespace {

// Fixture contents and their digests (md5 of the whole text).
const char *const kAlphaText = "alpha contents\n"; // 15 bytes
// A digest, the text it belongs to and the size in the matching kAlpha, kBeta or kGamma entry go
// together: changing one text means changing all three.
const char *const kAlphaMd5 = "3a850ecbd760e9bf07a69c73d34c4c89";
const char *const kBetaText = "beta contents\n"; // 14 bytes
const char *const kBetaMd5 = "4a1eda01342f169e1af0ae8dae14e1fc";
const char *const kGammaText = "gamma contents\n"; // 15 bytes
const char *const kGammaMd5 = "b286df34366286c74081951648135413";
// 6000 bytes of (i % 251): digests of the first 5000 bytes and of all of them.
const char *const kLongFirst5000Md5 = "046b3239eaade30920069f171518d956";
// Differs from the digest above because the file is 1000 bytes longer than the part that one
// covers.
const char *const kLongWholeMd5 = "15c4711e00f69307d777469d7fbb061c";

// The scratch tree of these tests, with the fixtures they lay.
class TempDir {
public:
	const std::string &path() const { return _tree.root(); }

	void write(const std::string &relative, const std::string &contents) const { _tree.file(relative, contents); }
	// Writes the bytes 0 to 250 over and over, ending with 226, since 5999 % 251 is 226. The data
	// contains zero bytes, so it is built as a std::string and not passed as a C string, which
	// would end at the first one.
	void writeLong(const std::string &relative) const {
		std::string data;
		for (int i = 0; i < 6000; ++i)
			data += static_cast<char>(i % 251);
		write(relative, data);
	}
	void mkdir(const std::string &relative) const { _tree.dir(relative); }

	Common::FSList list() const { return _tree.listing(); }

private:
	TempTree _tree;
};

// The pair of null pointers ends the list and is not counted as a game. A row may still use an
// identifier that is absent here; its record then shows the identifier as the title.
const PlainGameDescriptor kGameIds[] = {
	{"alphagame", "The Alpha Game"},
	{"betagame", "The Beta Game"},
	{nullptr, nullptr}
};

// A module over a table handed in by the test, with its configuration and
// its fallback open to the test.
class TestDetector : public AdvancedMetaEngineDetection {
public:
	// The table is walked in place and not copied, so it must outlive the detector. It comes as an
	// untyped pointer with a row size because a module may append fields of its own to
	// ADGameDescription. The table must end with an end marker; &kEndRow alone serves as an empty
	// table.
	explicit TestDetector(const void *table, uint32_t rowSize = sizeof(ADGameDescription),
	                      const ADExtraGuiOptionsMap *map = nullptr)
		: AdvancedMetaEngineDetection(table, rowSize, kGameIds, map) {}

	const char *getName() const override { return "Test"; }
	const char *getEngineId() const override { return "testengine"; }
	const char *getOriginalCopyright() const override { return "Test games (C) nobody"; }

	// Counts the call even when no function is set, so a test can tell that the fallback was asked
	// and had no answer from its not being asked at all. A default-constructed ADDetectedGame has
	// no row and means "nothing recognised".
	ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                              ADDetectedGameExtraInfo **extraInfo) const override {
		++fallbackCalls;
		return fallback ? fallback(allFiles, fslist, extraInfo) : ADDetectedGame();
	}
	bool canPlayUnknownVariants() const override { return playUnknown; }

	// Keeps the pointer to the patterns, so the array must outlive the detector's use of it and
	// end with a null pointer. A null list means that no subdirectory is entered, whatever the
	// depth. With relative set, nested files are entered under their path and not their bare name.
	void setScan(int depth, const char *const *globs, bool relative = false) {
		scanDepth = depth;
		directoryGlobList = globs;
		matchRelativePaths = relative;
	}
	// A limit of 0 takes the digest over the whole file.
	void setMd5ByteLimit(uint32_t limit) { md5ByteLimit = limit; }
	void setMatcherFlags(uint32_t flags) { matcherFlags = flags; }
	void setDefaultGuiOptions(const char *codes) { defaultGuiOptions = codes; }

	// Every match of the table among the directory's files, nothing requested.
	ADDetectedGames matchesIn(const TempDir &dir) const {
		FileNodeMap files;
		// Depth 1 takes the directory's own files and enters no subdirectory.
		composeFileHashMap(files, dir.list(), 1);
		// Rows whose files are present but differ are returned too, marked by hasMismatchedFiles,
		// so callers can look at both kinds of match.
		return detectGame(Common::FSNode(), files, Common::UNK_LANG, Common::kPlatformUnknown, "");
	}

	std::function<ADDetectedGame(const FileNodeMap &, const Common::FSList &, ADDetectedGameExtraInfo **)> fallback;
	bool playUnknown = false;
	// Mutable because fallbackDetect is const and still has to count.
	mutable int fallbackCalls = 0;
};

// Serves as the last row of each table, as an empty table by itself, and as the blank that row()
// starts from.
const ADGameDescription kEndRow = AD_TABLE_END_MARKER;

// Builds one table row. The language and platform defaults, English and DOS, are values that leave
// no suffix in the preferred target, so a test spells out just what it is about. The string
// pointers are stored as given and must outlive the row; the calls here pass literals or null.
ADGameDescription row(const char *gameId, const char *extra, std::initializer_list<ADFileEntry> files,
                      int32_t language = Common::kLangEnglish, int32_t platform = Common::kPlatformDOS,
                      uint32_t flags = 0, const char *guiOptions = "") {
	ADGameDescription r = kEndRow;
	r.gameId = gameId;
	r.extra = extra;
	int i = 0;
	// Unused slots keep the end marker's contents, which close the file list. There is no check
	// against the array's length, so a call must not name more files than ADGameDescription can
	// hold.
	for (const ADFileEntry &f : files)
		r.files[i++] = f;
	r.language = language;
	r.platform = platform;
	r.flags = flags;
	r.guiOptions = guiOptions;
	return r;
}

// Name, a 0 field, digest and size. A null digest accepts any contents and a size of -1 accepts
// any length.
const ADFileEntry kAlpha = {"alpha.dat", 0, kAlphaMd5, 15};
const ADFileEntry kBeta = {"beta.dat", 0, kBetaMd5, 14};
const ADFileEntry kGamma = {"gamma.dat", 0, kGammaMd5, 15};

TEST(AdvancedDetectorTest, FullMatchBecomesADetectedGame) {
	TempDir dir;
	// The name on disk is in upper case while the row says "alpha.dat"; the match must not depend
	// on case.
	dir.write("ALPHA.DAT", kAlphaText);
	const ADGameDescription table[] = {
		row("alphagame", "CD", {kAlpha}, Common::kLangGerman, Common::kPlatformAmiga, kGameFlagCd, GUIO_NOSPEECH),
		kEndRow
	};
	TestDetector detector(table);
	// GUIO_NOSPEECH stands both here and in the row, so the record must show it once, in the row's
	// position, with GUIO_NOMIDI added after it.
	detector.setDefaultGuiOptions(GUIO_NOMIDI GUIO_NOSPEECH);

	DetectedGames games = detector.detectGames(dir.list());
	ASSERT_EQ(1u, games.size());
	const DetectedGame &g = games[0];
	EXPECT_EQ("testengine", g.engineId);
	EXPECT_EQ("alphagame", g.gameId);
	EXPECT_EQ("The Alpha Game", g.description);
	EXPECT_EQ("CD", g.extra);
	EXPECT_EQ(Common::kLangGerman, g.language);
	EXPECT_EQ(Common::kPlatformAmiga, g.platform);
	// Row codes first, then the module's codes it lacks, then the language.
	EXPECT_EQ(Common::String(GUIO_NOSPEECH GUIO_NOMIDI) + Common::getGameGUIOptionsDescriptionLanguage(Common::kLangGerman),
	          g.getGUIOptions());
	// The suffixes follow a fixed order: the CD flag, then the platform, then the language. The
	// "CD" text in extra is not what puts "-cd" there; the flag is.
	EXPECT_EQ("alphagame-cd-amiga-de", g.preferredTarget);
	EXPECT_FALSE(g.hasUnknownFiles);
	EXPECT_TRUE(g.canBeAdded);
	EXPECT_EQ(kStableGame, g.gameSupportLevel);
	EXPECT_EQ(0, detector.fallbackCalls);
}

TEST(AdvancedDetectorTest, PartialMatchIsReportedWithTheFilesFound) {
	TempDir dir;
	dir.write("alpha.dat", kAlphaText);
	// This text has 13 bytes where the row expects 14, and another digest, so beta.dat is present
	// but wrong. alpha.dat is right, which leaves the row as a partial match.
	dir.write("beta.dat", "another beta\n");
	const ADGameDescription table[] = {
		row("alphagame", nullptr, {kAlpha, kBeta}),
		// Names a file the directory lacks: not even a partial match.
		row("betagame", nullptr, {kAlpha, kGamma}),
		kEndRow
	};
	TestDetector detector(table);

	DetectedGames games = detector.detectGames(dir.list());
	// A partial match does not keep the fallback from being asked. Here it has no answer, so the
	// partial match is what remains.
	EXPECT_EQ(1, detector.fallbackCalls);
	ASSERT_EQ(1u, games.size());
	const DetectedGame &g = games[0];
	EXPECT_EQ("alphagame", g.gameId);
	EXPECT_TRUE(g.hasUnknownFiles);
	EXPECT_FALSE(g.canBeAdded);
	ASSERT_EQ(2u, g.matchedFiles.size());
	EXPECT_EQ(15, g.matchedFiles.getVal("alpha.dat").size);
	EXPECT_EQ(kAlphaMd5, g.matchedFiles.getVal("alpha.dat").md5);
	EXPECT_EQ(13, g.matchedFiles.getVal("beta.dat").size);
	EXPECT_EQ(32u, g.matchedFiles.getVal("beta.dat").md5.size());
	EXPECT_NE(kBetaMd5, g.matchedFiles.getVal("beta.dat").md5);

	// A partial match may be added only if the module says that it can play unknown variants. The
	// same files are detected again with that single setting changed.
	detector.playUnknown = true;
	games = detector.detectGames(dir.list());
	ASSERT_EQ(1u, games.size());
	EXPECT_TRUE(games[0].canBeAdded);
}

TEST(AdvancedDetectorTest, SizeAloneMakesAMismatch) {
	TempDir dir;
	dir.write("alpha.dat", kAlphaText);
	// The file has 15 bytes. The first row asks for 16 and gives no digest, so size alone must
	// decide against it.
	const ADGameDescription table[] = {
		row("alphagame", nullptr, {{"alpha.dat", 0, nullptr, 16}}),
		row("betagame", nullptr, {{"alpha.dat", 0, nullptr, -1}}),
		kEndRow
	};
	TestDetector detector(table);
	ADDetectedGames matches = detector.matchesIn(dir);
	ASSERT_EQ(2u, matches.size());
	EXPECT_TRUE(matches[0].hasMismatchedFiles);
	// No digest and any size: every file of that name matches.
	EXPECT_FALSE(matches[1].hasMismatchedFiles);
}

TEST(AdvancedDetectorTest, AmongFullMatchesTheRowsNamingMostFilesWin) {
	TempDir dir;
	dir.write("alpha.dat", kAlphaText);
	dir.write("beta.dat", kBetaText);
	dir.write("gamma.dat", kGammaText);
	// Each of the three rows matches fully. The first names one file and is dropped in favour of
	// the two that name two; those are tied, so both are reported in table order.
	const ADGameDescription table[] = {
		row("alphagame", "one file", {kAlpha}),
		row("alphagame", "two files", {kAlpha, kBeta}),
		row("betagame", "two others", {kBeta, kGamma}),
		kEndRow
	};
	TestDetector detector(table);
	DetectedGames games = detector.detectGames(dir.list());
	ASSERT_EQ(2u, games.size());
	EXPECT_EQ("two files", games[0].extra);
	EXPECT_EQ("two others", games[1].extra);
}

TEST(AdvancedDetectorTest, FallbackAnswersWhenNoRowMatchesFully) {
	TempDir dir;
	dir.write("alpha.dat", "changed alpha\n");
	const ADGameDescription table[] = {
		row("alphagame", nullptr, {kAlpha}),
		kEndRow
	};
	// Static because the match keeps a pointer to the row after the lambda has returned, and
	// because a static can be used in the lambda without a capture. The row names no files: the
	// fallback vouches for the match itself.
	static const ADGameDescription fallbackRow = row("betagame", "Fallback", {}, Common::kLangEnglish, Common::kPlatformWindows);
	TestDetector detector(table);
	detector.fallback = [](const FileNodeMap &allFiles, const Common::FSList &, ADDetectedGameExtraInfo **extraInfo) {
		// The file on disk is "alpha.dat", so this also checks that the map given to a fallback
		// looks names up without regard to case.
		EXPECT_TRUE(allFiles.contains("ALPHA.DAT"));
		*extraInfo = new ADDetectedGameExtraInfo{"Shown Title", "chosen-target"};
		ADDetectedGame match(&fallbackRow);
		// Carried into the record as hasUnknownFiles.
		match.hasMismatchedFiles = true;
		return match;
	};

	DetectedGames games = detector.detectGames(dir.list());
	EXPECT_EQ(1, detector.fallbackCalls);
	// The fallback's answer replaces the partial table match.
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("betagame", games[0].gameId);
	EXPECT_EQ("Shown Title", games[0].description);
	EXPECT_EQ("chosen-target", games[0].preferredTarget);
	EXPECT_TRUE(games[0].hasUnknownFiles);
	// The fallback recognised the copy, so it can be added all the same.
	EXPECT_TRUE(games[0].canBeAdded);
}

TEST(AdvancedDetectorTest, FallbackIsNotAskedAfterAFullMatch) {
	TempDir dir;
	dir.write("alpha.dat", kAlphaText);
	const ADGameDescription table[] = {row("alphagame", nullptr, {kAlpha}), kEndRow};
	TestDetector detector(table);
	EXPECT_EQ(1u, detector.detectGames(dir.list()).size());
	EXPECT_EQ(0, detector.fallbackCalls);
}

// The naming a fallback hands back belongs to the matcher from the moment it
// is handed: an error that unwinds out of the fallback after handing it, or
// out of the record made from the match, leaves nothing behind (the
// sanitizer build reports a leak as a failure).
TEST(AdvancedDetectorTest, FallbackNamingIsFreedWhenAnErrorUnwinds) {
	static const ADGameDescription fallbackRow = row("betagame", "Fallback", {kBeta});
	class FailingRecordDetector : public TestDetector {
	public:
		using TestDetector::TestDetector;
		// Fails after the fallback has handed over its naming and before a record exists. The
		// naming is only read here; freeing it remains the caller's business.
		DetectedGame toDetectedGame(const ADDetectedGame &adGame, ADDetectedGameExtraInfo *extraInfo) const override {
			if (failRecord)
				error("no record for %s", extraInfo ? extraInfo->displayName.c_str() : "");
			return TestDetector::toDetectedGame(adGame, extraInfo);
		}
		bool failRecord = false;
	};
	const struct {
		const char *where;
		bool failInFallback;
		const char *message;
	} cases[] = {
		{"in the fallback", true, "fallback failed"},
		{"in the record", false, "no record for Shown Title"},
	};
	TempDir dir;
	dir.write("beta.dat", kBetaText);
	for (const auto &c : cases) {
		SCOPED_TRACE(c.where);
		// With an empty table no row can match, so detection reaches the fallback in both cases.
		FailingRecordDetector detector(&kEndRow);
		// Each case has a single point of failure: either the fallback raises the error or the
		// fallback succeeds and the record does.
		detector.failRecord = !c.failInFallback;
		// Capturing c by reference is fine because the detector that holds the lambda ends with
		// the same loop iteration.
		detector.fallback = [&c](const FileNodeMap &, const Common::FSList &, ADDetectedGameExtraInfo **extraInfo) {
			*extraInfo = new ADDetectedGameExtraInfo{"Shown Title", "chosen-target"};
			if (c.failInFallback)
				error("fallback failed");
			return ADDetectedGame(&fallbackRow);
		};
		Common::String message;
		// callGuarded returns false when error() unwinds out of the call, and stores the error's
		// text in message. Comparing the text shows that the intended step failed; in the second
		// case it also shows that the naming had reached the record step.
		EXPECT_FALSE(Common::callGuarded([&] { detector.detectGames(dir.list()); }, message));
		EXPECT_EQ(c.message, message);
	}
}

TEST(AdvancedDetectorTest, FallbackNamingWithEmptyFieldsKeepsTheRowsOwn) {
	const ADGameDescription r = row("alphagame", nullptr, {kAlpha}, Common::kLangFrench);
	TestDetector detector(&kEndRow);
	// The naming lives on the stack, so toDetectedGame must not free what it is given. An empty
	// field means "no override": the title then comes from the list of games and the target from
	// the row, with "-fr" for French and nothing for DOS.
	ADDetectedGameExtraInfo naming{"", ""};
	DetectedGame g = detector.toDetectedGame(ADDetectedGame(&r), &naming);
	EXPECT_EQ("The Alpha Game", g.description);
	EXPECT_EQ("alphagame-fr", g.preferredTarget);
}

TEST(AdvancedDetectorTest, FileBasedFallbackPrefersTheEntryNamingMostFiles) {
	const ADGameDescription rows[] = {
		row("alphagame", "generic", {}),
		row("alphagame", "specific", {}),
		row("betagame", "other", {}),
		row("betagame", "tie", {}),
	};
	// Each list of names ends with a null pointer and the table ends with a null row. With
	// alpha.dat and beta.dat present, "generic" has one file and "specific" two, so "specific"
	// wins. "other" and "tie" both name gamma.dat, in different case, and the earlier entry is
	// kept.
	const ADFileBasedFallback table[] = {
		{&rows[0], {"alpha.dat", nullptr}},
		{&rows[1], {"alpha.dat", "beta.dat", nullptr}},
		{&rows[2], {"gamma.dat", nullptr}},
		{&rows[3], {"GAMMA.DAT", nullptr}},
		{nullptr, {nullptr}}
	};
	struct Case {
		std::vector<const char *> files;
		const char *expectedExtra; // null: no match
	};
	const Case cases[] = {
		{{"alpha.dat"}, "generic"},
		{{"alpha.dat", "beta.dat"}, "specific"},
		{{"gamma.dat"}, "other"},
		{{"beta.dat"}, nullptr},
	};
	TestDetector detector(&kEndRow);
	for (const Case &c : cases) {
		TempDir dir;
		// Each file gets the same text, whatever its name, because this kind of fallback goes by
		// presence and not by contents.
		for (const char *name : c.files)
			dir.write(name, kAlphaText);
		FileNodeMap files;
		detector.composeFileHashMap(files, dir.list(), 1);
		ADDetectedGame match = detector.detectGameFilebased(files, table);
		// A null row is how detectGameFilebased says that no entry fits. The case ends here
		// because the checks below read through that pointer.
		if (!c.expectedExtra) {
			EXPECT_EQ(nullptr, match.matchedRow);
			continue;
		}
		ASSERT_NE(nullptr, match.matchedRow) << c.expectedExtra;
		EXPECT_STREQ(c.expectedExtra, match.matchedRow->extra);
		EXPECT_FALSE(match.hasMismatchedFiles);
	}

	// The second part checks what the match tells about the files it used: both names of the
	// winning entry, with their real sizes and digests, even though the entry itself states
	// neither.
	TempDir dir;
	dir.write("alpha.dat", kAlphaText);
	dir.write("beta.dat", kBetaText);
	FileNodeMap files;
	detector.composeFileHashMap(files, dir.list(), 1);
	ADDetectedGame match = detector.detectGameFilebased(files, table);
	ASSERT_EQ(2u, match.foundFileProps.size());
	EXPECT_EQ(14, match.foundFileProps.getVal("beta.dat").size);
	EXPECT_EQ(kBetaMd5, match.foundFileProps.getVal("beta.dat").md5);
}

// Depth 1 is the directory itself, so Data is reached at depth 2 and Data/Deep at depth 3. A
// directory is entered only if the depth allows it and its own name matches a pattern.
TEST(AdvancedDetectorTest, FileMapDescendsOnlyIntoMatchingDirectoriesDownToTheDepth) {
	TempDir dir;
	dir.write("alpha.dat", kAlphaText);
	dir.write("Data/beta.dat", kBetaText);
	dir.write("Data/alpha.dat", "nested alpha\n");
	dir.write("Data/Deep/gamma.dat", kGammaText);
	dir.write("other/delta.dat", "delta\n");

	// Matches Data but not Deep, so gamma.dat stays out of the map even at depth 3.
	static const char *const kDataOnly[] = {"da*", nullptr};
	// The list is not tied to levels: any pattern may match at any depth, and case does not
	// matter. Deep is found here because "deep" is in the same list as "DATA".
	static const char *const kDataAndDeep[] = {"DATA", "deep", nullptr};
	struct Case {
		int depth;
		const char *const *globs;
		std::vector<const char *> present;
		std::vector<const char *> absent;
	};
	const Case cases[] = {
		{1, kDataOnly, {"alpha.dat"}, {"beta.dat", "gamma.dat", "delta.dat"}},
		{2, nullptr, {"alpha.dat"}, {"beta.dat"}},
		{2, kDataOnly, {"alpha.dat", "beta.dat"}, {"gamma.dat", "delta.dat"}},
		{3, kDataOnly, {"alpha.dat", "beta.dat"}, {"gamma.dat"}},
		{3, kDataAndDeep, {"alpha.dat", "beta.dat", "gamma.dat"}, {"delta.dat"}},
	};
	for (const Case &c : cases) {
		TestDetector detector(&kEndRow);
		detector.setScan(c.depth, c.globs);
		FileNodeMap files;
		// The depth is an argument of its own here, while the patterns come from the detector's
		// settings.
		detector.composeFileHashMap(files, dir.list(), c.depth);
		for (const char *name : c.present)
			EXPECT_TRUE(files.contains(name)) << name << " at depth " << c.depth;
		for (const char *name : c.absent)
			EXPECT_FALSE(files.contains(name)) << name << " at depth " << c.depth;
		// The directory's own file wins over the nested one of the same name.
		EXPECT_EQ(Common::Path(Common::String(dir.path())).join("alpha.dat").toString(),
		          files.getVal("alpha.dat").getPath().toString());
	}
}

TEST(AdvancedDetectorTest, RelativePathsMatchNestedFiles) {
	TempDir dir;
	dir.write("resource.map", kAlphaText);
	dir.write("patches/0.fon", kBetaText);
	dir.write("French/MSG/0.msg", kGammaText);
	static const char *const kGlobs[] = {"patches", "french", "msg", nullptr};
	// With relative paths on, the names in the table include the directories and are compared
	// without regard to case, so "PATCHES/0.fon" finds patches/0.fon. French/MSG/0.msg lies on the
	// third level, which is why the scan needs depth 3 and a pattern for each directory on the
	// way.
	const ADGameDescription table[] = {
		row("alphagame", nullptr, {{"resource.map", 0, kAlphaMd5, 15}, {"PATCHES/0.fon", 0, kBetaMd5, 14},
		                           {"french/msg/0.msg", 0, kGammaMd5, 15}}),
		kEndRow
	};
	TestDetector detector(table);
	detector.setScan(3, kGlobs, true);
	DetectedGames games = detector.detectGames(dir.list());
	ASSERT_EQ(1u, games.size());
	EXPECT_FALSE(games[0].hasUnknownFiles);

	// Without relative paths the nested files go by their bare names.
	FileNodeMap bare;
	detector.setScan(3, kGlobs, false);
	detector.composeFileHashMap(bare, dir.list(), 3);
	EXPECT_TRUE(bare.contains("0.fon"));
	EXPECT_FALSE(bare.contains("patches/0.fon"));
}

// Inside a detection scope, modules whose patterns pick no subdirectory of
// the listing get the map of its own files; a pattern that picks one gets a
// map of its own with the nested files.
TEST(AdvancedDetectorTest, PatternsThatPickNoSubdirectoryShareTheFlatMap) {
	TempDir dir;
	dir.write("alpha.dat", kAlphaText);
	dir.write("Data/beta.dat", kBetaText);
	static const char *const kNoMatch[] = {"video", "rooms *", nullptr};
	static const char *const kData[] = {"da*", nullptr};
	TestDetector flat(&kEndRow);
	TestDetector unmatched(&kEndRow);
	// Depth and relative paths are set as well, to show that such settings do not force a separate
	// map when no directory matches the patterns.
	unmatched.setScan(3, kNoMatch, true);
	TestDetector nested(&kEndRow);
	nested.setScan(2, kData);

	const Common::FSList listing = dir.list();
	// Must be alive during the fileMapOf calls below, since the sharing under test belongs to a
	// scope.
	Common::DetectionScope scope;
	FileNodeMap own;
	const FileNodeMap &flatMap = flat.fileMapOf(listing, own);
	// Compares addresses and not contents: both detectors must be given the very same map object,
	// not two equal ones.
	EXPECT_EQ(&flatMap, &unmatched.fileMapOf(listing, own));
	EXPECT_FALSE(flatMap.contains("beta.dat"));
	const FileNodeMap &nestedMap = nested.fileMapOf(listing, own);
	// The three calls receive the same own, so two different addresses also show that the maps are
	// not both kept in it.
	EXPECT_NE(&flatMap, &nestedMap);
	EXPECT_TRUE(nestedMap.contains("alpha.dat"));
	EXPECT_TRUE(nestedMap.contains("beta.dat"));
}

TEST(AdvancedDetectorTest, TableNamesInPunycodeFormMatchNamesOnDisk) {
	TempDir dir;
	// The three escaped bytes are one UTF-8 character outside ASCII. The table spells the same
	// name in its xn-- form, with the ASCII part first and the encoded rest after the last hyphen,
	// and the two must be treated as equal.
	dir.write("Spaceship Warlock\xE2\x84\xA2", kAlphaText);
	const ADGameDescription table[] = {
		row("alphagame", nullptr, {{"xn--Spaceship Warlock-306j", 0, kAlphaMd5, 15}}, Common::kLangEnglish,
		    Common::kPlatformMacintosh),
		kEndRow
	};
	TestDetector detector(table);
	DetectedGames games = detector.detectGames(dir.list());
	ASSERT_EQ(1u, games.size());
	EXPECT_FALSE(games[0].hasUnknownFiles);
}

TEST(AdvancedDetectorTest, DigestCoversTheConfiguredLeadingBytes) {
	TempDir dir;
	dir.writeLong("long.bin");
	// Both rows state the full size of 6000 bytes, which does not depend on the digest limit, so
	// only the digest can tell them apart. By default the digest covers the first 5000 bytes and
	// the first row matches.
	const ADGameDescription table[] = {
		row("alphagame", "first 5000", {{"long.bin", 0, kLongFirst5000Md5, 6000}}),
		row("betagame", "whole", {{"long.bin", 0, kLongWholeMd5, 6000}}),
		kEndRow
	};
	TestDetector detector(table);

	ADDetectedGames byDefault = detector.matchesIn(dir);
	ASSERT_EQ(2u, byDefault.size());
	EXPECT_FALSE(byDefault[0].hasMismatchedFiles);
	EXPECT_TRUE(byDefault[1].hasMismatchedFiles);

	// Without a limit the outcome is reversed: the digest now covers 6000 bytes, so the second row
	// matches and the first does not.
	detector.setMd5ByteLimit(0);
	ADDetectedGames whole = detector.matchesIn(dir);
	ASSERT_EQ(2u, whole.size());
	EXPECT_TRUE(whole[0].hasMismatchedFiles);
	EXPECT_FALSE(whole[1].hasMismatchedFiles);
}

TEST(AdvancedDetectorTest, UnreadableFileIsPresentButMatchesNoDigest) {
	TempDir dir;
	const std::string fifo = dir.path() + "/alpha.dat";
	// Opening a FIFO for reading normally waits for a writer, and none ever comes here. A detector
	// that simply opened the file would hang the test.
	ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
	const ADGameDescription table[] = {row("alphagame", nullptr, {kAlpha}), kEndRow};
	TestDetector detector(table);
	Common::FSList listing;
	// The listing is made by hand so that it certainly contains the FIFO, whatever a directory
	// listing would do with one.
	listing.push_back(Common::FSNode(Common::String(fifo)));

	// Must not block on the FIFO.
	DetectedGames games = detector.detectGames(listing);
	ASSERT_EQ(1u, games.size());
	EXPECT_TRUE(games[0].hasUnknownFiles);
	// In a file's properties, -1 with an empty digest means that nothing could be read. The row
	// still counts as a partial match because the name is there.
	EXPECT_EQ(-1, games[0].matchedFiles.getVal("alpha.dat").size);
	EXPECT_TRUE(games[0].matchedFiles.getVal("alpha.dat").md5.empty());
}

TEST(AdvancedDetectorTest, RequestedLanguagePlatformAndExtraNarrowTheRows) {
	TempDir dir;
	dir.write("alpha.dat", kAlphaText);
	// Each extra names its row in the results. The last row leaves language, platform and extra
	// open and shows up as "-".
	const ADGameDescription table[] = {
		row("alphagame", "en", {kAlpha}, Common::kLangEnglish, Common::kPlatformDOS),
		row("alphagame", "de", {kAlpha}, Common::kLangGerman, Common::kPlatformDOS),
		row("alphagame", "fr+en", {kAlpha}, Common::kLangFrench, Common::kPlatformAmiga, kGameFlagMatchesEnglish),
		row("alphagame", nullptr, {kAlpha}, Common::UNK_LANG, Common::kPlatformUnknown),
		kEndRow
	};
	struct Case {
		Common::Language language;
		Common::Platform platform;
		const char *extra;
		uint32_t matcherFlags;
		std::string expected; // the rows' extras, "-" for none
	};
	// Rows with an unknown language or platform pass any request for one, so "-" stays in the
	// first five results. A request for English also takes the French row because of
	// kGameFlagMatchesEnglish. The extra is ignored unless the matcher flag is set; then it must
	// be equal, and "de" drops even the row without an extra. An empty extra narrows nothing, flag
	// or not.
	const Case cases[] = {
		{Common::UNK_LANG, Common::kPlatformUnknown, "", 0, "en de fr+en -"},
		{Common::kLangGerman, Common::kPlatformUnknown, "", 0, "de -"},
		{Common::kLangEnglish, Common::kPlatformUnknown, "", 0, "en fr+en -"},
		{Common::kLangFrench, Common::kPlatformUnknown, "", 0, "fr+en -"},
		{Common::UNK_LANG, Common::kPlatformAmiga, "", 0, "fr+en -"},
		{Common::UNK_LANG, Common::kPlatformUnknown, "de", 0, "en de fr+en -"},
		{Common::UNK_LANG, Common::kPlatformUnknown, "de", 1, "de"},
		{Common::UNK_LANG, Common::kPlatformUnknown, "", 1, "en de fr+en -"},
	};
	for (const Case &c : cases) {
		// A new detector for each case, so that no matcher flag is left over from the one before.
		TestDetector detector(table);
		detector.setMatcherFlags(c.matcherFlags);
		FileNodeMap files;
		detector.composeFileHashMap(files, dir.list(), 1);
		std::string found;
		for (const ADDetectedGame &m : detector.detectGame(Common::FSNode(), files, c.language, c.platform, c.extra)) {
			found += found.empty() ? "" : " ";
			found += m.matchedRow->extra ? m.matchedRow->extra : "-";
		}
		EXPECT_EQ(c.expected, found) << "language " << c.language << " platform " << c.platform << " extra " << c.extra;
	}
}

TEST(AdvancedDetectorTest, ActiveTargetSettingsFormTheRequest) {
	// ConfMan outlives each test, so leftovers from an earlier one could act as a request here.
	ConfMan.reset();
	TempDir dir;
	dir.write("alpha.dat", kAlphaText);
	const ADGameDescription table[] = {
		row("alphagame", nullptr, {kAlpha}, Common::kLangEnglish, Common::kPlatformDOS),
		row("alphagame", nullptr, {kAlpha}, Common::kLangGerman, Common::kPlatformAmiga),
		kEndRow
	};
	TestDetector detector(table);
	// With no active target nothing is requested and both rows are reported. This first count
	// shows that the later narrowing comes from the settings.
	EXPECT_EQ(2u, detector.detectGames(dir.list()).size());

	ConfMan.addGameDomain("mygame");
	// The setting holds the language's code as text, as a configuration file would, and the
	// detector has to turn it back into a language. It takes effect only once the domain is made
	// active below.
	ConfMan.set("language", Common::getLanguageCode(Common::kLangGerman), "mygame");
	ConfMan.setActiveDomain("mygame");
	DetectedGames games = detector.detectGames(dir.list());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ(Common::kLangGerman, games[0].language);
	ConfMan.reset();
}

TEST(AdvancedDetectorTest, RowsAreWalkedByTheModulesRowSize) {
	// The description comes first, so a row and its description share one address. The detector
	// relies on this when it steps through the table by row size.
	struct EngineRow {
		ADGameDescription desc;
		uint32_t gameType;
		uint32_t features;
	};
	TempDir dir;
	dir.write("beta.dat", kBetaText);
	const EngineRow table[] = {
		{row("alphagame", nullptr, {kAlpha}), 1, 0},
		{row("betagame", nullptr, {kBeta}), 2, 0},
		{kEndRow, 0, 0}
	};
	// With the default row size the second step would land inside the first EngineRow, on its
	// extra fields, and not on the next description.
	TestDetector detector(table, sizeof(EngineRow));
	EXPECT_EQ(&table[1].desc, detector.nextRow(detector.firstRow()));
	// The end marker is not handed out as a row: stepping onto it gives null, and a table that
	// starts with it has no first row.
	EXPECT_EQ(nullptr, detector.nextRow(&table[1].desc));
	DetectedGames games = detector.detectGames(dir.list());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("betagame", games[0].gameId);

	TestDetector empty(&kEndRow);
	EXPECT_EQ(nullptr, empty.firstRow());
	EXPECT_TRUE(empty.detectGames(dir.list()).empty());
}

TEST(AdvancedDetectorTest, PreferredTargetFollowsTheRow) {
	struct Case {
		ADGameDescription r;
		const char *expected;
	};
	// Extra text has no effect on the target unless kGameFlagTargetFromExtra is set. Then it
	// replaces the whole name: "My Fan Game 2!" loses its spaces and punctuation and becomes
	// "myfangame2", without a suffix. From "!!!" nothing is left, so the game identifier is used.
	// English, DOS and the unknown values add no suffix.
	const Case cases[] = {
		{row("alphagame", nullptr, {kAlpha}), "alphagame"},
		{row("alphagame", "Demo", {kAlpha}, Common::kLangEnglish, Common::kPlatformDOS, kGameFlagDemo), "alphagame-demo"},
		{row("alphagame", nullptr, {kAlpha}, Common::UNK_LANG, Common::kPlatformUnknown, kGameFlagCd), "alphagame-cd"},
		{row("alphagame", nullptr, {kAlpha}, Common::kLangFrench, Common::kPlatformMacintosh), "alphagame-mac-fr"},
		{row("alphagame", "My Fan Game 2!", {kAlpha}, Common::kLangEnglish, Common::kPlatformDOS,
		     kGameFlagTargetFromExtra | kGameFlagExtraIsTitle), "myfangame2"},
		{row("alphagame", "!!!", {kAlpha}, Common::kLangEnglish, Common::kPlatformDOS, kGameFlagTargetFromExtra), "alphagame"},
	};
	for (const Case &c : cases)
		EXPECT_EQ(c.expected, AdvancedMetaEngineDetection::generatePreferredTarget(c.r));
}

TEST(AdvancedDetectorTest, RowFlagsShapeTheRecord) {
	TestDetector detector(&kEndRow);
	// The extra moves into the title, so the record's own extra has to be empty or the name would
	// appear twice.
	const ADGameDescription fanGame = row("alphagame", "Galador", {kAlpha}, Common::kLangEnglish, Common::kPlatformDOS,
	                                      kGameFlagExtraIsTitle);
	DetectedGame g = detector.toDetectedGame(ADDetectedGame(&fanGame));
	EXPECT_EQ("Galador", g.description);
	EXPECT_TRUE(g.extra.empty());

	const ADGameDescription unlisted = row("notlisted", nullptr, {kAlpha});
	EXPECT_EQ("notlisted", detector.toDetectedGame(ADDetectedGame(&unlisted)).description);

	// The files count as matched here, so it is the flag alone that prevents adding the game. The
	// extra is kept, as it tells the user why.
	const ADGameDescription unsupported = row("alphagame", "Missing game code", {kAlpha}, Common::kLangEnglish,
	                                          Common::kPlatformDOS, kGameFlagUnsupported);
	g = detector.toDetectedGame(ADDetectedGame(&unsupported));
	EXPECT_TRUE(g.unsupported);
	EXPECT_FALSE(g.canBeAdded);
	EXPECT_EQ(kUnsupportedGame, g.gameSupportLevel);
	EXPECT_EQ("Missing game code", g.extra);

	// A warning lowers the support level but, unlike the unsupported flag, leaves the game
	// addable.
	const ADGameDescription warning = row("alphagame", "Incomplete", {kAlpha}, Common::kLangEnglish,
	                                      Common::kPlatformDOS, kGameFlagWarning);
	g = detector.toDetectedGame(ADDetectedGame(&warning));
	EXPECT_TRUE(g.canBeAdded);
	EXPECT_EQ(kWarningGame, g.gameSupportLevel);
}

TEST(AdvancedDetectorTest, SupportedGamesAndLookup) {
	TestDetector detector(&kEndRow);
	PlainGameList games = detector.getSupportedGames();
	ASSERT_EQ(2u, games.size());
	EXPECT_STREQ("betagame", games[1].gameId);
	EXPECT_STREQ("The Alpha Game", detector.findGame("alphagame").description);
	EXPECT_EQ(nullptr, detector.findGame("nosuchgame").gameId);
}

// The first and third entries share the key "color" but have different codes and defaults. A
// target normally offers one of them, and the code it has stored decides which default applies.
const ADExtraGuiOptionsMap kOptions[] = {
	{GUIO_GAMEOPTION1, {"Colour", "Use colours", "color", false}},
	{GUIO_GAMEOPTION2, {"Scanlines", "Show scanlines", "scanlines", true}},
	{GUIO_GAMEOPTION3, {"Colour", "Use colours", "color", true}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// Writes the options in the order received and keeps duplicates, so one string shows selection,
// order and defaults together, as in "color=off scanlines=on color=on".
std::string keysAndDefaults(const ExtraOptionList &options) {
	std::string out;
	for (const ExtraOptionInfo &o : options)
		out += std::string(out.empty() ? "" : " ") + o.configKey + "=" + (o.defaultValue ? "on" : "off");
	return out;
}

TEST(AdvancedDetectorTest, ExtraOptionsFollowTheTargetsStoredCodes) {
	ConfMan.reset();
	TestDetector detector(&kEndRow, sizeof(ADGameDescription), kOptions);
	// An empty target stands for no particular game and gets the whole map, including both entries
	// for "color".
	EXPECT_EQ("color=off scanlines=on color=on", keysAndDefaults(detector.getExtraGuiOptions("")));

	ConfMan.addGameDomain("mygame");
	// The setting holds the codes in their descriptive text form, so they are converted before
	// being stored. GUIO_NOSPEECH has no entry in kOptions and must not produce an option.
	ConfMan.set("guioptions", Common::getGameGUIOptionsDescription(GUIO_NOSPEECH GUIO_GAMEOPTION3), "mygame");
	EXPECT_EQ("color=on", keysAndDefaults(detector.getExtraGuiOptions("mygame")));
	// A named target without stored codes gets no options, in contrast to the empty name above.
	EXPECT_EQ("", keysAndDefaults(detector.getExtraGuiOptions("othergame")));

	TestDetector withoutMap(&kEndRow);
	EXPECT_TRUE(withoutMap.getExtraGuiOptions("").empty());
	ConfMan.reset();
}

TEST(AdvancedDetectorTest, DefaultsAreRegisteredForTheOptionsOffered) {
	ConfMan.reset();
	TestDetector detector(&kEndRow, sizeof(ADGameDescription), kOptions);
	detector.registerDefaultSettings("");
	// The first option of a key decides its default.
	EXPECT_FALSE(ConfMan.getBool("color"));
	EXPECT_TRUE(ConfMan.getBool("scanlines"));

	// Clears the defaults registered above. Without this, the default for "scanlines" would still
	// exist and the last check would fail.
	ConfMan.reset();
	ConfMan.addGameDomain("mygame");
	ConfMan.set("guioptions", Common::getGameGUIOptionsDescription(GUIO_GAMEOPTION3), "mygame");
	detector.registerDefaultSettings("mygame");
	// Just the third option is offered to this target, so the default of the shared key is now
	// true where the first entry had made it false. "scanlines" is not offered and must get no
	// default at all.
	EXPECT_TRUE(ConfMan.getBool("color"));
	EXPECT_FALSE(ConfMan.hasDefault("scanlines"));
	ConfMan.reset();
}

} // namespace
