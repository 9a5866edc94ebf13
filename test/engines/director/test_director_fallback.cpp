/*
 * Runs the detector's fallback on made-up directories and checks the record it returns. Two kinds
 * of input are covered: text files with known names, whose lines may override a table row, and
 * .exe files ending in a pointer to a movie bundle, whose marker gives the version. The fixture
 * creates the module, keeps it alive, builds the file map from a listing and calls fallbackDetect.
 * The match points to a record held by the module, so it must be read before that module's next
 * call.
 */
#include "base/detection/detection-export.h"
#include "common/fs.h"
#include "common/md5.h"
#include "common/temp_tree.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"
#include "engines/director/detection_tables.h"
#include "common/warning_log.h"
#include "engines/director/ne_version_executable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(DIRECTOR)

namespace {

typedef std::string Bytes;

void put16(Bytes &b, size_t at, uint32_t v) {
	if (b.size() < at + 2)
		b.resize(at + 2, '\0');
	b[at] = static_cast<char>(v & 0xFF);
	b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(Bytes &b, size_t at, uint32_t v) {
	put16(b, at, v & 0xFFFF);
	put16(b, at + 2, v >> 16);
}

Bytes le32(uint32_t v) {
	Bytes b;
	put32(b, 0, v);
	return b;
}

// An executable image followed by a movie bundle that opens with `bundle`,
// and the trailer pointing at it.
Bytes projector(const Bytes &image, const Bytes &bundle) {
	// The last four bytes hold the bundle's offset, equal to the image size: with the 64-byte
	// kImage and "PJ93" the file is 72 bytes long and its trailer reads 64.
	return image + bundle + le32(static_cast<uint32_t>(image.size()));
}

// A version 3 bundle: the bytes 01 00, two more, three skipped bytes, a
// word, then two counted names that end where the trailer starts.
Bytes version3Bundle(uint32_t word, const Bytes &first, const Bytes &second) {
	// The literal is split because a hex escape takes in the hex digits after it, and a, b and c
	// are such digits. The explicit length 7 keeps the embedded zeros. One count byte precedes
	// each name, so a name can have at most 255 characters.
	return Bytes("\x01\x00\x07\x00" "abc", 7) + le32(word) + char(first.size()) + first + char(second.size()) + second;
}

const Bytes kImage(64, 'x');

const DirectorGameRecord &recordOf(const ADDetectedGame &match) {
	// Valid only for rows returned by the fallback, where matchedRow points to the start of a
	// DirectorGameRecord.
	return *reinterpret_cast<const DirectorGameRecord *>(match.matchedRow);
}

class DirectorFallback : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		module.reset(g_DIRECTOR_DETECTION_getObject());
		detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
		ASSERT_NE(detector, nullptr);
	}

	// The fallback as the matcher calls it, with the map of the listed files.
	ADDetectedGame fallback(const TempTree &dir, ADDetectedGameExtraInfo **extraInfo = nullptr) const {
		const Common::FSList files = dir.listing();
		FileNodeMap allFiles;
		detector->composeFileHashMap(allFiles, files, 1);
		return detector->fallbackDetect(allFiles, files, extraInfo);
	}

	TempTree tree;
	std::unique_ptr<PluginObject> module;
	AdvancedMetaEngineDetection *detector = nullptr;
	WarningLog warningLog;
	std::vector<std::string> &warnings = warningLog.warnings;
};

struct MovieCase {
	const char *fileName;
	const char *contents;
	const char *target;
	const char *display;
	int platform;
	uint16_t version;
};

