// The command-line host as a user runs it: the built program, the built
// plugin, synthetic directories.
#include "tools/detect_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;
using DetectRunner::Outcome;
using DetectRunner::TempDir;
using DetectRunner::runDetect;

bool contains(const std::string &text, const std::string &part) {
	return text.find(part) != std::string::npos;
}

// Json is ordered_json, so the keys come in the order the program wrote them, and comparing them
// with a vector checks their order as well as their names.
std::vector<std::string> keysOf(const Json &object) {
	std::vector<std::string> keys;
	for (auto it = object.begin(); it != object.end(); ++it)
		keys.push_back(it.key());
	return keys;
}

// A real shared library that is no plugin, for the test of what --plugin refuses.
std::string libraryBesideTheProgram() {
	return (std::filesystem::path(TARVEX_DETECT_PATH).parent_path() / "libtarvex.so").string();
}

TEST(TarvexDetectTest, EnginesListsTheRegistryInOrder) {
	Outcome run = runDetect({"engines", "--json"});
	ASSERT_EQ(0, run.status) << run.err;
	Json engines = Json::parse(run.out);
	ASSERT_EQ(91u, engines.size());
	EXPECT_EQ(Json::parse(R"({"position": 1, "tag": "SCUMM", "engineId": "scumm", "name": "SCUMM [all games]",
	                          "pluginType": 0, "pluginTypeName": "engine-detection"})"),
	          engines[0]);
	// The order of the members is part of what is promised here, not just their presence.
	EXPECT_EQ((std::vector<std::string>{"position", "tag", "engineId", "name", "pluginType", "pluginTypeName"}),
	          keysOf(engines[0]));
	EXPECT_EQ("glk", engines[25]["engineId"]);
	// Positions count from 1 and the array from 0, so the last of the 91 engines is at index 90
	// with position 91.
	EXPECT_EQ(91, engines[90]["position"]);
	EXPECT_EQ("ZVISION", engines[90]["tag"]);

	// The text table: the columns the help and the manual page name, the type as a word.
	Outcome text = runDetect({"engines"});
	ASSERT_EQ(0, text.status) << text.err;
	std::istringstream lines(text.out);
	std::string header;
	std::string first;
	std::getline(lines, header);
	std::getline(lines, first);
	std::istringstream headerWords(header);
	// The header is split at white space, so this checks the column names whatever their widths;
	// the widths are checked by the first row below.
	EXPECT_EQ((std::vector<std::string>{"#", "TAG", "ENGINE", "TYPE", "NAME"}),
	          (std::vector<std::string>(std::istream_iterator<std::string>(headerWords), {})));
	// A result of 0 from find means the line begins with this text, so the padding between the
	// columns must match exactly, while trailing text would be let through.
	EXPECT_EQ(0u, first.find("1   SCUMM         scumm         engine-detection  SCUMM [all games]")) << first;
}

TEST(TarvexDetectTest, FindsThePluginBesideItself) {
	Outcome run = runDetect({"engines"}, false);
	ASSERT_EQ(0, run.status) << run.err;
	EXPECT_TRUE(contains(run.out, "SCUMM")) << run.out;
}

TEST(TarvexDetectTest, ScanJsonDescribesEachDirectory) {
	TempDir games;
	games.file("notes.txt", "nothing to see");
	games.file("sub/readme.txt", "nor here");
	// Given with a trailing "/." so that the reported path must be normalised.
	Outcome run = runDetect({"scan", "--json", games.path() + "/."});
	ASSERT_EQ(0, run.status) << run.err;
	Json document = Json::parse(run.out);
	EXPECT_EQ((std::vector<std::string>{"directories", "notices"}), keysOf(document));
	ASSERT_EQ(1u, document["directories"].size());
	const Json &directory = document["directories"][0];
	// A plain directory still has "archive" and "pathInArchive", so a reader can count on the same
	// keys in every record.
	EXPECT_EQ((std::vector<std::string>{"path", "archive", "pathInArchive", "games", "warnings", "errors"}), keysOf(directory));
	EXPECT_EQ(games.path(), directory["path"]);
	EXPECT_TRUE(std::filesystem::path(directory["path"].get<std::string>()).is_absolute());
	EXPECT_TRUE(directory["games"].is_array());
	EXPECT_TRUE(directory["warnings"].is_array());
	EXPECT_TRUE(directory["errors"].is_array());
}

