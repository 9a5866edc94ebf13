/*
 * Tests which options the ADL detector offers and how it recognises disk images. The option and
 * malformed-image tests go through the plugin object and its built-in tables. The table tests
 * describe rows with RowSpec, turn them into detector records with Table, write images into a
 * TempTree and run composeFileHashMap, then detectGame. Their results point into the table's rows,
 * so a table must outlive them. The digest test calls computeMD5 directly. Configuration, log
 * observer and debug settings belong to the whole process, so the tests that change them put them
 * back.
 */
#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/md5.h"
#include "common/textconsole.h"
#include "engines/adl/detection.h"
#include "engines/advancedDetector.h"

#include "common/temp_tree.h"
#include "engines/adl/apple2_disk_builder.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(ADL)

namespace {

struct ColorCase {
	const char *storedCodes;
	bool expectedDefault;
};

// "color" stands in the map twice, off under "0" and on under "2": the codes
// stored with the target decide which one it is offered, and so which
// default it registers.
class AdlColorOption : public ::testing::TestWithParam<ColorCase> {
protected:
	// The configuration manager outlives the test: without the reset, the "hires" domain and the
	// registered default would carry over into the next case.
	void TearDown() override { ConfMan.reset(); }
};

TEST_P(AdlColorOption, TargetCodesChooseTheDefault) {
	std::unique_ptr<PluginObject> module(g_ADL_DETECTION_getObject());
	// A borrowed view of the object that `module` owns; the cast gives null when the module is not
	// an advanced detector, hence the assertion before its first use.
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	ConfMan.addGameDomain("hires");
	// The target stores the description made from the codes, not the codes themselves, and it must
	// be in place before the options are asked for, as the choice between the two "color" entries
	// rests on it.
	ConfMan.set("guioptions", Common::getGameGUIOptionsDescription(GetParam().storedCodes), "hires");

	const ExtraOptionList options = detector->getExtraGuiOptions("hires");
	ASSERT_EQ(options.size(), 1u);
	EXPECT_STREQ(options[0].configKey, "color");
	EXPECT_EQ(options[0].defaultValue, GetParam().expectedDefault);

	// Registration has to make the same choice as the list above, but leaves it as text, so the
	// flag is compared as "true" or "false".
	detector->registerDefaultSettings("hires");
	ASSERT_TRUE(ConfMan.hasDefault("color"));
	EXPECT_EQ(ConfMan.getDefaults().getVal("color"), GetParam().expectedDefault ? "true" : "false");
}

INSTANTIATE_TEST_SUITE_P(Adl, AdlColorOption,
                         ::testing::Values(ColorCase{GUIO_GAMEOPTION1, false}, ColorCase{GUIO_GAMEOPTION3, true}));

// Without a target the options dialog shows everything, both entries included.
TEST(AdlOptions, NoTargetOffersEveryEntryInMapOrder) {
	std::unique_ptr<PluginObject> module(g_ADL_DETECTION_getObject());
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	const ExtraOptionList options = detector->getExtraGuiOptions("");
	// Both "color" entries appear side by side with opposite defaults, so a swap of the two would
	// show in `defaults` although the keys stay equal.
	const char *const keys[] = {"ntsc", "color", "color", "scanlines", "monotext"};
	const bool defaults[] = {true, false, true, false, true};
	ASSERT_EQ(options.size(), 5u);
	for (size_t i = 0; i < options.size(); ++i) {
		EXPECT_STREQ(options[i].configKey, keys[i]) << i;
		EXPECT_EQ(options[i].defaultValue, defaults[i]) << i;
	}
}

} // namespace

// Disk-image detection, with small tables made for each test.
namespace {

using namespace AdlTest;

// One table row in short form. The digest and size apply to all disks of the row, and the
// defaulted members let a row stop after its size.
struct RowSpec {
	const char *gameId;
	std::vector<std::string> disks;
	// Empty: no digest.
	std::string md5;
	int64_t size;
	int32_t platform = Common::kPlatformApple2;
	int32_t language = Common::kLangEnglish;
	uint32_t flags = kGameFlagNone;
};

// A table of rows with the strings they point to.
class Table {
public:
	// Turns the specs into detector records. Each record starts zeroed, so the entry after the
	// last disk keeps a null name and ends the list: with "mysthous" and "tzone1b", files[2] stays
	// empty. Disk names and digests are copied, since the specs may be temporaries; gameId is kept
	// as a bare pointer and must outlive the table, as a literal does.
	explicit Table(const std::vector<RowSpec> &rows) {
		for (const RowSpec &row : rows) {
			Adl::AdlGameRecord record = {};
			record.desc.gameId = row.gameId;
			record.desc.extra = "";
			for (size_t i = 0; i < row.disks.size(); ++i) {
				record.desc.files[i].fileName = keep(row.disks[i]);
				record.desc.files[i].md5 = row.md5.empty() ? nullptr : keep(row.md5);
				record.desc.files[i].fileSize = row.size;
			}
			record.desc.language = row.language;
			record.desc.platform = row.platform;
			record.desc.flags = row.flags;
			record.desc.guiOptions = "";
			_rows.push_back(record);
		}
		// Readers get a bare pointer without a count, so the marker must come last. It also
		// follows the given rows, which leaves their indices unchanged for row().
		_rows.push_back(Adl::AdlGameRecord{AD_TABLE_END_MARKER, 0, 0});
	}