// The name's table texts, each replaced by a non-empty line of the file.
TEST_F(DirectorFallback, TestMoviesTakeTheirNamingFromTheTableAndTheirLines) {
	// The lines are target, title, platform and version; an empty or absent one keeps the table's
	// value. So "D4-Mac" with "win" and "512 beta" becomes Windows, version 512. The text "none"
	// has no digits and gives 0, and 99999999 is held at 65535 instead of wrapping to 57599. A
	// changed platform or version leaves the table's title alone, which is why d4-win still shows
	// "win/v400".
	const MovieCase cases[] = {
		{"D3-WIN", "\nMy Own Title\n", "director-fallback", "My Own Title", Common::kPlatformWindows, 300},
		{"director-movie", "\n\n", "director-fallback", "Director Movie win/v400", Common::kPlatformWindows, 400},
		{"d2-mac", "", "director-fallback", "Director Movie mac/v200", Common::kPlatformMacintosh, 200},
		{"D4-Mac", "mytarget\nShown\nwin\n512 beta", "mytarget", "Shown", Common::kPlatformWindows, 512},
		{"d4-win", "\n\nmac\nnone\nignored\n", "director-fallback", "Director Movie win/v400", Common::kPlatformMacintosh, 0},
		{"d3-mac", "\n\n\n99999999", "director-fallback", "Director Movie mac/v300", Common::kPlatformMacintosh, 65535},
	};
	for (const MovieCase &c : cases) {
		SCOPED_TRACE(c.fileName);
		TempTree dir;
		ASSERT_TRUE(dir.valid());
		dir.file(c.fileName, c.contents);

		ADDetectedGameExtraInfo *extraInfo = nullptr;
		const ADDetectedGame match = fallback(dir, &extraInfo);
		// The caller owns the extra info; taking it before the assertions frees it even when one
		// of them ends the test.
		std::unique_ptr<ADDetectedGameExtraInfo> owned(extraInfo);
		ASSERT_NE(match.matchedRow, nullptr);
		ASSERT_NE(extraInfo, nullptr);
		EXPECT_EQ(c.target, extraInfo->targetId);
		EXPECT_EQ(c.display, extraInfo->displayName);
		EXPECT_EQ(c.platform, match.matchedRow->platform);
		EXPECT_EQ(c.version, recordOf(match).version);
		EXPECT_STREQ("director", match.matchedRow->gameId);
		EXPECT_STREQ("", match.matchedRow->extra);
		EXPECT_EQ(nullptr, match.matchedRow->files[0].fileName);
		EXPECT_EQ(Common::UNK_LANG, match.matchedRow->language);
		EXPECT_FALSE(match.hasMismatchedFiles);
		EXPECT_TRUE(match.foundFileProps.empty());
	}
	EXPECT_TRUE(warnings.empty());
}

// Through the matcher, the fallback's naming reaches the host's record.
TEST_F(DirectorFallback, TestMovieIsReportedUnderItsOwnNaming) {
	tree.file("d3-win", "\nMy Own Title\n");
	const DetectedGames games = detector->detectGames(tree.listing());
	ASSERT_EQ(1u, games.size());
	EXPECT_EQ("director", games[0].gameId);
	EXPECT_EQ("My Own Title", games[0].description);
	EXPECT_EQ("director-fallback", games[0].preferredTarget);
	EXPECT_EQ(Common::kPlatformWindows, games[0].platform);
	EXPECT_TRUE(games[0].canBeAdded);
}

TEST_F(DirectorFallback, FirstMatchingFileOfTheListingWins) {
	// Read as an offset, the last four characters "ctor" are 0x726F7463, far past the end of this
	// 15-byte file, so a.exe is passed over. The directory d2-mac must be skipped too, despite its
	// known name. Version 300 then needs d3-win to be listed before z.exe, which would give 400.
	tree.file("a.exe", "not a projector");
	tree.dir("d2-mac");
	tree.file("d3-win", "");
	tree.file("z.exe", projector(kImage, "PJ93"));
	const ADDetectedGame match = fallback(tree, nullptr);
	ASSERT_NE(match.matchedRow, nullptr);
	EXPECT_EQ(300, recordOf(match).version);
	EXPECT_STREQ("", match.matchedRow->extra);
	EXPECT_TRUE(warnings.empty());
}

TEST_F(DirectorFallback, NothingToRecogniseGivesNoMatch) {
	// One file has a known name only in its text, the other is a projector without the .exe
	// ending; neither counts.
	tree.file("readme.txt", "d3-win\n");
	tree.file("game.dat", projector(kImage, "PJ93"));
	EXPECT_EQ(nullptr, fallback(tree).matchedRow);

	TempTree empty;
	ASSERT_TRUE(empty.valid());
	EXPECT_EQ(nullptr, fallback(empty).matchedRow);
}

struct ProjectorCase {
	const char *what;
	Bytes file;
	uint16_t version;
};