TEST(TarvexDetectTest, EachEngineOptionTakesOneIdAndLeavesThePathsAlone) {
	TempDir first;
	TempDir second;
	// The paths directly follow the last --engine value. If the option took more than one value,
	// it would swallow first.path() and fewer than two directories would be reported. "TOON" also
	// shows that the id may be given in capitals.
	Outcome run = runDetect({"scan", "--json", "--engine", "touche", "--engine", "TOON", first.path(), second.path()});
	ASSERT_EQ(0, run.status) << run.err;
	Json directories = Json::parse(run.out)["directories"];
	ASSERT_EQ(2u, directories.size());
	EXPECT_EQ(first.path(), directories[0]["path"]);
	EXPECT_EQ(second.path(), directories[1]["path"]);
}

TEST(TarvexDetectTest, EngineListsMayBeCommaSeparated) {
	const std::string samples = std::string(TARVEX_SOURCE_DIR) + "/samples/";
	const std::vector<std::string> paths{samples + "touche", samples + "toon", samples + "sky"};
	// Runs the given arguments on the three samples and returns the engine ids of the games in the
	// order reported. The arguments are taken by value, so the paths can be appended to them.
	// Failures are noted with EXPECT because ASSERT returns without a value and cannot be used in
	// a function that returns one.
	auto enginesFound = [&](std::vector<std::string> args) {
		args.insert(args.end(), paths.begin(), paths.end());
		Outcome run = runDetect(args);
		EXPECT_EQ(0, run.status) << run.err;
		std::vector<std::string> found;
		const Json document = Json::parse(run.out);
		for (const Json &directory : document["directories"])
			for (const Json &game : directory["games"])
				found.push_back(game["engineId"]);
		return found;
	};
	// The sky sample is scanned but must give nothing, which shows that the list restricts the
	// engines. The second call names toon first and still expects touche first: the order follows
	// the paths, not the options.
	const std::vector<std::string> expected{"touche", "toon"};
	EXPECT_EQ(expected, enginesFound({"scan", "--json", "--engine", "touche,TOON"}));
	EXPECT_EQ(expected, enginesFound({"scan", "--json", "--engine", "toon", "--engine", "touche"}));
	EXPECT_EQ(expected, enginesFound({"scan", "--json", "--engine=touche,toon"}));
}

TEST(TarvexDetectTest, RecursiveScanLeavesQuietDirectoriesOut) {
	TempDir games;
	games.file("a/notes.txt");
	games.file("b/c/notes.txt");
	// Modules that never warn, so that no directory has anything to say.
	Outcome run = runDetect({"scan", "--json", "--recursive", "--engine", "touche", "--engine", "access", games.path()});
	ASSERT_EQ(0, run.status) << run.err;
	// A recursive scan drops directories without games, warnings or errors, while a directory
	// named on the command line of a plain scan is listed even when it is quiet, as
	// ScanJsonDescribesEachDirectory shows.
	EXPECT_EQ(Json::parse(R"({"directories": [], "notices": []})"), Json::parse(run.out));
}

// Every sample's records say how they were found, in JSON and in text.
TEST(TarvexDetectTest, EverySampleSaysHowItsGamesWereFound) {
	// Keyed by the sample's directory name, with one entry for each game found in it, so {"own"}
	// also demands exactly one game. A new sample directory in which something is found needs a
	// row here.
	const std::map<std::string, std::vector<std::string>> expected = {
		{"agi-fanmade", {"own"}},       {"ags-unlisted", {"own"}},      {"director-projector", {"own"}},
		{"glulx-blorb", {"own"}},       {"gob-babayaga", {"own"}},      {"myst-masterpiece", {"file-names"}},
		{"queen-talkie", {"own"}},      {"scumm-maniac-c64", {"own"}},  {"scumm-maniac-demo", {"own"}},
		{"sky", {"own"}},               {"sword1-demo", {"own"}},       {"toon", {"file-names"}},
		{"touche", {"file-names"}},     {"zcode-unlisted", {"own"}},
	};
	const std::string samples = std::string(TARVEX_SOURCE_DIR) + "/samples";
	const Outcome run = runDetect({"scan", "--json", "--recursive", samples});
	ASSERT_EQ(0, run.status) << run.err;
	std::map<std::string, std::vector<std::string>> found;
	const Json document = Json::parse(run.out);
	for (const Json &directory : document["directories"]) {
		std::vector<std::string> kinds;
		for (const Json &game : directory["games"]) {
			kinds.push_back(game["match"]);
			// No rows file is given to this scan, so a path here would mean that a match was
			// credited to the wrong source.
			EXPECT_TRUE(game["rowsFile"].is_null()) << directory["path"];
		}
		// The packed copies in archives/ are found as their sample directories are.
		if (!directory["archive"].is_null()) {
			// For a directory inside an archive, the path within the archive is looked up in the
			// same table, so a packed copy must have the name of its sample. It is checked here
			// and then skipped, so that it does not enter `found` and hide a missing sample
			// directory.
			const auto known = expected.find(directory["pathInArchive"].get<std::string>());
			ASSERT_NE(expected.end(), known) << directory["path"];
			EXPECT_EQ(known->second, kinds) << directory["path"];
			continue;
		}
		// Only the last part of the path is the key, so sample directories need distinct names.
		found[std::filesystem::path(directory["path"].get<std::string>()).filename()] = kinds;
	}
	// Comparing the whole maps catches a sample that was not found as well as a directory that is
	// not in the table.
	EXPECT_EQ(expected, found);

	// The same two kinds in the text output: "file-names" is worded as "file names only" and "own"
	// as "engine's own detection".
	const Outcome text = runDetect({"scan", samples + "/touche", samples + "/sky"});
	EXPECT_TRUE(contains(text.out, "target touche  (file names only)\n")) << text.out;
	EXPECT_TRUE(contains(text.out, "  (engine's own detection)\n")) << text.out;
}

