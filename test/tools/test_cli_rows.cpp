// Rows users add, as a user meets them: report an unknown variant, save the
// row, scan again.
#include "tools/detect_runner.h"
#include "scan/rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using DetectRunner::Launch;
using DetectRunner::Outcome;
using DetectRunner::TempDir;
using Json = nlohmann::ordered_json;

// A copy of the CGE2 game whose two files carry our own text: every row
// names them, none has their digests, so each row is an unknown variant.
struct Fixture {
	// The scanned directory and the data home are separate, so saved rows files do not turn up
	// among the game's files.
	TempDir games;
	TempDir data;

	// The length of the first text matters: "our catalogue" and its newline make 14 bytes, the
	// size the reported row must give.
	Fixture() {
		games.file("vol.cat", "our catalogue\n");
		games.file("vol.dat", "our data\n");
	}
	// This must match where the program looks below XDG_DATA_HOME, which run() sets to the same
	// directory; otherwise saved rows would go unread.
	std::string rowsDirectory() const { return data.path() + "/tarvex/rows"; }
	void saveRows(const std::string &name, const std::string &text) const {
		// Nothing exists below the data home until the first save, and a second save finds the
		// directory already there, which is no error.
		std::filesystem::create_directories(rowsDirectory());
		std::ofstream(rowsDirectory() + "/" + name) << text;
	}
	Outcome run(std::vector<std::string> args) const {
		Launch launch;
		launch.args = std::move(args);
		// Keeps rows files of whoever runs the tests out of the result.
		launch.environment = {"XDG_DATA_HOME=" + data.path()};
		return DetectRunner::runDetect(launch);
	}
	// Gives the games of the first directory record, which is enough as one directory is scanned.
	// The extra options go after the path.
	Json scanGames(std::vector<std::string> extra = {}) const {
		std::vector<std::string> args{"scan", "--json", "--engine", "cge2", games.path()};
		args.insert(args.end(), extra.begin(), extra.end());
		const Outcome outcome = run(args);
		EXPECT_EQ(outcome.status, 0) << outcome.err;
		return Json::parse(outcome.out)["directories"][0]["games"];
	}
};

TEST(CliRows, AReportedRowSavedAsARowsFileMakesTheUnknownVariantAKnownCopy) {
	Fixture fixture;
	const Json before = fixture.scanGames();
	// With a single match at the start, the later drop to one game would prove nothing.
	ASSERT_GT(before.size(), 1u);
	for (const Json &game : before)
		EXPECT_TRUE(game["hasUnknownFiles"].get<bool>());

	const Outcome report = fixture.run({"report", "--engine", "cge2", fixture.games.path()});
	ASSERT_EQ(report.status, 0) << report.err;
	const Json rowsFile = Json::parse(report.out);
	EXPECT_EQ(rowsFile["engine"], "cge2");
	ASSERT_EQ(rowsFile["rows"].size(), before.size());
	EXPECT_EQ(DetectRunner::occurrences(report.err, "(unknown variant): a row of the rows file"), before.size()) << report.err;
	// Comparing with before[0] relies on the report listing its rows in the order in which the
	// scan lists its games.
	const Json &row = rowsFile["rows"][0];
	EXPECT_EQ(row["gameId"], before[0]["gameId"]);
	EXPECT_EQ(row["extra"], before[0]["extra"]);
	EXPECT_EQ(row["language"], "pl");
	EXPECT_EQ(row["platform"], "pc");
	// An ordered_json object compares its keys in order too, so the row must write name, md5 and
	// size in just this sequence.
	EXPECT_EQ(row["files"][0], (Json{{"name", "vol.cat"}, {"md5", before[0]["matchedFiles"]["vol.cat"]["md5"]}, {"size", 14}}));

	// The user keeps the row of the variant they hold.
	fixture.saveRows("sfinx.json", Json{{"engine", "cge2"}, {"rows", {row}}}.dump(2));
	for (const char *jobs : {"0", "2"}) {
		const Json after = fixture.scanGames({"-j", jobs});
		// One exact match is enough to push out the unknown variants of the other rows, which name
		// the same two files.
		ASSERT_EQ(after.size(), 1u) << "-j " << jobs;
		EXPECT_EQ(after[0]["gameId"], before[0]["gameId"]);
		EXPECT_EQ(after[0]["extra"], before[0]["extra"]);
		EXPECT_EQ(after[0]["guiOptions"], before[0]["guiOptions"]);
		EXPECT_FALSE(after[0]["hasUnknownFiles"].get<bool>());
		EXPECT_TRUE(after[0]["canBeAdded"].get<bool>());
	}
	// Now that the copy is known, the report has no row to offer: the JSON is an empty list and
	// the explanation goes to the error stream.
	const Outcome again = fixture.run({"report", "--json", "--engine", "cge2", fixture.games.path()});
	EXPECT_EQ(Json::parse(again.out), Json::array());
	EXPECT_NE(again.err.find("Nothing to report"), std::string::npos) << again.err;

	// The saved file is still in place, so getting the full count back shows that the option
	// leaves it unread.
	EXPECT_EQ(fixture.scanGames({"--no-user-rows"}).size(), before.size());
}

