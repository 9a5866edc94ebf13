// What the command-line host prints for people and for scripts: the readable
// scan, escaped names, exact name bytes in JSON, identify, codes, help, and
// write errors.
#include "tools/detect_runner.h"
#include "tools/tarvex-detect/identify.h"
#include "tools/tarvex-detect/json-records.h"
#include "tools/json_reference.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/scan-text.h"

#include "common/language.h"
#include "common/platform.h"
#include "common/textconsole.h"
#include "engines/stub_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using Scan::DirectoryReport;
using TarvexDetect::Json;
using Scan::ScanReport;
using DetectRunner::Outcome;
using DetectRunner::TempDir;
using DetectRunner::runDetect;

// The match is case-sensitive and ignores position, so the tests use it where the surrounding text
// may change. They compare whole strings where layout or order matters.
bool contains(const std::string &text, const std::string &part) {
	return text.find(part) != std::string::npos;
}

// Builds one game whose three files cover the three ways a file can be shown: a digest of the
// whole file, a digest of its leading bytes, and no values at all. The tests that need an extra
// file or entry add it to their own copy.
DetectedGame unknownVariant() {
	DetectedGame game("touche", "touche", "Touche: The Adventures of the Fifth Musketeer", Common::kLangEnglish,
	                  Common::kPlatformDOS, "CD");
	// The other fixture game leaves this unset, so the printed scan has one record with a target
	// and one whose target column is blank but still padded.
	game.preferredTarget = "touche-cd";
	game.hasUnknownFiles = true;
	game.matchKind = MatchKind::kUnknownVariant;
	FileProperties props;
	props.size = 12;
	props.md5 = "0123456789abcdef0123456789abcdef";
	game.matchedFiles["touche.dat"] = props;
	// A digest of the leading bytes only, and a file that could not be read.
	props.size = 9000;
	// Only the size and this limit change before the second file is stored; the md5 string is
	// carried over. That is why both files print the same digest, one as plain "md5" and the other
	// as "md5 of the first 4096 bytes".
	props.md5Bytes = 4096;
	game.matchedFiles["touche.res"] = props;
	game.matchedFiles["touche.snd"] = FileProperties();
	return game;
}

// Recognised by name although its file could not be read.
DetectedGame recognisedUnread() {
	// The match kind is left at its default, which the expected scan prints as "(engine's own
	// detection)". The empty properties give the "(could not read sky.dnr)" line.
	DetectedGame game("sky", "sky", "Beneath a Steel Sky", Common::kLangGerman, Common::kPlatformAmiga);
	game.matchedFiles["sky.dnr"] = FileProperties();
	return game;
}

// A warning with this wording gets an added line on how to report the copy. The text ends in a
// newline, yet the expected output has no blank line after it, so the trailing newline must be
// dropped.
const char kAskingForAReport[] = "Your game version has been detected using fallback matching as a\n"
                                 "please report any, information previously printed by Tarvex to the team.\n";

// Shared input for the text, summary, colour and JSON tests, so a change here alters several
// expected strings. The two errors in the summary come from the failed module in the first
// directory and from the locked directory.
ScanReport fixedReport() {
	ScanReport report;
	DirectoryReport games;
	games.path = "/games/touche";
	games.games.push_back(unknownVariant());
	games.games.push_back(recognisedUnread());
	games.warnings = {"first line\nsecond line", kAskingForAReport};
	games.errors.push_back({"broken", "Invalid sector 7"});
	report.directories.push_back(games);
	// An unreadable directory is an entry of its own, with no games. Its error prints as "error:
	// PATH: reason", while a module's failure prints as "error in MODULE: reason".
	report.directories.push_back(Scan::unreadableDirectory("/games/locked", "Permission denied"));
	// Set by hand and deliberately different from the two entries above: the summary must print
	// this counter, 3, not the length of the directory list.
	report.directoriesExamined = 3;
	report.gamesFound = 2;
	report.unreadablePaths.push_back("/games/locked");
	return report;
}