// A row of a rows file that names a copy the compiled rows do not know finds
// it as a rows-file match, with the file's path, through the workers too.
TEST(TarvexDetectTest, ACopyARowsFileNamesIsARowsFileMatchWithItsPath) {
	TempDir games;
	games.file("touche.dat", "a copy no compiled row knows\n");
	TempDir rows;
	// The first scan supplies the checksum and size that the row needs. Taking them from the
	// program's own guess keeps the row in step with the file's contents, so the text above can
	// change without a new checksum here.
	const Outcome before = runDetect({"scan", "--json", "--no-user-rows", "--engine", "touche", games.path()});
	ASSERT_EQ(0, before.status) << before.err;
	const Json guess = Json::parse(before.out)["directories"][0]["games"][0];
	EXPECT_EQ("file-names", guess["match"]);
	const Json file = guess["matchedFiles"]["touche.dat"];
	// nlohmann turns a braced list of pairs that start with a string into an object, and one more
	// pair of braces around it makes an array holding it. So "rows" and "files" are both arrays
	// with one object; dropping a brace level would change the shape of the file.
	const Json document{{"engine", "touche"},
	                    {"rows", {{{"gameId", "touche"},
	                               {"files", {{{"name", "touche.dat"}, {"md5", file["md5"]}, {"size", file["size"]}}}}}}}};
	// The rows file is kept out of the scanned directory, so the game's directory still holds just
	// touche.dat. The space in its name checks that the path is reported whole.
	const std::string rowsFile = rows.file("my copy.json", document.dump());

	for (const char *jobs : {"0", "2"}) {
		const Outcome after = runDetect({"scan", "--ndjson", "--no-user-rows", "-j", jobs, "--rows", rowsFile, "--engine",
		                                 "touche", games.path()});
		ASSERT_EQ(0, after.status) << after.err;
		// With --ndjson the output is one JSON value per line, and parse accepts a single value,
		// so the text is cut at the first line break. That first line is the record of the scanned
		// directory.
		const Json game = Json::parse(after.out.substr(0, after.out.find('\n')))["games"][0];
		EXPECT_EQ("rows-file", game["match"]) << "-j " << jobs;
		EXPECT_EQ(rowsFile, game["rowsFile"]) << "-j " << jobs;
	}
	const Outcome text = runDetect({"scan", "--no-user-rows", "--rows", rowsFile, "--engine", "touche", games.path()});
	EXPECT_TRUE(contains(text.out, "(rows file " + rowsFile + ")\n")) << text.out;
}

TEST(TarvexDetectTest, AFifoInAScannedDirectoryDoesNotHangTheScan) {
	// Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
	// does here. One of them is called touche.dat, a name a module looks for, and another lies in
	// a subdirectory, so that the recursive part of the scan meets one too.
	TempDir games;
	ASSERT_EQ(0, mkfifo((games.path() + "/pipe").c_str(), 0600));
	ASSERT_EQ(0, mkfifo((games.path() + "/touche.dat").c_str(), 0600));
	games.file("sub/other.dat");
	ASSERT_EQ(0, mkfifo((games.path() + "/sub/resource.map").c_str(), 0600));
	// The limit of 30 seconds turns a hang into a failed test instead of a test run that never
	// ends.
	Outcome run = runDetect({"scan", "--json", "--recursive", games.path()}, true, std::chrono::seconds(30));
	EXPECT_FALSE(run.timedOut);
	// The exact status does not matter here; the run has to end by itself and leave well-formed
	// JSON.
	EXPECT_NE(-1, run.status) << run.err;
	EXPECT_TRUE(Json::accept(run.out)) << run.out;
}