	const Adl::AdlGameRecord *rows() const { return _rows.data(); }
	// The address stays valid for the table's life, because the vector no longer grows after the
	// constructor. Tests compare it with matchedRow.
	const ADGameDescription *row(size_t i) const { return &_rows[i].desc; }

private:
	const char *keep(const std::string &s) { return _strings.emplace_back(s).c_str(); }

	// A deque leaves its elements in place when it grows at the end. In a vector, growth would
	// move short strings together with their inline characters, and the pointers handed out by
	// keep() would dangle.
	std::deque<std::string> _strings;
	std::vector<Adl::AdlGameRecord> _rows;
};

// Holds the end marker alone. Being static, it can serve as a default argument by reference.
const Table &noRows() {
	static const Table empty({});
	return empty;
}

// Hashes at most the first 16384 bytes, the same limit the tests pass to computeMD5; a shorter
// input, such as the 1000-byte one below, is hashed whole.
std::string digest16k(const Bytes &bytes) {
	return Common::computeMD5AsString(bytes.data(), bytes.size() < 16384 ? bytes.size() : 16384).c_str();
}

// Built on first use and shared afterwards: 35 tracks of 13 sectors of 256 bytes make 116480
// bytes, and the 16-sector image below makes 143360. These are the sizes the rows name.
const Bytes &image13() {
	static const Bytes image = patternImage(kTracks, 13);
	return image;
}
const Bytes &image16() {
	static const Bytes image = patternImage(kTracks, 16);
	return image;
}

class AdlDetectionDisk : public ::testing::Test {
protected:
	// Scans the scratch tree and matches it against the given tables. The files must be written
	// before the call, and the tables must outlive the result, whose matchedRow points into them.
	// The default platform and language leave the rows unfiltered.
	ADDetectedGames detect(const Table &diskTable, Common::Platform platform = Common::kPlatformUnknown,
	                       Common::Language language = Common::UNK_LANG, const Table &fileTable = noRows()) {
		Adl::AdlMetaEngineDetection detector(fileTable.rows(), diskTable.rows());
		FileNodeMap allFiles;
		detector.composeFileHashMap(allFiles, tree.listing(), 1);
		return detector.detectGame(Common::FSNode(Common::String(tree.root().c_str())), allFiles, language, platform, "");
	}

