// The scan's output as it is streamed: records written straight from the
// reports are the bytes the JSON library prints for the whole document, the
// printer puts them together as that document (or as NDJSON lines, or text)
// and counts what the summary says, and the program writes each record as
// soon as it and every directory before it are done.
#include "plugin/fault-module.h"
#include "scan/all_modules.h"
#include "scan/rendered.h"
#include "tools/detect_runner.h"
#include "tools/tarvex-detect/json-records.h"
#include "tools/json_reference.h"
#include "tools/tarvex-detect/json-writer.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/scan-output.h"
#include "tools/tarvex-detect/scan-text.h"

#include "common/language.h"
#include "common/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>

namespace {

using Scan::DirectoryReport;
using Scan::ScanReport;
using TarvexDetect::Json;
using TarvexDetect::ScanFormat;

std::string libraryDump(const std::string &text) {
	return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

TEST(JsonWriterTest, StringsAreEscapedAndRepairedAsTheJsonLibraryDoes) {
	// The string of control characters needs its length of 13 spelled out, because it begins with
	// a zero byte that would otherwise end it. The broken sequences matter for how many
	// replacement characters each yields, which has to match the library exactly.
	const std::string cases[] = {
		"",
		"plain /games/sky",
		"quote \" backslash \\ slash /",
		std::string("\x00\x01\x07\x08\x09\x0a\x0b\x0c\x0d\x1b\x1f\x20\x7f", 13),
		"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae \xf4\x8f\xbf\xbf", // valid, up to U+10FFFF
		"Caf\xe9",                                                  // Latin-1
		"\x80 lone continuation",
		"cut at the end \xe2\x82",
		"\xc0\x80 overlong",
		"\xed\xa0\x80 surrogate",
		"\xf4\x90\x80\x80 past U+10FFFF",
		"\xe2\x28\xa1 broken in the middle",
		"\xf0\x9f\x8e \"then\" \x01 more",
		"\xff\xfe\xfd",
	};
	for (const std::string &text : cases) {
		// appendJsonString adds to what is already there, so each case starts with an empty
		// string.
		std::string written;
		TarvexDetect::appendJsonString(written, text);
		// On a failure the input is shown in hex, since several of these strings cannot be
		// printed.
		EXPECT_EQ(libraryDump(text), written) << TarvexDetect::hexBytes(text);
	}
}

// Fills the fields without regard to whether they make sense together, such as a rows file with an
// unknown variant. The quotes, tab, line break and stray 0xE9 bytes put escaping and repair into
// values as well as into a file name used as a key.
DetectedGame fullGame() {
	DetectedGame game("touche", "touche", "Touche: \"The\" Adventures\tof the Fifth Musketeer", Common::kLangEnglish,
	                  Common::kPlatformDOS, "CD");
	game.setGUIOptions(Common::String("\x03" "0") + Common::String(static_cast<char>(0x80 + Common::kLangGerman)));
	game.preferredTarget = "touche-cd";
	game.gameSupportLevel = kTestingGame;
	game.hasUnknownFiles = true;
	game.unsupported = true;
	game.canBeAdded = false;
	game.matchKind = MatchKind::kUnknownVariant;
	game.rowsFile = "/home/u/rows/touche.json";
	FileProperties props;
	props.size = 12;
	props.md5 = "0123456789abcdef0123456789abcdef";
	game.matchedFiles["touche.dat"] = props;
	// `props` is reused with its digest unchanged, so this file and the one named with 0xE9 below
	// both carry "md5Bytes".
	props.size = 9000;
	props.md5Bytes = 4096;
	game.matchedFiles["TOUCHE.RES"] = props;
	// Default properties make this a file that could not be read, which fills the list of
	// unreadable files.
	game.matchedFiles["unread.snd"] = FileProperties();
	game.matchedFiles["caf\xe9.dat"] = props;
	game.addExtraEntry("filename", "touche.dat");
	game.addExtraEntry("story", "caf\xe9.z5");
	game.addExtraEntry("alpha", "line\nbreak");
	// Set twice by hand: a JSON object keeps the first place.
	game.extraEntryKeys.push_back("filename");
	return game;
}

DirectoryReport directory(const std::string &path) {
	DirectoryReport report;
	report.path = path;
	return report;
}

// Records that take every branch of the record's form.
std::vector<DirectoryReport> recordCases() {
	std::vector<DirectoryReport> cases;
	cases.push_back(directory("/games/empty"));
	// Has to stay second: TheStreamIsTheWholeReportsDump takes all[1] as its scan of a single
	// directory.
	DirectoryReport full = directory("/games/touche");
	full.games.push_back(fullGame());
	full.games.push_back(DetectedGame("sky", "sky", "Beneath a Steel Sky", Common::kLangGerman, Common::kPlatformAmiga));
	full.warnings = {"first line\nsecond line", "a \x01 control"};
	full.errors.push_back({"broken", "Invalid sector 7"});
	// An error with an empty engine name, the counterpart of the one above that names its module.
	full.errors.push_back({"", "detection crashed (signal 9)"});
	cases.push_back(full);
	cases.push_back(Scan::unreadableDirectory("/games/locked", "Permission denied"));
	cases.push_back(directory("/games/caf\xe9"));
	// The archive locations vary in depth, in whether a path follows the last "//", and in which
	// part holds a byte that is not UTF-8, because each of these changes which keys the record
	// has.
	cases.push_back(directory("/c/games/sky.zip//"));
	cases.push_back(directory("/c/all.zip//games/sky.iso//sky"));
	DirectoryReport inexact = directory("/c/caf\xe9.zip//d\xe9mo");
	inexact.warnings = {"Caf\xe9"};
	cases.push_back(inexact);
	cases.push_back(directory("/c/all.zip//caf\xe9.zip//"));
	return cases;
}

// What the printer writes on standard output and standard error.
struct Printed {
	std::string out;
	std::string err;
	// Stays -1 until the printer has finished, so a status that was not set cannot pass for
	// success.
	int status = -1;
};

// Feeds the reports to the printer by hand and captures what it writes. `examined` may exceed the
// number of reports: with 8 reports and 10 examined, the last two calls announce directories
// without games.
Printed printed(ScanFormat format, const std::vector<DirectoryReport> &reports, size_t examined,
                const std::vector<std::string> &notices) {
	const TarvexDetect::ScanRenderer renderer(format, TarvexDetect::TextStyle());
	std::ostringstream out, err;
	// rdbuf returns the buffer it replaces. Both have to be put back before this function returns,
	// or std::cout and std::cerr would go on writing into destroyed streams.
	std::streambuf *const standardOutput = std::cout.rdbuf(out.rdbuf());
	std::streambuf *const standardError = std::cerr.rdbuf(err.rdbuf());
	Printed result;
	{
		// Lives in a block of its own so that it is destroyed while the output is still being
		// captured.
		TarvexDetect::ScanPrinter printer(format);
		for (size_t i = 0; i < examined; ++i)
			printer.directoryExamined("/games", i < reports.size() ? reports[i].games.size() : 0);
		for (const DirectoryReport &report : reports) {
			Scan::RenderedDirectory rendered = Scan::renderDirectory(report, renderer);
			printer.directoryRendered(report.path, rendered);
			// One idle call in the middle of the stream; it must leave the bytes as they would be
			// without it.
			if (&report == &reports.front())
				printer.idle();
		}
		// Has to come before the status is read and after the last record, since it closes the
		// document and writes the notices.
		printer.finish(notices, false);
		result.status = printer.status();
	}
	std::cout.rdbuf(standardOutput);
	std::cerr.rdbuf(standardError);
	result.out = out.str();
	result.err = err.str();
	return result;
}

// Builds the report that corresponds to what printed() tells the printer. The two have to count
// alike, or the summaries would differ for reasons that lie in the test.
ScanReport reportOf(const std::vector<DirectoryReport> &directories, size_t examined) {
	ScanReport report;
	report.directories = directories;
	report.directoriesExamined = examined;
	// The same limit as in printed(): games count for the directories announced as examined.
	for (size_t i = 0; i < directories.size() && i < examined; ++i)
		report.gamesFound += directories[i].games.size();
	for (const DirectoryReport &directory : directories) {
		if (directory.unreadable)
			report.unreadablePaths.push_back(directory.path);
	}
	return report;
}

TEST(ScanOutputTest, ARecordWrittenStraightIsTheOneTheJsonLibraryPrints) {
	for (const DirectoryReport &report : recordCases()) {
		std::string line;
		// The writer appends to the string it is given, so the two forms need a string and a
		// writer each.
		TarvexDetect::JsonWriter out(line, TarvexDetect::JsonWriter::kOneLine);
		TarvexDetect::writeDirectoryRecord(out, report);
		EXPECT_EQ(TarvexDetect::dumpJsonLine(TarvexDetect::directoryToJson(report)), line) << report.path;
		std::string indented;
		TarvexDetect::JsonWriter top(indented, TarvexDetect::JsonWriter::kIndented);
		TarvexDetect::writeDirectoryRecord(top, report);
		EXPECT_EQ(TarvexDetect::dumpJson(TarvexDetect::directoryToJson(report)), indented) << report.path;
	}
}

// The streamed document and lines against the whole report dumped at once,
// for no directory, one, and all the cases, with and without notices.
TEST(ScanOutputTest, TheStreamIsTheWholeReportsDump) {
	const std::vector<DirectoryReport> all = recordCases();
	// No directory tests an empty list, one tests a list without separators, and the full set
	// tests the separators between records.
	const std::vector<std::vector<DirectoryReport>> scans = {{}, {all[1]}, all};
	const std::vector<std::vector<std::string>> noticeSets = {{}, {"once per run", "Caf\xe9"}};
	for (const std::vector<DirectoryReport> &directories : scans) {
		for (const std::vector<std::string> &notices : noticeSets) {
			// Two more than there are records, so a summary that mixed up examined and reported
			// directories would show.
			const size_t examined = directories.size() + 2;
			const ScanReport report = reportOf(directories, examined);
			const std::string shown = std::to_string(directories.size()) + " directories, " +
			                          std::to_string(notices.size()) + " notices";

			// dumpJson ends without a line break; the printer adds it, hence the '\n' in the
			// expected text.
			const Printed json = printed(ScanFormat::kJson, directories, examined, notices);
			EXPECT_EQ(TarvexDetect::dumpJson(TarvexDetect::scanReportToJson(report, notices)) + '\n', json.out) << shown;

			std::string lines;
			for (const DirectoryReport &directory : directories)
				lines += TarvexDetect::dumpJsonLine(TarvexDetect::directoryToJson(directory)) + '\n';
			// In NDJSON the notices are a line of their own after the last directory, so a reader
			// knows them by their place at the end.
			lines += TarvexDetect::dumpJsonLine(TarvexDetect::noticesToJson(notices)) + '\n';
			const Printed ndjson = printed(ScanFormat::kNdjson, directories, examined, notices);
			EXPECT_EQ(lines, ndjson.out) << shown;

			const Printed text = printed(ScanFormat::kText, directories, examined, notices);
			std::ostringstream records, end, problems;
			TarvexDetect::printScanReport(records, report);
			// On standard error the problems of unreadable directories come first, in the order of
			// the records, and the closing summary follows them.
			for (const DirectoryReport &directory : directories) {
				if (directory.unreadable)
					TarvexDetect::printDirectoryProblems(problems, directory);
			}
			TarvexDetect::printScanEnd(end, report, notices, false);
			EXPECT_EQ(records.str(), text.out) << shown;
			EXPECT_EQ(problems.str() + end.str(), text.err) << shown;

			for (const Printed *run : {&json, &ndjson, &text}) {
				EXPECT_EQ(Scan::scanStatus(report), run->status) << shown;
				// The JSON forms leave the closing summary out of standard error, but they still
				// report the unreadable directories there.
				if (run != &text) {
					EXPECT_EQ(problems.str(), run->err) << shown;
				}
			}
		}
	}
}

// The program's streamed output of a collection against the whole report of
// the same scan in this process, dumped at once, in each form and with and
// without workers.
TEST(ScanOutputTest, TheProgramsOutputIsTheWholeReportsDumpWhateverTheWorkers) {
	DetectRunner::TempDir tree;
	for (const char *shelf : {"one", "two"})
		std::filesystem::copy(std::string(TARVEX_SOURCE_DIR) + "/samples", tree.path() + "/" + shelf,
		                      std::filesystem::copy_options::recursive);
	tree.file("quiet/notes.txt", "nothing");
	AllModules all;
	ScanReport report;
	Scan::scanPath(tree.path(), true, all.modules, report);
	// Guards against a comparison that would hold trivially, should the samples be missing or go
	// undetected.
	ASSERT_GT(report.directories.size(), 10u);
	// What the modules say once per run depends on what the process around
	// them has loaded: the program's own.
	const DetectRunner::Outcome primed = DetectRunner::runDetect({"scan", "--ndjson", tree.path() + "/quiet"});
	// Takes the last line. The search starts at size - 2 to step over the final line break: for
	// "a\nb\n" it finds index 1 and yields "b\n". With a single line rfind returns npos, and
	// adding 1 wraps to 0, which takes the whole output.
	const std::string last = primed.out.substr(primed.out.rfind('\n', primed.out.size() - 2) + 1);
	const std::vector<std::string> notices = Json::parse(last)["notices"].get<std::vector<std::string>>();

	// The text form is compared without the notices, because those go to standard error there.
	std::ostringstream text;
	TarvexDetect::printScanReport(text, report);
	std::string lines;
	for (const DirectoryReport &directory : report.directories)
		lines += TarvexDetect::dumpJsonLine(TarvexDetect::directoryToJson(directory)) + '\n';
	lines += TarvexDetect::dumpJsonLine(TarvexDetect::noticesToJson(notices)) + '\n';
	const std::vector<std::pair<std::string, std::string>> forms = {
		{"", text.str()},
		{"--json", TarvexDetect::dumpJson(TarvexDetect::scanReportToJson(report, notices)) + '\n'},
		{"--ndjson", lines},
	};
	// "0" scans without workers. With four, directories can finish out of order, and the output
	// still has to follow the order of the report.
	for (const char *jobs : {"0", "1", "4"}) {
		for (const auto &[option, expected] : forms) {
			std::vector<std::string> args = {"scan", "--recursive", "-j", jobs};
			// The text form has no option; an empty argument must not reach the program.
			if (!option.empty())
				args.push_back(option);
			args.push_back(tree.path());
			const DetectRunner::Outcome run = DetectRunner::runDetect(args, true, std::chrono::seconds(120));
			EXPECT_EQ(0, run.status) << jobs << " " << option << "\n" << run.err;
			EXPECT_EQ(expected, run.out) << "-j " << jobs << " " << option;
		}
	}
}

// A recursive scan of a game and, after it in walk order, a directory whose
// detection never ends: the game's record is out while the scan still runs.
TEST(ScanOutputTest, ARecordIsWrittenBeforeALaterDirectoryIsDone) {
	DetectRunner::TempDir tree;
	std::filesystem::copy(std::string(TARVEX_SOURCE_DIR) + "/samples/touche", tree.path() + "/a",
	                      std::filesystem::copy_options::recursive);
	// The marker file makes the fault plugin's detection hang in b, which keeps the scan running
	// for as long as the test needs.
	tree.file(std::string("b/") + FaultModule::kHangMarker, "marker");
	struct Case {
		std::vector<std::string> options;
		std::string start; // what the output starts with once a's record is out
		std::string end;   // and what a's record ends with
	};
	const std::string a = tree.path() + "/a";
	// Each `end` is the first match after `start` that closes a's record. In the indented document
	// the objects nested in the record close further to the right, so a brace after four spaces
	// belongs to the record itself.
	const std::vector<Case> cases = {
		{{}, a + "\n  touche:", "\n\n"},
		{{"--json"}, "{\n  \"directories\": [\n    {\n      \"path\": \"" + a + "\",", "\n    }"},
		{{"--ndjson"}, "{\"path\":\"" + a + "\",", "}\n"},
	};
	for (const char *jobs : {"0", "2"}) {
		for (const Case &c : cases) {
			DetectRunner::TempDir capture;
			DetectRunner::Launch launch;
			launch.plugin = TARVEX_FAULT_PLUGIN_PATH;
			// The timeout of 600 s is far beyond the 60 s of waiting below, so the program cannot
			// give up on b and end the scan while the test is watching.
			launch.args = {"scan", "--recursive", "--quiet", "-j", jobs, "--timeout", "600"};
			launch.args.insert(launch.args.end(), c.options.begin(), c.options.end());
			launch.args.push_back(tree.path());
			const std::string shown = std::string("-j ") + jobs + (c.options.empty() ? "" : " " + c.options[0]);
			// Returns while the program is still running, with its output going to files that can
			// be read in the meantime.
			const pid_t pid = DetectRunner::spawnDetect(launch, capture.path() + "/out", capture.path() + "/err");
			ASSERT_GT(pid, 0) << shown;
			std::string out;
			const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
			// Reads the whole file anew every 20 ms until a's record is complete. Running out of
			// time is not reported here; the expectations after the loop fail then and show what
			// was written.
			while (std::chrono::steady_clock::now() < deadline) {
				out = DetectRunner::slurp(capture.path() + "/out");
				// The end is looked for behind the start, so that a match inside the opening text
				// does not count.
				if (out.size() >= c.start.size() && out.find(c.end, c.start.size()) != std::string::npos)
					break;
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
			}
			int status = 0;
			// With WNOHANG a result of 0 means the child is still running. An ended child would
			// give its pid, which shows that the record was not written ahead of the end.
			EXPECT_EQ(0, waitpid(pid, &status, WNOHANG)) << shown << ": the scan should still wait for b";
			// The hanging scan would not end by itself in time. The blocking wait that follows
			// collects the killed child before its capture directory goes out of scope.
			kill(pid, SIGKILL);
			waitpid(pid, &status, 0);
			EXPECT_EQ(c.start, out.substr(0, c.start.size())) << shown << "\n" << out;
			EXPECT_NE(std::string::npos, out.find(c.end, c.start.size())) << shown << "\n" << out;
			// Nothing of b may have been printed, which shows that the record was out before b was
			// done and not together with it.
			EXPECT_EQ(std::string::npos, out.find(tree.path() + "/b")) << shown << "\n" << out;
		}
	}
}

} // namespace