TEST(TarvexDetectTest, ExitStatusesAndMessages) {
	TempDir games;
	std::string plainFile = games.file("plain.txt");
	struct Case {
		std::vector<std::string> args;
		int status;
		std::string message; // part of standard error
		// The default catches a message with an empty part between two colons. A row that gives
		// its own text replaces that check with another one.
		std::string absent = ": : "; // never part of it
	};
	const std::string missingRows = games.path() + "/missing.json";
	// The message is matched in part, so a row names just the words that matter. A bad path gives
	// status 2 even when a good one follows it, as with plain.txt. Values such as "-1" start with
	// a dash, so their rows also demand that "unknown option" is absent: the value must reach the
	// option's own check and not be taken for an option.
	const std::vector<Case> cases = {
		{{"find", "scumm", "no-such-game"}, 1, "no-such-game"},
		{{"find", "--json", "scumm", "no-such-game"}, 1, "no-such-game"},
		{{"games", "no-such-engine"}, 64, "tarvex-detect engines"},
		{{"scan", "--engine", "no-such-engine", games.path()}, 64, "no-such-engine"},
		{{"scan", "--engine", "touche,no-such-engine", games.path()}, 64, "unknown engine 'no-such-engine'"},
		{{"scan", games.path() + "/missing"}, 2, "missing: No such file or directory"},
		{{"scan", plainFile, games.path()}, 2, "plain.txt: Not a directory"},
		{{"scan", "--config", "", games.path()}, 64, "--config: an empty path names no file"},
		{{"scan", "--plugin", "", games.path()}, 64, "--plugin: an empty path names no file"},
		{{"add", "--dry-run", "--config", games.path() + "/settings.ini", games.path() + "/missing"}, 2, "missing: No such file or directory"},
		{{"report", games.path() + "/missing"}, 2, "missing: No such file or directory"},
		{{"identify", games.path() + "/missing.dat"}, 2, "missing.dat"},
		{{"scna", games.path()}, 64, "unknown command 'scna'; did you mean 'scan'?"},
		{{"reprot", games.path()}, 64, "unknown command 'reprot'; did you mean 'report'?"},
		{{"scan", "--jsno", games.path()}, 64, "unknown option '--jsno'; did you mean '--json'?"},
		{{"scan", "-r", "--jsno", games.path()}, 64, "unknown option '--jsno'"},
		{{"scan", "--max-depth", "1", games.path()}, 64, "--recursive"},
		{{"scan", "-r", "--max-depth", "-1", games.path()}, 64, "--max-depth: N must be 0 or more", "unknown option"},
		{{"scan", "-r", "--max-depth", "deep", games.path()}, 64, "--max-depth: N must be a whole number"},
		{{"help", "bogus"}, 64, "unknown command 'bogus'"},
		{{"scan", "--config", games.path() + "/missing.ini", games.path()}, 5, "missing.ini"},
		{{"scan", "--config", "/dev/null", games.path()}, 5, "cannot load settings from '/dev/null': not a regular file",
		 "\"/dev/null\""},
		{{"scan", "--debugflags", "no-such-channel", games.path()}, 64, "no-such-channel"},
		{{"scan", "--json", "--ndjson", games.path()}, 64, "exclude each other"},
		{{"scan", "-j", "-1", games.path()}, 64, "--jobs: N must be a whole number from 0 to 1024", "unknown option"},
		{{"scan", "-j", "abc", games.path()}, 64, "--jobs: N must be a whole number from 0 to 1024"},
		{{"scan", "--timeout", "0", games.path()}, 64, "--timeout: SECONDS must be more than 0 seconds", "0.001"},
		{{"scan", "--timeout", "-2", games.path()}, 64, "more than 0 seconds", "unknown option"},
		{{"scan", "--color", "sometimes", games.path()}, 64, "--color: WHEN must be auto, always or never"},
		{{"games"}, 64, "Run 'tarvex-detect games --help'"},
		{{"find", "scumm"}, 64, "Run 'tarvex-detect find --help'"},
		{{"scan", "--rows", missingRows, games.path()}, 64, "cannot read '" + missingRows + "': No such file"},
		{{"--rows", games.path(), "engines"}, 64, "not a regular file"},
		{{}, 64, "--help"},
		{{"bogus"}, 64, "--help"},
	};
	for (const Case &c : cases) {
		Outcome run = runDetect(c.args);
		// The command line is put into the failure text, since the rows share one loop and the
		// line number alone would not tell them apart.
		std::string shown;
		for (const std::string &arg : c.args)
			shown += arg + " ";
		EXPECT_EQ(c.status, run.status) << shown << "\n" << run.err;
		EXPECT_TRUE(contains(run.err, c.message)) << shown << "\n" << run.err;
		EXPECT_FALSE(contains(run.err, c.absent)) << shown << "\n" << run.err;
	}
}