// The whole text is compared, so column widths count. "touche:touche" has 13 characters, so
// "sky:sky" with 7 is followed by 6 blanks of padding and the 2-blank gap. Later lines of a
// warning are indented below its first, and a blank line closes each directory.
TEST(CliOutput, TheReadableScanOfAFixedReport) {
	std::ostringstream out;
	TarvexDetect::printScanReport(out, fixedReport());
	EXPECT_EQ("/games/touche\n"
	          "  touche:touche  Touche: The Adventures of the Fifth Musketeer  CD  English  DOS    target touche-cd  (unknown variant)\n"
	          "    (could not read touche.snd)\n"
	          "    unknown variant: these are the values to report ('tarvex-detect report /games/touche' prints them as a row)\n"
	          "      touche.dat  12 bytes           md5 0123456789abcdef0123456789abcdef\n"
	          "      touche.res  9000 bytes         md5 of the first 4096 bytes 0123456789abcdef0123456789abcdef\n"
	          "      touche.snd  could not be read\n"
	          "  sky:sky        Beneath a Steel Sky                                German   Amiga                    (engine's own detection)\n"
	          "    (could not read sky.dnr)\n"
	          "  warning: first line\n"
	          "    second line\n"
	          "  warning: Your game version has been detected using fallback matching as a\n"
	          "    please report any, information previously printed by Tarvex to the team.\n"
	          "    to report this copy, run 'tarvex-detect report /games/touche' and see ROWS.md (in share/doc/tarvex/, or docs/ of the sources)\n"
	          "  error in broken: Invalid sector 7\n"
	          "\n"
	          "/games/locked\n"
	          "  error: /games/locked: Permission denied\n"
	          "\n",
	          out.str());

	// `report` has no row for a copy whose module listed none of its files.
	ScanReport bare;
	// The braces fill path, games, warnings and errors in that order. The game has no matched
	// files, so the same warning that pointed to the report command above must now ask for the
	// lines themselves to be sent.
	bare.directories.push_back(DirectoryReport{"/games/agi", {DetectedGame("agi", "agi-fanmade", "Fanmade AGI game")},
	                                           {kAskingForAReport}, {}});
	std::ostringstream text;
	TarvexDetect::printScanReport(text, bare);
	EXPECT_TRUE(contains(text.str(), "to the team.\n    to report this copy, send these lines with its files' names and sizes: "
	                                 "'tarvex-detect report' has no row for it"))
	    << text.str();
}

// Every record that is not an exact match of a compiled row says how it was
// found, at the end of its line; a rows file's path is escaped as names are.
TEST(CliOutput, ARecordThatIsNotAnExactMatchSaysHowItWasFound) {
	// An unknown variant appears with and without a rows file because the file's path changes its
	// marker. The last path holds a real newline, which must come out as the two characters \n so
	// that the record stays on one line.
	const struct {
		MatchKind kind;
		const char *rowsFile;
		const char *marker;
	} cases[] = {
		{MatchKind::kExact, "", ""},
		{MatchKind::kUnknownVariant, "", "(unknown variant)"},
		{MatchKind::kUnknownVariant, "/rows/mine.json", "(unknown variant of rows file /rows/mine.json)"},
		{MatchKind::kFileNames, "", "(file names only)"},
		{MatchKind::kOwn, "", "(engine's own detection)"},
		{MatchKind::kRowsFile, "/rows/a\nb.json", "(rows file /rows/a\\nb.json)"},
	};
	for (const auto &c : cases) {
		DetectedGame game("toon", "toon", "Toonstruck", Common::kLangEnglish, Common::kPlatformDOS);
		game.preferredTarget = "toon";
		game.matchKind = c.kind;
		game.rowsFile = c.rowsFile;
		// The marker is checked by itself first and then inside a printed line, so a failure shows
		// whether the wording or the layout changed.
		EXPECT_EQ(c.marker, TarvexDetect::matchMarker(game)) << matchKindName(c.kind);

		ScanReport report;
		report.directories.push_back(DirectoryReport{"/games/toon", {game}, {}, {}});
		std::ostringstream out;
		TarvexDetect::printScanReport(out, report);
		// The four blanks after the title are two column gaps around an empty column, since this
		// game has no extra text like "CD". With an empty marker nothing is appended, so an exact
		// match must end without trailing blanks.
		const std::string line = std::string("  toon:toon  Toonstruck    English  DOS  target toon") +
		                         (*c.marker ? "  " : "") + c.marker + "\n";
		EXPECT_EQ("/games/toon\n" + line + "\n", out.str()) << matchKindName(c.kind);
	}
}