TEST(CliRows, ABadRowsFileIsRefusedWholeWithItsReasonWhileTheScanGoesOn) {
	Fixture fixture;
	// Starting from a reported row ensures that the good file matches the game, and that the bad
	// one differs from it by a single fault.
	const Json reported = Json::parse(fixture.run({"report", "--engine", "cge2", fixture.games.path()}).out);
	ASSERT_FALSE(reported["rows"].empty());
	const Json good = Json{{"engine", "cge2"}, {"rows", {reported["rows"][0]}}};

	// Its first row is sound; the second is not, and takes the first down with it.
	Json bad = good;
	Json broken = good["rows"][0];
	// The message counts from 0, so this fault in the second file of the second row is reported as
	// rows[1]: files[1].
	broken["files"][1]["md5"] = "not-a-digest";
	bad["rows"].push_back(broken);
	fixture.saveRows("bad.json", bad.dump(2));
	fixture.saveRows("unreadable.json", "{\"engine\": \"cge2\", \"rows\": [");

	// Lends its data directory as a place the first fixture does not search, so files put there
	// are read only when named with --rows.
	Fixture elsewhere;
	const std::string goodFile = elsewhere.data.file("good.json", good.dump());

	const Outcome scan = fixture.run({"scan", "--json", "--engine", "cge2", fixture.games.path()});
	EXPECT_EQ(scan.status, 0);
	EXPECT_NE(scan.err.find("rows file '" + fixture.rowsDirectory() + "/bad.json' refused: rows[1]: files[1]: the md5 "
	                        "\"not-a-digest\" is not 32 hexadecimal digits"),
	          std::string::npos)
	    << scan.err;
	EXPECT_NE(scan.err.find("rows file '" + fixture.rowsDirectory() + "/unreadable.json' refused: not a JSON document"),
	          std::string::npos)
	    << scan.err;
	const Json games = Json::parse(scan.out)["directories"][0]["games"];
	// Had the sound first row of bad.json been kept, there would be one known game here instead of
	// several unknown variants.
	EXPECT_GT(games.size(), 1u);
	for (const Json &game : games)
		EXPECT_TRUE(game["hasUnknownFiles"].get<bool>());

	// Another file given beside them is still read.
	const Json known = fixture.scanGames({"--rows", goodFile});
	ASSERT_EQ(known.size(), 1u);
	EXPECT_FALSE(known[0]["hasUnknownFiles"].get<bool>());

	// Named with --rows, a file with a fault is refused in the same way; only
	// one that cannot be read at all stops the command.
	const std::string badFile = elsewhere.data.file("bad.json", bad.dump());
	// Leaving out the saved rows makes sure that the refusal comes from the file named on the
	// command line.
	const Outcome named = fixture.run({"scan", "--json", "--no-user-rows", "--rows", badFile, "--engine", "cge2", fixture.games.path()});
	EXPECT_EQ(named.status, 0) << named.err;
	EXPECT_NE(named.err.find("rows file '" + badFile + "' refused: rows[1]"), std::string::npos) << named.err;
}