// Whether text output is coloured, on a terminal and off it, as --color
// and the environment say.
TEST(TarvexDetectTest, ColourFollowsTheOptionTheTerminalAndTheEnvironment) {
	// The test keeps the master end and gives the program the other end as its output, so the
	// program sees a real terminal. O_NOCTTY keeps it from becoming the test's controlling
	// terminal.
	int master = posix_openpt(O_RDWR | O_NOCTTY);
	// The other end can be opened only after grantpt and unlockpt, in this order. A system without
	// pseudo-terminals skips the test instead of failing it.
	if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || !ptsname(master))
		GTEST_SKIP() << "no pseudo-terminal here: " << std::strerror(errno);
	// ptsname may return a static buffer that a later call overwrites, so the name is copied.
	const std::string terminal = ptsname(master);
	const std::string sample = std::string(TARVEX_SOURCE_DIR) + "/samples/touche";
	struct Case {
		bool onTerminal;
		const char *noColor; // null: unset
		const char *term;
		std::vector<std::string> options;
		bool coloured;
	};
	// Without an option, colour needs a terminal, a TERM other than "dumb" and no text in
	// NO_COLOR; an empty NO_COLOR counts as unset. An explicit "always" wins over NO_COLOR, over
	// "dumb" and over output to a file, and "never" wins over a terminal. "auto" with TERM unset
	// is still coloured on a terminal.
	const std::vector<Case> cases = {
		{true, nullptr, "xterm", {}, true},
		{true, "", "xterm", {}, true},
		{true, "1", "xterm", {}, false},
		{true, nullptr, "dumb", {}, false},
		{true, nullptr, nullptr, {"--color=auto"}, true},
		{true, "1", "dumb", {"--color=always"}, true},
		{true, nullptr, "xterm", {"--color", "never"}, false},
		{false, nullptr, "xterm", {}, false},
		{false, nullptr, "xterm", {"--colour=always"}, true},
	};
	const char *savedNoColor = std::getenv("NO_COLOR");
	const char *savedTerm = std::getenv("TERM");
	// The values are copied because setenv and unsetenv in the loop may invalidate what getenv
	// returned. The optional keeps an unset variable apart from an empty one.
	const std::optional<std::string> keptNoColor = savedNoColor ? std::optional<std::string>(savedNoColor) : std::nullopt;
	const std::optional<std::string> keptTerm = savedTerm ? std::optional<std::string>(savedTerm) : std::nullopt;
	// Unsetting is not the same as setting to "", and the table has rows for both.
	auto setOrUnset = [](const char *name, const char *value) {
		if (value)
			setenv(name, value, 1);
		else
			unsetenv(name);
	};
	for (const Case &c : cases) {
		setOrUnset("NO_COLOR", c.noColor);
		setOrUnset("TERM", c.term);
		TempDir capture;
		DetectRunner::Launch launch;
		launch.args = {"scan", "-j", "0", "--engine", "touche", sample};
		launch.args.insert(launch.args.end(), c.options.begin(), c.options.end());
		// For the terminal cases the output path is the device of the pseudo-terminal, so it is
		// opened like a file; standard error goes to a file in both cases.
		const std::string outPath = c.onTerminal ? terminal : capture.path() + "/out";
		pid_t pid = DetectRunner::spawnDetect(launch, outPath, capture.path() + "/err");
		ASSERT_GT(pid, 0);
		int status = 0;
		waitpid(pid, &status, 0);
		std::string out;
		if (c.onTerminal) {
			// The program has ended by now, so all its output is waiting. Without O_NONBLOCK the
			// last read could wait for more; with it the loop stops as soon as read returns 0 or
			// an error.
			fcntl(master, F_SETFL, O_NONBLOCK);
			char buffer[4096];
			for (ssize_t got; (got = read(master, buffer, sizeof(buffer))) > 0;)
				out.append(buffer, static_cast<size_t>(got));
		} else {
			out = DetectRunner::slurp(outPath);
		}
		const std::string shown = std::string(c.onTerminal ? "terminal" : "file") + " NO_COLOR=" +
		                          (c.noColor ? c.noColor : "(unset)") + " TERM=" + (c.term ? c.term : "(unset)") +
		                          (c.options.empty() ? "" : " " + c.options[0]);
		EXPECT_EQ(0, WEXITSTATUS(status)) << shown << "\n" << DetectRunner::slurp(capture.path() + "/err");
		// The label must appear unbroken in coloured output too, so no colour sequence may fall
		// inside it. It also keeps an empty output from passing as uncoloured.
		EXPECT_TRUE(contains(out, "touche:touche")) << shown << "\n" << out;
		// ESC followed by "[" starts a terminal colour sequence; its presence is tested, not which
		// colours are used.
		EXPECT_EQ(c.coloured, contains(out, "\033[")) << shown << "\n" << out;
	}
	// The environment belongs to the whole test process, so later tests would otherwise run with
	// the last row's values.
	setOrUnset("NO_COLOR", keptNoColor ? keptNoColor->c_str() : nullptr);
	setOrUnset("TERM", keptTerm ? keptTerm->c_str() : nullptr);
	close(master);
}