	TempTree tree;
};

// Rows are compared with the digest of the decoded sectors and the size of
// the whole decoded image, whatever form the disk has.
struct DigestCase {
	// Contents and digest are functions, so the images are built when a case runs and not when the
	// cases are listed.
	const char *fileName;
	std::function<Bytes()> contents;
	int64_t size;
	std::function<std::string()> md5;
};

class AdlDetectionDigest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(AdlDetectionDigest, CoversTheDecodedSectors) {
	const DigestCase &c = GetParam();
	TempTree tree;
	tree.file(c.fileName, asString(c.contents()));
	Common::String md5;
	// The return value is the size of the whole decoded image, while the digest, returned through
	// `md5`, covers no more than the first 16384 bytes.
	EXPECT_EQ(Adl::computeMD5(Common::FSNode(Common::String(tree.path(c.fileName).c_str())), md5, 16384), c.size);
	EXPECT_EQ(md5.c_str(), c.md5());
}

// A ".nib" here holds 35 * 6656 = 232960 bytes, yet its size counts as 116480 or 143360, depending
// on its sectors. The WOZ files carry five tracks but still report the size of a full disk. Five
// are enough for the digest: 16384 bytes fill four tracks of 16 sectors (4096 bytes each) and
// reach into the fifth track of 13 (3328 each).
INSTANTIATE_TEST_SUITE_P(
	Adl, AdlDetectionDigest,
	::testing::Values(
		DigestCase{"mysthous.nib", [] { return nibFile(false, image13()); }, 116480, [] { return digest16k(image13()); }},
		DigestCase{"mysthous.d13", [] { return image13(); }, 116480, [] { return digest16k(image13()); }},
		DigestCase{"MYSTHOUS.NIB", [] { return nibFile(true, image16()); }, 143360, [] { return digest16k(image16()); }},
		DigestCase{"mysthous.woz", [] { return wozFile(2, wozTracksOf(true, image16(), 5)); }, 143360,
		           [] { return digest16k(image16()); }},
		DigestCase{"mysthous.woz", [] { return wozFile(1, wozTracksOf(false, image13(), 5)); }, 116480,
		           [] { return digest16k(image13()); }},
		// A ".nib" of another size is hashed as it stands.
		DigestCase{"mysthous.nib", [] { return counting(1000); }, 1000, [] { return digest16k(counting(1000)); }}));

TEST_F(AdlDetectionDisk, NibbleImageBeatsTheSameDiskAsDsk) {
	tree.file("mysthous.nib", asString(nibFile(true, image16())));
	tree.file("mysthous.dsk", asString(image16()));
	// The row names the disk without an extension, and both files decode to its digest and size,
	// so either could satisfy it; the result shows which one was taken.
	const Table table({{"hires1", {"mysthous"}, digest16k(image16()), 143360}});

	CapturedLog log;
	const ADDetectedGames games = detect(table);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_FALSE(games[0].hasMismatchedFiles);
	EXPECT_TRUE(games[0].foundFileProps.contains("mysthous.nib"));
	EXPECT_FALSE(games[0].foundFileProps.contains("mysthous.dsk"));
	EXPECT_TRUE(log.hasWarning("Ignoring 'mysthous.dsk' (already found 'mysthous.nib')"));
}

TEST_F(AdlDetectionDisk, UpperCaseNamesAreFound) {
	tree.file("MYSTHOUS.DSK", asString(image16()));
	const Table table({{"hires1", {"mysthous"}, digest16k(image16()), 143360}});
	const ADDetectedGames games = detect(table);
	ASSERT_EQ(games.size(), 1u);
	EXPECT_FALSE(games[0].hasMismatchedFiles);
	// The lower-case name finds the properties although the file on disk is in upper case.
	EXPECT_EQ(games[0].foundFileProps.getVal("mysthous.dsk").size, 143360);
}

// Which rows end in the result: a partial match stands for its game and
// platform only until a full match of them comes.
struct PartialCase {
	// `expectedRows` holds indices into `rows` in the order of the results, and `expectedMismatch`
	// runs parallel to it, so the two must have the same length.
	const char *name;
	std::vector<RowSpec> rows;
	std::vector<size_t> expectedRows;
	std::vector<bool> expectedMismatch;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AdlDetectionPartial : public AdlDetectionDisk, public ::testing::WithParamInterface<PartialCase> {};

TEST_P(AdlDetectionPartial, KeepsOneMatchPerGameAndPlatform) {
	tree.file("mysthous.dsk", asString(image16()));
	const Table table(GetParam().rows);
	const ADDetectedGames games = detect(table);
	ASSERT_EQ(games.size(), GetParam().expectedRows.size());
	for (size_t i = 0; i < games.size(); ++i) {
		// Rows are compared by address, which tells apart rows of equal content such as the first
		// two of "noneMatches".
		EXPECT_EQ(games[i].matchedRow, table.row(GetParam().expectedRows[i])) << i;
		EXPECT_EQ(games[i].hasMismatchedFiles, GetParam().expectedMismatch[i]) << i;
		EXPECT_EQ(games[i].kind, GetParam().expectedMismatch[i] ? MatchKind::kUnknownVariant : MatchKind::kExact) << i;
	}
}

const std::string kWrong = "00000000000000000000000000000000";
std::string right() { return digest16k(image16()); }

// In "noneMatches" the first row stays, though the third has the right size: one partial match
// does not replace another of the same game and platform. "sizeDiffers" shows that the right
// digest with a wrong size is still partial.
INSTANTIATE_TEST_SUITE_P(
	Adl, AdlDetectionPartial,
	::testing::Values(
		PartialCase{"noneMatches",
		            {{"hires1", {"mysthous"}, kWrong, 116480}, {"hires1", {"mysthous"}, kWrong, 116480},
		             {"hires1", {"mysthous"}, kWrong, 143360}},
		            {0}, {true}},
		PartialCase{"laterRowReplacesPartial",
		            {{"hires1", {"mysthous"}, kWrong, 143360}, {"hires1", {"mysthous"}, right(), 143360}}, {1}, {false}},
		PartialCase{"partialAfterFullIsDropped",
		            {{"hires1", {"mysthous"}, right(), 143360}, {"hires1", {"mysthous"}, kWrong, 143360}}, {0}, {false}},
		PartialCase{"sizeDiffers", {{"hires1", {"mysthous"}, right(), 116480}}, {0}, {true}},
		PartialCase{"otherGameKeepsItsOwn",
		            {{"hires1", {"mysthous"}, kWrong, 143360}, {"hires2", {"mysthous"}, kWrong, 143360}}, {0, 1},
		            {true, true}},
		// A disk of the row that is not there drops the row without a word.
		PartialCase{"missingDisk", {{"hires5", {"mysthous", "tzone1b"}, right(), 143360}}, {}, {}}),
	[](const ::testing::TestParamInfo<PartialCase> &info) { return std::string(info.param.name); });

// What a request for a language or platform leaves of the table.
struct RequestCase {
	const char *name;
	RowSpec row;
	Common::Platform platform;
	Common::Language language;
	bool found;
};

class AdlDetectionRequest : public AdlDetectionDisk, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(AdlDetectionRequest, NarrowsTheRows) {
	tree.file("mysthous.dsk", asString(image16()));
	// Both files are present in all cases, so the request and the row decide the outcome, not a
	// missing image. This one has 40 * 8 * 512 = 163840 bytes, unlike the Apple II image.
	tree.file("mysthous.img", asString(patternImage(40, 8, 512)));
	const Table table({GetParam().row});
	EXPECT_EQ(detect(table, GetParam().platform, GetParam().language).size(), GetParam().found ? 1u : 0u);
}

// The rows carry no digest, which leaves platform and language to decide. In the last case a
// French row answers an English request because of its kGameFlagMatchesEnglish flag.
INSTANTIATE_TEST_SUITE_P(
	Adl, AdlDetectionRequest,
	::testing::Values(
		RequestCase{"dosSkipsApple", {"hires1", {"mysthous"}, "", -1}, Common::kPlatformDOS, Common::UNK_LANG, false},
		RequestCase{"dosRowFindsImg",
		            {"hires1", {"mysthous"}, "", -1, Common::kPlatformDOS},
		            Common::kPlatformDOS, Common::UNK_LANG, true},
		RequestCase{"frenchSkipsEnglish", {"hires1", {"mysthous"}, "", -1}, Common::kPlatformUnknown, Common::kLangFrench,
		            false},
		RequestCase{"englishFindsMarkedFrench",
		            {"hires1", {"mysthous"}, "", -1, Common::kPlatformApple2, Common::kLangFrench, kGameFlagMatchesEnglish},
		            Common::kPlatformUnknown, Common::kLangEnglish, true}),
	[](const ::testing::TestParamInfo<RequestCase> &info) { return std::string(info.param.name); });

// Each image is hashed once per call, however many rows name it.
TEST_F(AdlDetectionDisk, HashesEachImageOnce) {
	tree.file("mysthous.dsk", asString(image16()));
	const Table table({{"hires1", {"mysthous"}, kWrong, 143360}, {"hires2", {"mysthous"}, kWrong, 143360}});
	// The trace that is counted needs both the channel and the level, and the capture must start
	// before detect(). The result of that call is dropped, as only its output matters here.
	Common::enableDebugChannels(Common::kDebugGlobalDetection);
	Common::setDebugLevel(3);
	testing::internal::CaptureStderr();
	detect(table);
	const std::string traces = testing::internal::GetCapturedStderr();
	Common::setDebugLevel(-1);
	Common::disableAllDebugChannels();

	const std::string hashed = "> 'mysthous.dsk': '" + digest16k(image16()) + "'";
	const size_t first = traces.find(hashed);
	ASSERT_NE(first, std::string::npos) << traces;
	// The second search starts one character past the first hit, so finding nothing means a single
	// trace for the image, although two rows name it.
	EXPECT_EQ(traces.find(hashed, first + 1), std::string::npos) << traces;
}

// A copy of the file table wins before any disk is looked at.
TEST_F(AdlDetectionDisk, FileTableComesFirst) {
	tree.file("ADVENTURE", std::string(10, 'a'));
	tree.file("AUTO LOAD OBJ", std::string(20, 'b'));
	tree.file("mysthous.dsk", asString(image16()));
	// These rows have no digest, so name and size decide: the files written above have 10 and 20
	// bytes to match. The array needs its own end marker, as it is not built by Table.
	Adl::AdlGameRecord files[] = {
		{{"hires1", "", {{"ADVENTURE", 0, nullptr, 10}, {"AUTO LOAD OBJ", 0, nullptr, 20}, AD_LISTEND},
		  Common::kLangEnglish, Common::kPlatformApple2, kGameFlagNone, ""}, 2, 0},
		{AD_TABLE_END_MARKER, 0, 0}};
	const Table disks({{"hires1", {"mysthous"}, right(), 143360}});

	Adl::AdlMetaEngineDetection detector(files, disks.rows());
	FileNodeMap allFiles;
	detector.composeFileHashMap(allFiles, tree.listing(), 1);
	const ADDetectedGames games =
		detector.detectGame(Common::FSNode(), allFiles, Common::UNK_LANG, Common::kPlatformUnknown, "");
	// The disk row would match in full too, with the right digest and size, so a single result at
	// the file row's address proves the precedence.
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].matchedRow, &files[0].desc);
}