// Faults the reader finds before the host sees a row; each names where it is.
TEST(CliRowsFile, RefusesEachFaultWithWhereItIs) {
	const std::string file = R"({"name": "a.dat", "md5": "0123456789abcdef0123456789abcdef", "size": 5})";
	auto document = [&](const std::string &row) { return R"({"engine": "x", "rows": [)" + row + "]}"; };
	// Builds a row that is sound but for the added fields, so the fault found is the one under
	// test. The fields are put right after the file list and must bring their own leading comma;
	// an empty text gives a sound row.
	auto rowWith = [&](const std::string &fields) { return R"({"gameId": "g", "files": [)" + file + "]" + fields + "}"; };
	struct Case {
		std::string text;
		std::string problem;
	};
	// Several values sit just past a limit: 18446744073709551615 is a valid unsigned 64-bit number
	// but more than a signed one holds, and 65536 is one above the highest file type. The last two
	// cases put a sound document first, so the leading [1] shows that documents are counted from 0
	// as well.
	const std::vector<Case> cases = {
		{"{\"engine\": ", "not a JSON document: parse error"},
		{R"({"engine": "x", "rows": [1e999]})", "not a JSON document: number overflow"},
		{std::string(100, '[') + std::string(100, ']'), "nested deeper than a rows file ever is"},
		{R"({"engine": "x", "rows": [], "comment": 1})", "unknown key \"comment\""},
		{R"({"engine": "x", "rows": {}})", "\"rows\" is not a list"},
		{R"({"rows": []})", "\"engine\" is missing"},
		{document(R"({"files": []})"), "rows[0]: \"gameId\" is missing"},
		{document(rowWith(R"(, "language": "xx")")), "rows[0]: unknown language code \"xx\""},
		{document(rowWith(R"(, "platform": "toaster")")), "rows[0]: unknown platform code \"toaster\""},
		{document(rowWith(R"(, "flags": ["demo", "shiny"])")), "rows[0]: unknown flag \"shiny\""},
		{document(rowWith(R"(, "guiOptions": "noSpeech bogus")")), "rows[0]: unknown GUI option \"bogus\""},
		{document(rowWith(R"(, "extra": 3)")), "rows[0]: \"extra\" is not a text"},
		{document(R"({"gameId": "g", "files": [{"name": "a", "md5": "0123456789abcdef0123456789abcdef", "size": 1.5}]})"),
		 "rows[0]: files[0]: \"size\" is not a whole number"},
		{document(R"({"gameId": "g", "files": [{"name": "a", "digest": ""}]})"), "rows[0]: files[0]: unknown key \"digest\""},
		{document(rowWith(R"(, "engineWords": 3)")), "rows[0]: \"engineWords\" is not a list"},
		{document(rowWith(R"(, "engineWords": [1, 1.5])")), "rows[0]: engineWords[1]: 1.5 is not a whole number"},
		{document(rowWith(R"(, "engineWords": ["1"])")), "rows[0]: engineWords[0]: \"1\" is not a whole number"},
		{document(rowWith(R"(, "engineWords": [18446744073709551615])")),
		 "rows[0]: engineWords[0]: 18446744073709551615 does not fit a 64-bit integer"},
		{document(R"({"gameId": "g", "files": [{"name": "a", "md5": "", "fileType": 65536}]})"),
		 "rows[0]: files[0]: the file type 65536 is outside 0 to 65535"},
		{document(R"({"gameId": "g", "files": [{"name": "a", "md5": "", "fileType": -1}]})"),
		 "rows[0]: files[0]: the file type -1 is outside 0 to 65535"},
		// In a list of documents, each fault names its document.
		{"[" + document(rowWith("")) + ", " + document(R"({"files": []})") + "]", "[1]: rows[0]: \"gameId\" is missing"},
		{"[" + document(rowWith("")) + ", 3]", "[1]: not an object"},
	};
	for (const Case &c : cases) {
		std::vector<Scan::RowsDocument> parsed;
		std::string problem;
		EXPECT_FALSE(Scan::parseRowsFile(c.text, parsed, problem)) << c.text;
		// Compares the start of the message alone, as rfind from position 0 can match nowhere
		// else. What the JSON parser adds after it, such as a position, may vary.
		EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text << "\n  gave: " << problem;
	}
}