TEST(TarvexDetectTest, FindPrintsNullForAnUnknownGame) {
	Outcome run = runDetect({"find", "--json", "scumm", "no-such-game"});
	EXPECT_EQ(1, run.status);
	// The output stays valid JSON when nothing is found: a caller can parse it and need not look
	// at the status first.
	EXPECT_TRUE(Json::parse(run.out).is_null()) << run.out;
}

TEST(TarvexDetectTest, EngineIdsIgnoreCase) {
	Outcome upper = runDetect({"channels", "--json", "SCUMM"});
	Outcome lower = runDetect({"channels", "--json", "scumm"});
	ASSERT_EQ(0, upper.status) << upper.err;
	// The whole outputs are compared, so the spelling the user typed must not show up in the
	// result.
	EXPECT_EQ(lower.out, upper.out);
}

using StatusTable = std::map<int, std::string>;

std::string trimmedText(const std::string &text) {
	// Strips spaces but not tabs. For "  ok " begin is 2 and end is 3, which gives two characters,
	// "ok"; a text of nothing but spaces has no begin and gives an empty string.
	size_t begin = text.find_first_not_of(' ');
	size_t end = text.find_last_not_of(' ');
	return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// The "Exit status:" rows of a help text, each row's wrapped lines joined.
StatusTable helpStatuses(const std::string &help) {
	StatusTable table;
	// When the heading is missing, find returns npos and min turns it into the text's size, so
	// substr gives an empty text and the table stays empty instead of substr throwing.
	std::istringstream lines(help.substr(std::min(help.size(), help.find("\nExit status:\n"))));
	std::string line;
	// The text starts with the line break that was part of the search, so the first getline reads
	// an empty line and the second the heading. The rows follow, up to the next empty line.
	std::getline(lines, line);
	std::getline(lines, line);
	int status = -1;
	while (std::getline(lines, line) && !line.empty()) {
		std::istringstream words(line);
		// Six leading spaces mark a wrapped line. It is tested first, so that a wrapped line
		// starting with a number is not read as a new row and `status` keeps the row it belongs
		// to. For "  64  bad usage" the number starts at 2 and is 2 long, so the meaning is what
		// follows position 4, trimmed.
		if (line.rfind("      ", 0) != 0 && words >> status)
			table[status] = trimmedText(line.substr(line.find_first_not_of(' ') + std::to_string(status).size()));
		else if (status >= 0)
			table[status] += " " + trimmedText(line);
	}
	return table;
}

// The rows of README's "Exit status" table, without the Markdown quotes.
StatusTable readmeStatuses(const std::string &readme) {
	StatusTable table;
	std::istringstream lines(readme.substr(std::min(readme.size(), readme.find("### Exit status"))));
	for (std::string line; std::getline(lines, line) && line.rfind("### JSON", 0) != 0;) {
		// A row has a digit after "| ", which leaves out the table's header, the dashed line under
		// it and the prose around it.
		if (line.size() < 3 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2])))
			continue;
		// In "| 64 | bad usage |" the second bar is at 5, so the number is read from " 64 " and
		// the meaning lies between that bar and the last one. Using the last bar keeps a bar
		// inside the meaning.
		size_t bar = line.find('|', 1);
		std::string meaning = trimmedText(line.substr(bar + 1, line.rfind('|') - bar - 1));
		// The help text has no Markdown quotes, so they are removed before the two tables are
		// compared.
		meaning.erase(std::remove(meaning.begin(), meaning.end(), '`'), meaning.end());
		table[std::stoi(line.substr(1, bar - 1))] = meaning;
	}
	return table;
}