TEST_F(DirectorFallback, ProjectorVersionComesFromTheBundleMarker) {
	// Version 0 stands for no match. "PJ93" is "39JP" reversed and both give 400, while "PJ95",
	// the reverse of "59JP", is refused. The word 0x01000000 is non-zero only in its top byte, so
	// all four bytes matter, and a count of 255 must be read as unsigned. The name past the end
	// announces 0x30 = 48 characters where the trailer already begins. Offset 68 points at the
	// trailer itself in a 72-byte file.
	const ProjectorCase cases[] = {
		{"10JP", projector(kImage, "10JP"), 800},
		{"39JP", projector(kImage, "39JP"), 400},
		{"PJ93", projector(kImage, "PJ93"), 400},
		{"59JP", projector(kImage, "59JP"), 500},
		{"00JP", projector(kImage, "00JP"), 700},
		{"version 3", projector(kImage, version3Bundle(1, "proj", "")), 300},
		{"version 3, long names", projector(kImage, version3Bundle(0x01000000, Bytes(255, 'n'), "movie.dir")), 300},
		{"unknown marker", projector(kImage, "PJ95"), 0},
		{"version 3, zero word", projector(kImage, version3Bundle(0, "proj", "")), 0},
		{"version 3, bytes after the names", projector(kImage, version3Bundle(1, "proj", "") + "x"), 0},
		{"version 3, name past the end", projector(kImage, Bytes("\x01\x00\x07\x00" "abc\x01\x00\x00\x00\x30", 12)), 0},
		{"offset 0", Bytes("PJ93") + kImage + le32(0), 0},
		{"offset into the trailer", kImage + "PJ93" + le32(static_cast<uint32_t>(kImage.size() + 4)), 0},
		{"offset past the end", kImage + le32(0x7FFFFFFF), 0},
		{"shorter than a trailer", Bytes("\x01\x00\x00", 3), 0},
		{"empty", Bytes(), 0},
	};
	for (const ProjectorCase &c : cases) {
		SCOPED_TRACE(c.what);
		TempTree dir;
		ASSERT_TRUE(dir.valid());
		dir.file("GAME.EXE", c.file);
		const ADDetectedGame match = fallback(dir);
		if (!c.version) {
			EXPECT_EQ(nullptr, match.matchedRow);
			continue;
		}
		ASSERT_NE(match.matchedRow, nullptr);
		EXPECT_EQ(c.version, recordOf(match).version);
		// The image of x bytes has no version resource, so the text is built from the number: 800
		// gives "v8.00".
		const std::string extra = "v" + std::to_string(c.version / 100) + ".00";
		EXPECT_STREQ(extra.c_str(), match.matchedRow->extra);
		EXPECT_EQ(Common::kPlatformWindows, match.matchedRow->platform);
	}
}

// The record names the file, lower-cased and cut to 50 characters; the
// match carries the file's properties under its listed name, and a warning
// tells the version found.
TEST_F(DirectorFallback, ProjectorMatchNamesTheFileAndCarriesItsProperties) {
	// The name has 54 characters, so cutting it to 50 removes just ".EXE" from the record, while
	// the properties stay under the full name.
	const std::string name = "A_Projector_With_A_Really_Long_Name_Of_Sixty_Chars.EXE";
	ASSERT_GT(name.size(), 50u);
	const Bytes contents = projector(kImage, "PJ93");
	tree.file(name, contents);

	ADDetectedGameExtraInfo *extraInfo = nullptr;
	const ADDetectedGame match = fallback(tree, &extraInfo);
	ASSERT_NE(match.matchedRow, nullptr);
	EXPECT_EQ(nullptr, extraInfo);
	const ADFileEntry &entry = match.matchedRow->files[0];
	EXPECT_EQ(Common::String(name.c_str()).lowercased().substr(0, 50), Common::String(entry.fileName));
	EXPECT_EQ(nullptr, entry.md5);
	EXPECT_EQ(-1, entry.fileSize);
	EXPECT_EQ(nullptr, match.matchedRow->files[1].fileName);

	EXPECT_TRUE(match.hasMismatchedFiles);
	ASSERT_TRUE(match.foundFileProps.contains(name.c_str()));
	const FileProperties &props = match.foundFileProps.getVal(name.c_str());
	EXPECT_EQ(static_cast<int64_t>(contents.size()), props.size);
	EXPECT_EQ(Common::computeMD5AsString(contents.data(), contents.size()), props.md5);
	EXPECT_EQ(std::vector<std::string>{"Director fallback detection v4.00"}, warnings);
}