// The summary and the notices are diagnostics: standard output holds only
// the records. The modules' word that no run-time engine is there comes
// with every run, and is said once, in words that say what it means.
TEST(CliOutput, WhatEndsAScanIsForStandardError) {
	// The first and third texts differ just in the engine's name and are merged into one line; the
	// second has other wording and passes through with a prefix. The merged line is expected last,
	// although its first source comes first here.
	const std::vector<std::string> notices = {
		"Engine plugin for SCI not present. Fallback detection is disabled.",
		"SCI: Fallback detection is disabled.",
		"Engine plugin for Wintermute not present. Fallback detection is disabled.",
	};
	const std::string missing = "tarvex-detect: notice: SCI and Wintermute: no engine plugin is installed beside this "
	                            "tool, so their fallback detection (for copies no table row knows) does not run\n";
	std::ostringstream err;
	// The last argument silences the notices: with true, as in the second call, the summary is all
	// that remains.
	TarvexDetect::printScanEnd(err, fixedReport(), notices, false);
	EXPECT_EQ("tarvex-detect: 3 directories examined, 2 games found, 2 errors\n"
	          "tarvex-detect: notice: SCI: Fallback detection is disabled.\n" + missing,
	          err.str());
	std::ostringstream quiet;
	TarvexDetect::printScanEnd(quiet, fixedReport(), notices, true);
	EXPECT_EQ("tarvex-detect: 3 directories examined, 2 games found, 2 errors\n", quiet.str());

	// With a single module the wording turns singular, "its" in place of "their". The lines come
	// back without a newline, which the printed form above does have.
	EXPECT_EQ(std::vector<std::string>{"tarvex-detect: notice: Wintermute: no engine plugin is installed beside this tool, "
	                                   "so its fallback detection (for copies no table row knows) does not run"},
	          TarvexDetect::noticeLines({notices[2]}));
	const Json document = TarvexDetect::scanReportToJson(fixedReport(), notices);
	EXPECT_EQ(Json(notices), document["notices"]) << "JSON keeps the modules' own texts";
}

// Through the program: `scan ... > FILE` holds only the records, and a
// plain file given is no directory examined.
TEST(CliOutput, StandardOutputHoldsOnlyTheRecords) {
	const std::string touche = std::string(TARVEX_SOURCE_DIR) + "/samples/touche";
	const std::string missing = "tarvex-detect: notice: SCI and Wintermute: no engine plugin is installed beside this tool";
	struct Case {
		std::vector<std::string> args;
		int status;
		std::string summary;
		bool notices;
	};
	// The third case names a file, not a directory: nothing is examined, the path counts as one
	// error and the status is 2. The summary also switches between singular and plural, as in "1
	// error" and "0 errors".
	const Case cases[] = {
		{{"scan", touche}, 0, "tarvex-detect: 1 directory examined, 1 game found, 0 errors\n", true},
		{{"scan", "-q", touche}, 0, "tarvex-detect: 1 directory examined, 1 game found, 0 errors\n", false},
		{{"scan", touche + "/touche.dat"}, 2, "tarvex-detect: 0 directories examined, 0 games found, 1 error\n", true},
	};
	for (const Case &c : cases) {
		const Outcome run = runDetect(c.args);
		const std::string shown = c.args[1] + "\n" + run.out + "--\n" + run.err;
		EXPECT_EQ(c.status, run.status) << shown;
		EXPECT_FALSE(contains(run.out, "examined") || contains(run.out, "notice")) << shown;
		EXPECT_TRUE(contains(run.err, c.summary)) << shown;
		EXPECT_EQ(c.notices, contains(run.err, missing)) << shown;
		// Equal first and last positions mean one occurrence. With no occurrence both searches
		// return npos, so the check also holds for the quiet run.
		EXPECT_EQ(run.err.find("no engine plugin"), run.err.rfind("no engine plugin")) << "at most one line: " << shown;
	}
}