std::string roffText(std::string text) {
	// The manual page writes a hyphen as a backslash and a dash. Each pass makes the text one
	// character shorter, so the loop ends.
	for (size_t at; (at = text.find("\\-")) != std::string::npos;)
		text.replace(at, 2, "-");
	return text;
}

// The manual page's EXIT STATUS section: ".TP", ".B N", the meaning's lines.
StatusTable manualStatuses(const std::string &page) {
	StatusTable table;
	size_t begin = page.find(".SH EXIT STATUS");
	// The search for the next section starts one past this heading, or it would find the heading
	// itself. If this is the last section, the length is larger than what is left and substr stops
	// at the end of the page.
	std::istringstream lines(page.substr(begin, page.find(".SH", begin + 1) - begin));
	int status = -1;
	for (std::string line; std::getline(lines, line);) {
		// A ".B" line with a number opens a row, and other requests such as ".TP" close it by
		// setting status to -1. Text before the first row or after a closed one is therefore
		// ignored, while ".B 1" followed by the lines "No such" and "game" gives "No such game"
		// for 1.
		if (line.rfind(".B ", 0) == 0 && std::isdigit(static_cast<unsigned char>(line[3])))
			table[status = std::stoi(line.substr(3))] = std::string();
		else if (line[0] == '.')
			status = -1;
		else if (status >= 0)
			table[status] += (table[status].empty() ? "" : " ") + roffText(line);
	}
	return table;
}

// The numbers of the "Exit status ..." sentence of a command's entry in the
// manual page, leaving out what the parentheses say about them.
std::set<int> manualCommandStatuses(const std::string &page, const std::string &command) {
	size_t entry = std::string::npos;
	// The command may stand alone or be followed by arguments, in bold or in mixed fonts. The line
	// break or space after the name keeps it from matching a longer one. The earliest heading
	// wins, as npos is the largest value and loses to a real position.
	for (const std::string &heading : {".TP\n.B " + command + "\n", ".TP\n.B " + command + " ", ".TP\n.BI " + command + " "})
		entry = std::min(entry, page.find(heading));
	size_t sentence = page.find("Exit status ", entry);
	// A sentence that starts after the next entry belongs to another command, so the result is
	// then empty instead of that command's numbers.
	if (entry == std::string::npos || sentence > page.find("\n.TP\n", entry + 1))
		return {};
	std::set<int> statuses;
	int depth = 0;
	std::string number;
	// 12 is the length of "Exit status ". For "Exit status 0, 2 (1 of 3 paths) or 64." at the end
	// of a line the result is 0, 2 and 64: digits are collected outside parentheses, and the next
	// other character completes the number.
	for (size_t i = sentence + 12; i < page.size(); ++i) {
		const char c = page[i];
		if (depth == 0 && std::isdigit(static_cast<unsigned char>(c))) {
			number += c;
			continue;
		}
		if (!number.empty())
			statuses.insert(std::stoi(number));
		number.clear();
		depth += c == '(' ? 1 : c == ')' ? -1 : 0;
		// Only a full stop at the end of a line ends the sentence, and this is tested after the
		// number before it has been stored.
		if (depth == 0 && c == '.' && (i + 1 == page.size() || page[i + 1] == '\n'))
			break;
	}
	return statuses;
}

std::set<int> keysOf(const StatusTable &table) {
	std::set<int> keys;
	for (const auto &row : table)
		keys.insert(row.first);
	return keys;
}

// One table of statuses: the program's help, README and the manual page
// give the same rows, and each command's help and manual entry the rows it
// can end with.
TEST(TarvexDetectTest, TheExitStatusTableIsTheSameInHelpReadmeAndManualPage) {
	const StatusTable program = helpStatuses(runDetect({"--help"}).out);
	// The fixed set comes first because the readers return an empty table when they find no
	// heading, and empty tables would compare as equal. A new status has to be added here and in
	// all three texts.
	EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4, 5, 6, 64}), keysOf(program));
	EXPECT_EQ(program, readmeStatuses(DetectRunner::slurp(std::string(TARVEX_SOURCE_DIR) + "/README.md")));
	const std::string page = DetectRunner::slurp(std::string(TARVEX_SOURCE_DIR) + "/docs/tarvex-detect.1");
	EXPECT_EQ(program, manualStatuses(page));

	const std::set<int> withPlugin{0, 3, 4, 5, 6, 64};
	const std::set<int> withPaths{0, 2, 3, 4, 5, 6, 64};
	const std::set<int> withNothing{0, 4, 64};
	// Status 1 belongs to "find" alone and 2 to the commands that take paths. A command's set must
	// match both its own help and its entry in the manual page.
	const std::map<std::string, std::set<int>> commands = {
		{"engines", withPlugin}, {"games", withPlugin},    {"find", {0, 1, 3, 4, 5, 6, 64}},
		{"channels", withPlugin}, {"options", withPlugin}, {"panel", withPlugin},
		{"scan", withPaths},      {"report", withPaths},   {"add", withPaths},
		{"identify", withPaths},  {"codes", withNothing},  {"help", withNothing},
		{"cache", withNothing},
	};
	for (const auto &[command, statuses] : commands) {
		const StatusTable own = helpStatuses(runDetect({command, "--help"}).out);
		EXPECT_EQ(statuses, keysOf(own)) << command;
		for (const auto &[status, meaning] : own)
			EXPECT_EQ(program.at(status), meaning) << command << " " << status;
		EXPECT_EQ(statuses, manualCommandStatuses(page, command)) << command;
	}
}