TEST_F(DirectorFallback, ProjectorOutsideTheFileMapHasNoProperties) {
	tree.file("game.exe", projector(kImage, "59JP"));
	const Common::FSList files = tree.listing();
	// Recognition works from the listing, but the properties come from the map; with an empty map
	// the match stands and carries none.
	const ADDetectedGame match = detector->fallbackDetect(FileNodeMap(), files, nullptr);
	ASSERT_NE(match.matchedRow, nullptr);
	EXPECT_EQ(500, recordOf(match).version);
	EXPECT_FALSE(match.hasMismatchedFiles);
	EXPECT_TRUE(match.foundFileProps.empty());
}

TEST_F(DirectorFallback, ProjectorVersionTextComesFromTheVersionResource) {
	// The resource changes only the text, 5, 0, 1, 7 becoming "v5.0.1r7"; the number 500 still
	// comes from the marker.
	tree.file("game.exe", projector(DirectorFixtures::executableWithVersion(5, 0, 1, 7), "59JP"));
	const ADDetectedGame match = fallback(tree);
	ASSERT_NE(match.matchedRow, nullptr);
	EXPECT_EQ(500, recordOf(match).version);
	EXPECT_STREQ("v5.0.1r7", match.matchedRow->extra);
	EXPECT_EQ(std::vector<std::string>{"Director fallback detection v5.0.1r7"}, warnings);
}

// Each module keeps its own record: a second module's call leaves the
// first one's match as it was, and a module's next call resets it.
TEST_F(DirectorFallback, RecordLastsUntilTheModulesNextCall) {
	tree.file("game.exe", projector(kImage, "00JP"));
	const ADDetectedGame first = fallback(tree);
	ASSERT_NE(first.matchedRow, nullptr);

	TempTree movie;
	ASSERT_TRUE(movie.valid());
	movie.file("d2-mac", "");
	std::unique_ptr<PluginObject> other(g_DIRECTOR_DETECTION_getObject());
	auto *otherDetector = dynamic_cast<AdvancedMetaEngineDetection *>(other.get());
	ASSERT_NE(otherDetector, nullptr);
	const Common::FSList movieFiles = movie.listing();
	ASSERT_NE(otherDetector->fallbackDetect(FileNodeMap(), movieFiles, nullptr).matchedRow, nullptr);
	EXPECT_EQ(700, recordOf(first).version);
	EXPECT_STREQ("v7.00", first.matchedRow->extra);

	// The same pointer comes back with new contents, so first now shows version 200 as well. The
	// file name and text left by the projector must be gone.
	const ADDetectedGame again = detector->fallbackDetect(FileNodeMap(), movieFiles, nullptr);
	EXPECT_EQ(first.matchedRow, again.matchedRow);
	EXPECT_EQ(200, recordOf(again).version);
	EXPECT_STREQ("", again.matchedRow->extra);
	EXPECT_EQ(nullptr, again.matchedRow->files[0].fileName);
}

// The command-line host reports a projector the table does not know.
TEST_F(DirectorFallback, CommandLineScanReportsAProjector) {
	tree.file("game.exe", projector(kImage, "PJ93"));
	// Quotes keep paths with spaces together. As stderr is discarded, both texts searched for
	// below must come from standard output.
	const std::string command = std::string("'") + TARVEX_DETECT_PATH + "' --plugin '" + TARVEX_PLUGIN_PATH +
	                            "' scan --engine director '" + tree.root() + "' 2>/dev/null </dev/null";
	FILE *pipe = ::popen(command.c_str(), "r");
	ASSERT_NE(pipe, nullptr);
	std::string out;
	char buffer[4096];
	for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
		out.append(buffer, got);
	EXPECT_EQ(0, ::pclose(pipe));
	EXPECT_NE(std::string::npos, out.find("director")) << out;
	EXPECT_NE(std::string::npos, out.find("v4.00")) << out;
}

} // namespace