// A fallback the user switched off is said at every call of its module; it
// is the run's notice, and no directory's warning, however many workers.
TEST(CliOutput, ANoticeIsNoDirectorysWarning) {
	TempDir settings;
	// Turns fallback detection off through a settings file, so the modules send the "disabled"
	// text while they run over the samples.
	const std::string config = settings.file("tarvex.ini", "[tarvex]\nalways_run_fallback_detection_extern=false\n");
	const std::string disabled = "SCI: Fallback detection is disabled.";
	// The scan is run with two worker settings, because messages gathered by several workers must
	// still end up in the run's notices and be merged to one.
	for (const char *jobs : {"0", "2"}) {
		const Outcome run = runDetect({"--config", config, "scan", "--json", "-r", "-j", jobs,
		                               std::string(TARVEX_SOURCE_DIR) + "/samples"});
		ASSERT_EQ(0, run.status) << run.err;
		const Json document = Json::parse(run.out);
		for (const Json &directory : document["directories"]) {
			for (const Json &warning : directory["warnings"])
				EXPECT_NE(disabled, warning) << jobs << " " << directory["path"];
		}
		// The list holds Json values, so the text is wrapped before counting. Exactly 1 is
		// required: 0 would mean the notice was lost, and more that it was repeated.
		EXPECT_EQ(1, std::count(document["notices"].begin(), document["notices"].end(), Json(disabled))) << jobs;
	}
}

// A digest of the leading bytes is said to be one wherever it is shown, so
// that md5sum of the whole file disagreeing is no surprise.
TEST(CliOutput, ADigestOfTheLeadingBytesSaysHowMany) {
	TempDir games;
	// The file must be longer than the 5000 bytes that are hashed, or the digest would cover all
	// of it. The expected scan text stops just before the hex digits, so the filler's own digest
	// is not checked.
	games.file("c00.ap", std::string(6144, 'x'));
	struct Case {
		const char *command;
		std::string shown;
		bool onStandardError; // report's standard output is only the rows file
	};
	const Case cases[] = {
		{"scan", "c00.ap  6144 bytes  md5 of the first 5000 bytes ", false},
		{"report", "Each md5 is of the file's first 5000 bytes (of the whole file when it is shorter).\n", true},
	};
	for (const Case &c : cases) {
		const Outcome run = runDetect({c.command, "--engine", "access", games.path()});
		EXPECT_EQ(0, run.status) << run.err;
		const std::string &shown = c.onStandardError ? run.err : run.out;
		EXPECT_TRUE(contains(shown, c.shown)) << shown;
	}
	// In JSON the limit is a number beside the digest, so a script can read 5000 without parsing
	// the sentence printed for people.
	const Outcome json = runDetect({"scan", "--json", "--engine", "access", games.path()});
	const Json files = Json::parse(json.out)["directories"][0]["games"][0]["matchedFiles"];
	EXPECT_EQ(5000, files["c00.ap"]["md5Bytes"]) << json.out;
}

// Without a style argument no escape sequence may appear. With colour on, the reset comes directly
// after the name, before the column gap, so the blanks and the title stay uncoloured.
TEST(CliOutput, ColourOnlyWhenAsked) {
	std::ostringstream plain;
	TarvexDetect::printScanReport(plain, fixedReport());
	EXPECT_FALSE(contains(plain.str(), "\033["));
	std::ostringstream coloured;
	TarvexDetect::TextStyle style;
	style.colour = true;
	TarvexDetect::printScanReport(coloured, fixedReport(), style);
	EXPECT_TRUE(contains(coloured.str(), "\033[32mtouche:touche\033[0m  Touche"));
}