TEST(TarvexDetectTest, HelpOfEveryCommandNamesItsExitStatuses) {
	for (const char *command : {"engines", "games", "find", "channels", "options", "scan"}) {
		Outcome run = runDetect({command, "--help"});
		EXPECT_EQ(0, run.status) << command;
		EXPECT_TRUE(contains(run.out, "Exit status")) << command << "\n" << run.out;
		EXPECT_TRUE(contains(run.out, "--json")) << command;
	}
	Outcome engines = runDetect({"engines", "--help"});
	// The text is searched for as it stands, so this phrase must stay on one line of the help.
	EXPECT_TRUE(contains(engines.out, "# (position), TAG, ENGINE (engine id), TYPE")) << engines.out;
	Outcome scan = runDetect({"scan", "--help"});
	EXPECT_TRUE(contains(scan.out, "hasUnknownFiles"));
	for (const char *option : {"--recursive", "--jobs", "--timeout", "--ndjson", "detection crashed (signal N)"})
		EXPECT_TRUE(contains(scan.out, option)) << option;
}

TEST(TarvexDetectTest, RefusesAFileThatIsNoPlugin) {
	TempDir dir;
	std::string text = dir.file("not-a-plugin.so", "just text\n");
	struct Case {
		std::string plugin;
		std::string message;
	};
	// Four ways to fail: a file that is no shared library, a path that does not exist, a
	// directory, and a library that loads but lacks the plugin's entry point. All end with status
	// 6, and the message tells them apart.
	const std::vector<Case> cases = {
		{text, "'" + text + "' cannot be loaded"},
		{dir.path() + "/missing.so", "cannot be loaded"},
		{dir.path(), "not a regular file"},
		{libraryBesideTheProgram(), "is not a detection plugin: it does not export PLUGIN_getVersion"},
	};
	for (const Case &c : cases) {
		Outcome run = runDetect({"--plugin", c.plugin, "engines"}, false);
		EXPECT_EQ(6, run.status) << c.plugin;
		EXPECT_TRUE(contains(run.err, c.message)) << c.plugin << "\n" << run.err;
		// The plugin is refused before anything is listed, so standard output must stay empty.
		EXPECT_TRUE(run.out.empty()) << run.out;
	}
}

TEST(TarvexDetectTest, AnUnknownTargetIsWarnedAboutButTheCommandRuns) {
	TempDir dir;
	// The [mygame] section is what makes "mygame" a target. The known name is run first and must
	// give no warning, so the warning in the second run comes from the name alone.
	std::string settings = dir.file("settings.ini", "[tarvex]\nlanguage=en\n\n[mygame]\ngameid=touche\n");
	Outcome known = runDetect({"--config", settings, "--target", "mygame", "options", "touche"});
	EXPECT_EQ(0, known.status) << known.err;
	EXPECT_FALSE(contains(known.err, "warning")) << known.err;
	Outcome unknown = runDetect({"--config", settings, "--target", "other", "options", "touche"});
	EXPECT_EQ(0, unknown.status) << unknown.err;
	EXPECT_TRUE(contains(unknown.err, "'other' is not a target")) << unknown.err;
}

TEST(TarvexDetectTest, CommonOptionsMayFollowTheCommand) {
	TempDir dir;
	// The options stand after both the command and its path. Debug output is switched on as well,
	// and standard output must still be a single JSON value.
	Outcome run = runDetect({"scan", dir.path(), "--json", "-d", "0", "--debugflags", "detection"});
	EXPECT_EQ(0, run.status) << run.err;
	EXPECT_TRUE(Json::accept(run.out));
}

} // namespace