TEST(CliRowsFile, ReadsBackWhatItWrites) {
	const std::string text = R"({"engine": "x", "rows": [{"gameId": "g", "extra": "CD", "language": "de", "platform": "amiga",
		"flags": ["cd", "demo", "bit3"], "guiOptions": "noSpeech gameOption2 lang_de",
		"files": [{"name": "a.dat", "md5": "0123456789ABCDEF0123456789abcdef", "size": -1}]}]})";
	Scan::RowsDocument parsed;
	std::string problem;
	ASSERT_TRUE(Scan::parseRowsDocument(text, parsed, problem)) << problem;
	const UserRow &row = parsed.rows.at(0);
	EXPECT_EQ(row.language, Common::kLangGerman);
	EXPECT_EQ(row.platform, Common::kPlatformAmiga);
	// A flag without a name of its own is given by its bit number, so "bit3" stands for 1 << 3,
	// which is 8.
	EXPECT_EQ(row.flags, kGameFlagCd | kGameFlagDemo | (1u << 3));
	// Each option word becomes one byte, in the order given, with a language stored as 0x80 plus
	// its number. The literals are kept apart because "\x031" would be read as one hexadecimal
	// escape and give a single character.
	EXPECT_EQ(row.guiOptions, std::string("\x03") + "1" + static_cast<char>(0x80 + Common::kLangGerman));

	const Json written = Scan::rowsDocumentToJson(parsed);
	// Flags are written in an order of the writer's own: the text gave cd, demo, bit3.
	EXPECT_EQ(written["rows"][0]["flags"], (Json{"bit3", "cd", "demo"}));
	EXPECT_EQ(written["rows"][0]["guiOptions"], "noSpeech gameOption2 lang_de");
	Scan::RowsDocument again;
	ASSERT_TRUE(Scan::parseRowsDocument(written.dump(), again, problem)) << problem;
	// Comparing the written forms covers the fields the writer knows without needing an equality
	// operator for the row types.
	EXPECT_EQ(Scan::rowsDocumentToJson(again), written);
	EXPECT_FALSE(written["rows"][0].contains("engineWords")) << "a row without words writes none";
	EXPECT_FALSE(written["rows"][0]["files"][0].contains("fileType")) << "type 0 is the default";
}

TEST(CliRowsFile, ReadsOneDocumentOrAListOfThemWithEngineWordsAndFileTypes) {
	// -1 and 4294967295 have the same 32 bits, so they stay distinct only if the words are kept in
	// a wider type. 65535 is the highest file type accepted.
	const std::string words = R"({"engine": "y", "rows": [{"gameId": "g", "engineWords": [-1, 4294967295, 0],
		"files": [{"name": "a.dat", "md5": "0123456789abcdef0123456789abcdef", "fileType": 65535}]}]})";
	const std::string plain = R"({"engine": "x", "rows": []})";
	struct Case {
		std::string text;
		size_t documents;
		bool listed;
	};
	// An empty list is a valid file of no documents, unlike the truncated or wrongly typed texts
	// refused above.
	const Case cases[] = {
		{words, 1, false},
		{"[" + plain + ", " + words + "]", 2, true},
		{"[]", 0, true},
	};
	for (const Case &c : cases) {
		std::vector<Scan::RowsDocument> parsed;
		std::string problem;
		// Starts as the opposite of what is expected, so the check below fails if the parser
		// leaves it unset.
		bool listed = !c.listed;
		ASSERT_TRUE(Scan::parseRowsFile(c.text, parsed, problem, &listed)) << c.text << ": " << problem;
		EXPECT_EQ(parsed.size(), c.documents) << c.text;
		EXPECT_EQ(listed, c.listed) << c.text;
		// Written back, the file reads as it was.
		std::vector<Scan::RowsDocument> again;
		ASSERT_TRUE(Scan::parseRowsFile(Scan::rowsFileToJson(parsed).dump(), again, problem)) << problem;
		EXPECT_EQ(Scan::rowsFileToJson(again), Scan::rowsFileToJson(parsed)) << c.text;
	}
	std::vector<Scan::RowsDocument> parsed;
	std::string problem;
	ASSERT_TRUE(Scan::parseRowsFile(words, parsed, problem)) << problem;
	const UserRow &row = parsed.at(0).rows.at(0);
	EXPECT_EQ(row.engineWords, (std::vector<int64_t>{-1, 4294967295, 0}));
	EXPECT_EQ(row.files.at(0).fileType, 65535);
	// For one document the writer gives the object itself without a list around it, so "rows" can
	// be indexed directly.
	const Json written = Scan::rowsFileToJson(parsed);
	EXPECT_EQ(written["rows"][0]["engineWords"], (Json{-1, 4294967295, 0}));
	EXPECT_EQ(written["rows"][0]["files"][0]["fileType"], 65535);
}

} // namespace