TEST(CliOutput, NamesCannotForgeALine) {
	struct Case {
		std::string name;
		std::string shown;
	};
	// Valid UTF-8 passes unchanged, while control characters and malformed bytes become escapes.
	// The pair C2 9B is valid UTF-8 but encodes a terminal control character, so both bytes are
	// escaped. C0 AF is an overlong form of '/', and E2 82 lacks its third byte. A backslash is
	// doubled so that a name containing a literal \n differs from one containing a newline.
	const Case cases[] = {
		{"plain \xc3\xa4", "plain \xc3\xa4"},
		{"a\nscumm:fake  Forged", "a\\nscumm:fake  Forged"},
		{"tab\there\r", "tab\\there\\r"},
		{"\xff\xfe", "\\xFF\\xFE"},
		{"esc\x1b[2J", "esc\\x1B[2J"},
		{"c1 \xc2\x9b", "c1 \\xC2\\x9B"},
		{"back\\slash", "back\\\\slash"},
		{"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
		{"cut \xe2\x82", "cut \\xE2\\x82"},
	};
	for (const Case &c : cases)
		EXPECT_EQ(c.shown, TarvexDetect::printable(c.name)) << c.shown;

	ScanReport report;
	DirectoryReport directory;
	// The newline in a directory's path must be escaped too, or the rest of the name would print
	// as a line of its own. With no games and no errors the entry says "no game found".
	directory.path = "/games/a\nb";
	report.directories.push_back(directory);
	std::ostringstream out;
	TarvexDetect::printScanReport(out, report);
	EXPECT_TRUE(contains(out.str(), "/games/a\\nb\n  no game found\n")) << out.str();
}

// Bytes that are not UTF-8 become U+FFFD in the JSON text, so two different paths can look equal.
// The hex field keeps them apart: 2f67616d65732f is "/games/", followed by ff or fe.
TEST(CliOutput, JsonKeepsTheExactBytesOfNamesThatAreNotUtf8) {
	DirectoryReport first;
	first.path = "/games/\xff";
	DirectoryReport second;
	second.path = "/games/\xfe";
	DetectedGame game = unknownVariant();
	game.matchedFiles["caf\xe9.dat"] = FileProperties();
	second.games.push_back(game);
	// Dumping and parsing again checks what a reader of the output receives, after the replacement
	// of invalid bytes.
	Json a = Json::parse(TarvexDetect::dumpJson(TarvexDetect::directoryToJson(first)));
	Json b = Json::parse(TarvexDetect::dumpJson(TarvexDetect::directoryToJson(second)));
	EXPECT_EQ(a["path"], b["path"]) << "both hold U+FFFD";
	EXPECT_EQ("2f67616d65732fff", a["pathHex"]);
	EXPECT_EQ("2f67616d65732ffe", b["pathHex"]);
	const Json &files = b["games"][0]["matchedFiles"];
	// The file is looked up under its replaced name, where the bytes EF BF BD are U+FFFD, while
	// nameHex still has the original e9 between "caf" and ".dat". Names and paths that are valid
	// UTF-8 get no hex field, as the next two checks show.
	EXPECT_EQ("636166e92e646174", files["caf\xef\xbf\xbd.dat"]["nameHex"]);
	EXPECT_FALSE(files["touche.dat"].contains("nameHex"));
	EXPECT_FALSE(TarvexDetect::directoryToJson(fixedReport().directories[0]).contains("pathHex"));
}

// Extra entries follow the same rule as names, but their hex values sit in a separate object under
// the same keys. Here 636166 is "caf", e9 the invalid byte and 2e7a35 ".z5"; "note" is valid, so
// it is left out.
TEST(CliOutput, JsonKeepsTheExactBytesOfExtraEntriesThatAreNotUtf8) {
	DetectedGame game = unknownVariant();
	game.addExtraEntry("filename", "caf\xe9.z5");
	game.addExtraEntry("note", "plain");
	const Json record = Json::parse(TarvexDetect::dumpJson(TarvexDetect::gameToJson(game)));
	EXPECT_EQ("caf\xef\xbf\xbd.z5", record["extraEntries"]["filename"]);
	EXPECT_EQ(Json({{"filename", "636166e92e7a35"}}), record["extraEntriesHex"]) << "only the value that needs it";
	EXPECT_EQ("extraEntriesHex", std::prev(record.end()).key()) << "the last key";

	DetectedGame plain = unknownVariant();
	plain.addExtraEntry("filename", "story.z5");
	EXPECT_FALSE(TarvexDetect::gameToJson(plain).contains("extraEntriesHex"));
}

// Names are compared without regard to case, and a matched file in a subdirectory counts by its
// last part: "sub/Extra.DAT" answers to "extra.dat". The whole name must agree, so "touche" does
// not match "touche.dat".
TEST(CliIdentify, GamesAreMatchedByTheirFilesAndTheirFilenameEntry) {
	DetectedGame story("glk", "story", "A Story");
	story.addExtraEntry("filename", "Story.Z5");
	EXPECT_TRUE(TarvexDetect::gameNamesFile(story, "story.z5"));
	EXPECT_FALSE(TarvexDetect::gameNamesFile(story, "other.z5"));
	DetectedGame data = unknownVariant();
	data.matchedFiles["sub/Extra.DAT"] = FileProperties();
	EXPECT_TRUE(TarvexDetect::gameNamesFile(data, "TOUCHE.DAT"));
	EXPECT_TRUE(TarvexDetect::gameNamesFile(data, "extra.dat"));
	EXPECT_FALSE(TarvexDetect::gameNamesFile(data, "touche"));
}

TEST(CliIdentify, SaysPerFileWhichGameItBelongsTo) {
	std::string samples = std::string(TARVEX_SOURCE_DIR) + "/samples";
	TempDir other;
	std::string notes = other.file("notes.txt");
	std::string touche = samples + "/touche/touche.dat";
	Outcome run = runDetect({"identify", touche, notes});
	ASSERT_EQ(0, run.status) << run.err;
	// A file that belongs to no game is an ordinary answer, so the status stays 0. Answers come in
	// the order of the arguments.
	EXPECT_EQ(touche + ": touche:touche Touche: The Adventures of the Fifth Musketeer [English, DOS] (file names only)\n" +
	              notes + ": no game\n",
	          run.out);

	// A path that does not exist gives status 2 but still has its entry, with an empty game list,
	// so the answers line up with the arguments.
	Outcome json = runDetect({"identify", "--json", touche, other.path() + "/missing"});
	EXPECT_EQ(2, json.status);
	Json answers = Json::parse(json.out);
	ASSERT_EQ(2u, answers.size());
	EXPECT_EQ(touche, answers[0]["file"]);
	ASSERT_EQ(1u, answers[0]["games"].size());
	EXPECT_EQ("touche", answers[0]["games"][0]["gameId"]);
	EXPECT_TRUE(answers[1]["games"].empty());
	EXPECT_TRUE(contains(json.err, "missing: No such file or directory")) << json.err;
}

// A disk image's game names no file in its record: it claims the images its
// module read, and no other file of the directory.
TEST(CliIdentify, ADiskImageBelongsToTheGameItsModuleReadItFor) {
	const std::string sample = std::string(TARVEX_SOURCE_DIR) + "/samples/scumm-maniac-c64/";
	// The images are copied so that an unrelated file can be placed in the same directory without
	// touching the samples. Asking about that file shows that the game does not claim everything
	// beside its disks.
	TempDir copy;
	const std::string image = copy.file("maniac1.d64", DetectRunner::slurp(sample + "maniac1.d64"));
	copy.file("maniac2.d64", DetectRunner::slurp(sample + "maniac2.d64"));
	const std::string notes = copy.file("notes.txt", "not a game\n");
	Outcome run = runDetect({"identify", image, notes});
	ASSERT_EQ(0, run.status) << run.err;
	EXPECT_EQ(image + ": scumm:maniac Maniac Mansion (C64) [Unknown, Commodore 64] (engine's own detection)\n" + notes +
	              ": no game\n",
	          run.out);
}

// Warns about every directory that holds game.dat, or fails on it.
class TroubledModule : public StubModule {
public:
	TroubledModule(const char *engineId, bool fails) : StubModule(engineId), _fails(fails) {}
	DetectedGames detectGames(const Common::FSList &listing) const override {
		for (const Common::FSNode &node : listing) {
			if (node.getName() != "game.dat")
				continue;
			// The call must not return here: the expected text has a single warning, from the
			// other module, so a failing module may not reach the warning below.
			if (_fails)
				error("Invalid sector %d", 7);
			warning("first line\nsecond line");
		}
		return DetectedGames();
	}

private:
	bool _fails;
};

// A directory's problems are said once, however many of its files are asked
// about, in the form `add` and `report` use: "warning: PATH: ...", later
// lines indented.
TEST(CliIdentify, PrintsADirectorysProblemsOnceAsTheScanDoes) {
	TempDir games;
	const std::string game = games.file("game.dat");
	const std::string notes = games.file("notes.txt");
	// The modules are handed over by address, so they have to outlive the identifier and the scan
	// that use them.
	TroubledModule teller("teller", false), broken("broken", true);
	std::ostringstream err;
	TarvexDetect::FileIdentifier identifier({&teller, &broken}, err);
	// Both files lie in one directory. The second call must add nothing to the error stream, or
	// the comparison below would find the messages twice.
	for (const std::string &file : {game, notes})
		EXPECT_TRUE(identifier.identify(file).games.empty()) << file;

	const std::string expected = "tarvex-detect: warning: " + games.path() + ": first line\n"
	                             "  second line\n"
	                             "tarvex-detect: " + games.path() + ": broken: Invalid sector 7\n";
	EXPECT_EQ(expected, err.str());
	// A module's failure gives 3, unlike the 2 that a missing path gives in the test above.
	EXPECT_EQ(3, identifier.status());

	// A direct scan of the same directory with the same modules must print the identical text,
	// which ties the two printers together.
	Scan::ScanReport report;
	Scan::scanPath(games.path(), false, Scan::ModuleList{&teller, &broken}, report);
	std::ostringstream scanned;
	TarvexDetect::printScanProblems(scanned, report, {});
	EXPECT_EQ(expected, scanned.str());
}

// Through the program, with a module's own message of several lines.
TEST(CliIdentify, SaysAWarningAsReportSaysIt) {
	const std::string agi = std::string(TARVEX_SOURCE_DIR) + "/samples/agi-fanmade";
	const Outcome identify = runDetect({"identify", agi + "/logdir"});
	const Outcome report = runDetect({"report", agi});
	ASSERT_EQ(0, identify.status) << identify.err;
	EXPECT_TRUE(contains(identify.err, "tarvex-detect: warning: " + agi + ": Your game version has been detected using "
	                                   "fallback matching as a\n  variant of agi-fanmade"))
	    << identify.err;
	// report goes on to say what it found for the rows file.
	EXPECT_EQ(report.err.substr(0, identify.err.size()), identify.err);
}

TEST(CliCodes, ListsTheVocabulariesWithTheirNumbers) {
	Outcome run = runDetect({"codes", "--json"});
	ASSERT_EQ(0, run.status) << run.err;
	Json codes = Json::parse(run.out);
	// Languages and platforms are read by position, so this also checks that an entry's index
	// equals its number. The GUI options are searched by number instead, with no such assumption.
	EXPECT_EQ(Json::parse(R"({"number": 5, "code": "en", "description": "English"})"), codes["languages"][5]);
	EXPECT_EQ(Json::parse(R"({"number": 0, "code": "pc", "description": "DOS"})"), codes["platforms"][0]);
	Json noSpeech;
	for (const Json &code : codes["guiOptions"])
		if (code["number"] == 3)
			noSpeech = code;
	EXPECT_EQ("noSpeech", noSpeech["code"]);

	Outcome text = runDetect({"codes"});
	EXPECT_TRUE(contains(text.out, "     5  en")) << text.out;
}

// The two ways of asking for help must give the same text. Each command lists the exit statuses
// that apply to it: scan, add and report name the one for a path, whereas codes must list neither
// 2 nor 3.
TEST(CliOutput, VersionHelpAndEachCommandsOwnStatuses) {
	Outcome version = runDetect({"--version"});
	EXPECT_EQ(0, version.status);
	EXPECT_EQ(0u, version.out.find("tarvex-detect ")) << version.out;

	Outcome help = runDetect({"help", "scan"});
	EXPECT_EQ(0, help.status);
	EXPECT_TRUE(contains(help.out, "--max-depth")) << help.out;
	EXPECT_TRUE(contains(help.out, "  2  a path")) << help.out;
	EXPECT_EQ(runDetect({"scan", "--help"}).out, help.out);

	Outcome program = runDetect({"help"});
	EXPECT_EQ(0, program.status);
	EXPECT_EQ(runDetect({"--help"}).out, program.out) << "'help' alone describes the program";
	Outcome helpOfHelp = runDetect({"help", "help"});
	EXPECT_EQ(0, helpOfHelp.status) << helpOfHelp.err;
	EXPECT_TRUE(contains(helpOfHelp.out, "COMMAND")) << helpOfHelp.out;
	for (const char *command : {"add", "report"})
		EXPECT_TRUE(contains(runDetect({command, "--help"}).out, "  2  a path")) << command;

	Outcome codes = runDetect({"codes", "--help"});
	EXPECT_EQ(0, codes.status);
	EXPECT_FALSE(contains(codes.out, "  2  ")) << codes.out;
	EXPECT_FALSE(contains(codes.out, "  3  ")) << codes.out;
	EXPECT_FALSE(contains(codes.out, "--max-depth")) << codes.out;
}

TEST(CliOutput, AWriteErrorOnStandardOutputExitsFour) {
	// This Linux device can be opened, but writes to it fail with "No space left on device".
	// Systems without it skip the test.
	if (access("/dev/full", W_OK) != 0)
		GTEST_SKIP() << "no /dev/full here";
	for (const char *format : {"--json", "--ndjson"}) {
		TempDir capture;
		DetectRunner::Launch launch;
		launch.args = {"scan", format, std::string(TARVEX_SOURCE_DIR) + "/samples/touche"};
		pid_t pid = DetectRunner::spawnDetect(launch, "/dev/full", capture.path() + "/err");
		// A failed start must stop the test here, because waitpid with -1 would wait for any child
		// process.
		ASSERT_GT(pid, 0);
		int status = 0;
		waitpid(pid, &status, 0);
		// The exit code is meaningful only if the program ended normally, so a crash is ruled out
		// before 4 is compared.
		ASSERT_TRUE(WIFEXITED(status)) << format;
		EXPECT_EQ(4, WEXITSTATUS(status)) << format;
		EXPECT_TRUE(contains(DetectRunner::slurp(capture.path() + "/err"), "No space left on device")) << format;
	}
}

TEST(CliOutput, MaxDepthAndExcludeLimitTheWalk) {
	TempDir games;
	std::string touche = DetectRunner::slurp(std::string(TARVEX_SOURCE_DIR) + "/samples/touche/touche.dat");
	for (const char *where : {"a", "a/b", "a/b/c", "skip", "a/skip"})
		games.file(std::string(where) + "/touche.dat", touche);
	struct Case {
		std::vector<std::string> limits;
		std::vector<std::string> found;
	};
	const Case cases[] = {
		{{}, {"/a", "/a/b", "/a/b/c", "/a/skip", "/skip"}},
		{{"--max-depth", "2"}, {"/a", "/a/b", "/a/skip", "/skip"}},
		{{"--max-depth", "0"}, {}},
		{{"--exclude", "skip"}, {"/a", "/a/b", "/a/b/c"}},
		{{"--exclude", "*/a/b", "--exclude", "nothing"}, {"/a", "/a/skip", "/skip"}},
	};
	for (const Case &c : cases) {
		// Both worker settings must give the same list in the same order, since the vectors are
		// compared element by element.
		for (const char *jobs : {"0", "2"}) {
			std::vector<std::string> args{"scan", "--json", "-r", "-j", jobs, "--engine", "touche"};
			args.insert(args.end(), c.limits.begin(), c.limits.end());
			args.push_back(games.path());
			Outcome run = runDetect(args);
			ASSERT_EQ(0, run.status) << run.err;
			std::vector<std::string> found;
			Json document = Json::parse(run.out);
			// Cutting off the temporary directory's own path leaves names such as "/a/b". The top
			// directory has no game and appears in none of the expected lists, so a directory
			// without a find must be left out of the document.
			for (const Json &directory : document["directories"])
				found.push_back(directory["path"].get<std::string>().substr(games.path().size()));
			EXPECT_EQ(c.found, found) << jobs << " " << (c.limits.empty() ? "" : c.limits[0]) << "\n" << run.out;
		}
	}
}

} // namespace