// Malformed images of a user's copy never end a scan: the module answers,
// through the host boundary, with the copy as an unknown variant of the
// game its disk name belongs to.
struct MalformedCase {
	const char *name;
	const char *fileName;
	std::function<Bytes()> contents;
};

// The first track's record starts at offset 256, with the block count at +2 and the bit count at
// +4. The record now claims 65535 blocks, or 33553920 bytes, in a file of 7680.
Bytes wozWithHugeTrack() {
	Bytes woz = wozFile(2, wozTracksOf(true, image16(), 1));
	putLE16(woz, 256 + 2, 0xFFFF);
	putLE32(woz, 256 + 4, 0xFFFFFFFF);
	return woz;
}

// Track data starts at 1536, so the cut leaves 464 bytes of it while the record still counts 12
// blocks.
Bytes truncatedWoz() {
	Bytes woz = wozFile(2, wozTracksOf(true, image16(), 1));
	woz.resize(2000);
	return woz;
}

// The block count stays at 12, which is 6144 bytes or 49152 bits; the bit count alone runs past
// them.
Bytes wozWithEndlessBits() {
	Bytes woz = wozFile(2, wozTracksOf(true, image16(), 1));
	putLE32(woz, 256 + 4, 0xFFFFFFFF);
	return woz;
}

class AdlDetectionMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(AdlDetectionMalformed, AnswersAsUnknownVariant) {
	TempTree tree;
	tree.file(GetParam().fileName, asString(GetParam().contents()));
	std::unique_ptr<PluginObject> module(g_ADL_DETECTION_getObject());
	auto *detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
	ASSERT_NE(detector, nullptr);

	CapturedLog log;
	DetectedGames games;
	Common::String message;
	// The lambda fills `games` by reference, and a failed call is reported with its message. The
	// size assertion that follows protects the accesses to games[0].
	EXPECT_TRUE(Common::callGuarded([&] { games = detector->detectGames(tree.listing()); }, message)) << message.c_str();
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, "hires1");
	EXPECT_EQ(games[0].extra, "On-Line Systems [A]");
	EXPECT_TRUE(games[0].hasUnknownFiles);
	EXPECT_FALSE(games[0].canBeAdded);
	EXPECT_TRUE(games[0].matchedFiles.contains(GetParam().fileName));
}

// "zeroNib" has the exact size of a real ".nib", 35 * 6656 bytes, but no sector marks.
// "foreignWoz" lacks the WOZ identifier, and "shortDsk" ends within its first sector.
INSTANTIATE_TEST_SUITE_P(
	Adl, AdlDetectionMalformed,
	::testing::Values(MalformedCase{"zeroNib", "mysthous.nib", [] { return Bytes(232960, 0); }},
	                  MalformedCase{"foreignWoz", "mysthous.woz", [] { return Bytes(600, 'x'); }},
	                  MalformedCase{"truncatedWoz", "mysthous.woz", truncatedWoz},
	                  MalformedCase{"wozCountsPastTheFile", "mysthous.woz", wozWithHugeTrack},
	                  MalformedCase{"wozBitCountPastItsBytes", "mysthous.woz", wozWithEndlessBits},
	                  MalformedCase{"shortDsk", "MYSTHOUS.DSK", [] { return Bytes(5, 1); }}),
	[](const ::testing::TestParamInfo<MalformedCase> &info) { return std::string(info.param.name); });

} // namespace
