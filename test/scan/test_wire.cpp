// The messages between the scan and its workers.
#include "scan/wire.h"

#include <gtest/gtest.h>

namespace {

using Scan::DirectoryReport;
using Scan::Frame;
using Scan::FrameKind;
using Scan::FrameReader;

// Builds the report that the first two tests encode, choosing values a careless codec would lose:
// bytes that are not UTF-8, an embedded NUL, empty strings, negative numbers and a size past 32
// bits. Each call gives an equal report, so a test can compare a decoded one with a fresh call.
DirectoryReport fullReport() {
	DirectoryReport report;
	DetectedGame game("touche", "touche", "Caf\xe9 \xff title", Common::kLangGerman, Common::kPlatformAmiga, "CD");
	// The literal is split because a hex escape takes every hex digit after it: unsplit, "\x030"
	// would be one escape. The bytes are 03 30 85, with the length given as 3.
	game.setGUIOptions(Common::String("\x03" "0\x85", 3));
	game.preferredTarget = "touche-cd";
	game.gameSupportLevel = kUnsupportedGame;
	game.unsupported = true;
	game.hasUnknownFiles = true;
	game.canBeAdded = false;
	game.matchKind = MatchKind::kRowsFile;
	game.rowsFile = "/home/u/rows/Caf\xe9.json";
	FileProperties props;
	// 2 to the 40th has its low 32 bits all zero, so a size cut to 32 bits would come back as 0.
	props.size = int64_t(1) << 40;
	props.md5 = "0123456789abcdef0123456789abcdef";
	props.md5Bytes = 4096;
	game.matchedFiles["touche.dat"] = props;
	// Left at its defaults, which the first test expects to be -1 for size and md5Bytes, so the
	// signs must survive too.
	game.matchedFiles["missing.dat"] = FileProperties();
	game.addExtraEntry("filename", "touche.dat");
	// The length is needed: built from the bare literal, the string would end at the NUL, after 4
	// of its 8 bytes.
	game.addExtraEntry("alpha", std::string("with\0nul", 8));
	report.games.push_back(game);
	report.games.push_back(DetectedGame("toon", "toon", "Toonstruck"));
	// The empty warning and the one ending in a newline show up a list that skips empty items or
	// splits on line ends.
	report.warnings = {"first", "", "second\n"};
	report.errors.push_back({"broken", "Invalid sector 7"});
	report.errors.push_back({"", "detection crashed (signal 9)"});
	return report;
}

TEST(ScanWireTest, AReportCrossesUnchanged) {
	std::string bytes = Scan::encodeReport(fullReport());
	DirectoryReport decoded;
	ASSERT_TRUE(Scan::decodeReport(bytes, decoded));

	// Encoding the decoded report again also covers encoded fields that no check below names, such
	// as preferredTarget and the MD5 text.
	EXPECT_EQ(bytes, Scan::encodeReport(decoded));
	ASSERT_EQ(2u, decoded.games.size());
	const DetectedGame &game = decoded.games[0];
	EXPECT_EQ("Caf\xe9 \xff title", game.description);
	EXPECT_EQ(Common::kLangGerman, game.language);
	EXPECT_EQ(Common::kPlatformAmiga, game.platform);
	EXPECT_EQ(std::string("\x03" "0\x85", 3), game.guiOptions.std());
	EXPECT_EQ(kUnsupportedGame, game.gameSupportLevel);
	EXPECT_TRUE(game.unsupported && game.hasUnknownFiles && !game.canBeAdded);
	EXPECT_EQ(MatchKind::kRowsFile, game.matchKind);
	EXPECT_EQ("/home/u/rows/Caf\xe9.json", game.rowsFile);
	// The second game never sets matchKind, so this is the default crossing beside a game that
	// changed it.
	EXPECT_EQ(MatchKind::kOwn, decoded.games[1].matchKind);
	EXPECT_TRUE(decoded.games[1].rowsFile.empty());
	EXPECT_EQ(int64_t(1) << 40, game.matchedFiles.getVal("touche.dat").size);
	EXPECT_EQ(4096, game.matchedFiles.getVal("touche.dat").md5Bytes);
	EXPECT_EQ(-1, game.matchedFiles.getVal("missing.dat").md5Bytes);
	EXPECT_EQ(-1, game.matchedFiles.getVal("missing.dat").size);
	ASSERT_EQ(2u, game.extraEntryKeys.size());
	EXPECT_EQ("filename", game.extraEntryKeys[0]);
	EXPECT_EQ(std::string("with\0nul", 8), game.extraEntries.getVal("alpha").std());
	EXPECT_EQ(fullReport().warnings, decoded.warnings);
	ASSERT_EQ(2u, decoded.errors.size());
	EXPECT_EQ("", decoded.errors[1].engineId);
	EXPECT_EQ("detection crashed (signal 9)", decoded.errors[1].message);
}

TEST(ScanWireTest, TruncatedOrPaddedReportsAreRejected) {
	std::string bytes = Scan::encodeReport(fullReport());
	DirectoryReport decoded;
	// Tries every proper prefix, the empty one included, so a cut inside any field or count must
	// fail.
	for (size_t size = 0; size < bytes.size(); ++size)
		EXPECT_FALSE(Scan::decodeReport(bytes.substr(0, size), decoded)) << size;
	// One spare byte is enough to refuse a report: decoding must use up the whole input.
	EXPECT_FALSE(Scan::decodeReport(bytes + '\0', decoded));
	// A count far beyond what the body could hold.
	EXPECT_FALSE(Scan::decodeReport(std::string("\xff\xff\xff\xff", 4), decoded));
}

TEST(ScanWireTest, AKindNoRecordCanHaveIsRejected) {
	DirectoryReport report;
	report.games.push_back(DetectedGame("toon", "toon", "Toonstruck"));
	const std::string own = Scan::encodeReport(report);
	report.games[0].matchKind = MatchKind::kRowsFile;
	std::string bytes = Scan::encodeReport(report);
	size_t at = 0;
	// Finds where the kind is stored without knowing the layout: the two reports differ only in
	// matchKind, so the first differing byte belongs to it.
	while (at < own.size() && own[at] == bytes[at])
		++at;
	ASSERT_LT(at, own.size());

	DirectoryReport decoded;
	// Shows that the untouched bytes decode, so the refusal below can only come from the one byte
	// changed.
	ASSERT_TRUE(Scan::decodeReport(bytes, decoded));
	EXPECT_EQ(MatchKind::kRowsFile, decoded.games[0].matchKind);
	// Relies on no kind having the value after kRowsFile; a kind added there would make this byte
	// valid and the test fail.
	bytes[at] = static_cast<char>(static_cast<uint8_t>(MatchKind::kRowsFile) + 1);
	EXPECT_FALSE(Scan::decodeReport(bytes, decoded));
}

// Games whose texts are all empty take the fewest bytes a game can: a report
// of many of them still fits the count it gives.
TEST(ScanWireTest, AReportOfManyBareGamesCrossesUnchanged) {
	DirectoryReport report;
	// A decoder that overrates the smallest game by one byte is 12 bytes out here, where a single
	// game might hide the error.
	report.games.resize(12);
	const std::string bytes = Scan::encodeReport(report);
	DirectoryReport decoded;
	ASSERT_TRUE(Scan::decodeReport(bytes, decoded));
	EXPECT_EQ(12u, decoded.games.size());
	EXPECT_EQ(bytes, Scan::encodeReport(decoded));
}

// A rendered record is bytes the scan does not read: any byte crosses.
TEST(ScanWireTest, AnOutcomeCrossesUnchangedAndAShortOneIsRejected) {
	Scan::DirectoryOutcome outcome;
	outcome.examined = false;
	outcome.reported = true;
	outcome.rendered.unreadable = true;
	outcome.rendered.games = 3;
	// More than 16 bits hold: a count cut to 16 bits would come back as 4464.
	outcome.rendered.errors = 70000;
	outcome.rendered.record = std::string("{\"path\": \"caf\xe9\"}\0\n", 18);
	outcome.rendered.aside = "tarvex-detect: /x: Permission denied\n";
	const std::string bytes = Scan::encodeOutcome(outcome);
	Scan::DirectoryOutcome decoded;
	ASSERT_TRUE(Scan::decodeOutcome(bytes, decoded));
	EXPECT_EQ(outcome.examined, decoded.examined);
	EXPECT_EQ(outcome.reported, decoded.reported);
	EXPECT_EQ(outcome.rendered.unreadable, decoded.rendered.unreadable);
	EXPECT_EQ(3u, decoded.rendered.games);
	EXPECT_EQ(70000u, decoded.rendered.errors);
	EXPECT_EQ(outcome.rendered.record, decoded.rendered.record);
	EXPECT_EQ(outcome.rendered.aside, decoded.rendered.aside);
	for (size_t size = 0; size < bytes.size(); ++size)
		EXPECT_FALSE(Scan::decodeOutcome(bytes.substr(0, size), decoded)) << size;
	EXPECT_FALSE(Scan::decodeOutcome(bytes + '\0', decoded));
	std::string badFlag = bytes;
	// Takes the first encoded byte to be a flag, for which only 0 and 1 are valid.
	badFlag[0] = 2;
	EXPECT_FALSE(Scan::decodeOutcome(badFlag, decoded));
}

TEST(ScanWireTest, NamesCrossUnchanged) {
	std::vector<std::string> names{"data", "Caf\xe9", std::string("a\0b", 3)};
	std::vector<std::string> decoded;
	ASSERT_TRUE(Scan::decodeNames(Scan::encodeNames(names), decoded));
	EXPECT_EQ(names, decoded);
	// A count of two with no names behind it.
	EXPECT_FALSE(Scan::decodeNames(std::string("\x02\0\0\0", 4), decoded));
}

TEST(ScanWireTest, FramesArrivingByteByByteComeOutWhole) {
	std::string stream = Scan::frameBytes(FrameKind::kSubdirectories, "first") +
	                     Scan::frameBytes(FrameKind::kOutcome, std::string()) +
	                     Scan::frameBytes(FrameKind::kExamine, std::string(70000, 'x'));
	FrameReader reader;
	std::vector<Frame> frames;
	for (char byte : stream) {
		// One byte per call makes the reader keep partial headers and bodies between calls.
		reader.append(&byte, 1);
		Frame frame;
		FrameReader::Result result;
		// Drains the reader after each byte; anything but kIncomplete at the end, even after the
		// last frame, fails the test. The frame with an empty body must come out as soon as its
		// header is whole.
		while ((result = reader.next(frame)) == FrameReader::kFrame)
			frames.push_back(frame);
		ASSERT_EQ(FrameReader::kIncomplete, result);
	}
	ASSERT_EQ(3u, frames.size());
	EXPECT_EQ(FrameKind::kSubdirectories, frames[0].kind);
	EXPECT_EQ("first", frames[0].body);
	EXPECT_EQ(FrameKind::kOutcome, frames[1].kind);
	EXPECT_TRUE(frames[1].body.empty());
	EXPECT_EQ(70000u, frames[2].body.size());
}

TEST(ScanWireTest, ABrokenFrameHeaderIsMalformed) {
	const std::string headers[] = {
		std::string("\0\0\0\0\x09", 5),     // no such kind
		std::string("\0\0\0\x7f\x03", 5),   // a body beyond the limit
	};
	for (const std::string &header : headers) {
		FrameReader reader;
		// Only the five header bytes are given, so the reader must refuse on the header alone and
		// not wait for a body.
		reader.append(header.data(), header.size());
		Frame frame;
		EXPECT_EQ(FrameReader::kMalformed, reader.next(frame));
	}
}

} // namespace
