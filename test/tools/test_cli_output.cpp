// What the command-line host prints for people and for scripts: the readable
// scan, escaped names, exact name bytes in JSON, identify, codes, help, and
// write errors.
#include "tools/detect_runner.h"
#include "tools/tarvex-detect/identify.h"
#include "tools/tarvex-detect/output.h"

#include "common/language.h"
#include "common/platform.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using TarvexDetect::DirectoryReport;
using TarvexDetect::Json;
using TarvexDetect::ScanReport;
using DetectRunner::Outcome;
using DetectRunner::TempDir;
using DetectRunner::runDetect;

bool contains(const std::string &text, const std::string &part) {
	return text.find(part) != std::string::npos;
}

DetectedGame unknownVariant() {
	DetectedGame game("touche", "touche", "Touche: The Adventures of the Fifth Musketeer", Common::kLangEnglish,
	                  Common::kPlatformDOS, "CD");
	game.preferredTarget = "touche-cd";
	game.hasUnknownFiles = true;
	FileProperties props;
	props.size = 12;
	props.md5 = "0123456789abcdef0123456789abcdef";
	game.matchedFiles["touche.dat"] = props;
	return game;
}

ScanReport fixedReport() {
	ScanReport report;
	DirectoryReport games;
	games.path = "/games/touche";
	games.games.push_back(unknownVariant());
	games.games.push_back(DetectedGame("sky", "sky", "Beneath a Steel Sky", Common::kLangGerman, Common::kPlatformAmiga));
	games.warnings = {"first line\nsecond line"};
	games.errors.push_back({"broken", "Invalid sector 7"});
	report.directories.push_back(games);
	report.directories.push_back(TarvexDetect::unreadableDirectory("/games/locked", "Permission denied"));
	report.directoriesExamined = 3;
	report.gamesFound = 2;
	report.unreadablePaths.push_back("/games/locked");
	return report;
}

TEST(CliOutput, TheReadableScanOfAFixedReport) {
	std::ostringstream out;
	TarvexDetect::printScanReport(out, fixedReport(), {"Engine plugin for SCI not present."});
	EXPECT_EQ("/games/touche\n"
	          "  touche:touche  Touche: The Adventures of the Fifth Musketeer  CD  English  DOS    target touche-cd\n"
	          "    unknown variant: these are the values to report ('tarvex-detect report /games/touche' prints them as a row)\n"
	          "      touche.dat  12 bytes  md5 0123456789abcdef0123456789abcdef\n"
	          "  sky:sky        Beneath a Steel Sky                                German   Amiga\n"
	          "  warning: first line\n"
	          "    second line\n"
	          "  error in broken: Invalid sector 7\n"
	          "\n"
	          "/games/locked\n"
	          "  error: /games/locked: Permission denied\n"
	          "\n"
	          "3 directories examined, 2 games found, 2 errors\n"
	          "notice: Engine plugin for SCI not present.\n",
	          out.str());
}

TEST(CliOutput, ColourOnlyWhenAsked) {
	std::ostringstream plain;
	TarvexDetect::printScanReport(plain, fixedReport());
	EXPECT_FALSE(contains(plain.str(), "\033["));
	std::ostringstream coloured;
	TarvexDetect::TextStyle style;
	style.colour = true;
	TarvexDetect::printScanReport(coloured, fixedReport(), {}, style);
	EXPECT_TRUE(contains(coloured.str(), "\033[32mtouche:touche\033[0m  Touche"));
}

TEST(CliOutput, NamesCannotForgeALine) {
	struct Case {
		std::string name;
		std::string shown;
	};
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
	directory.path = "/games/a\nb";
	report.directories.push_back(directory);
	std::ostringstream out;
	TarvexDetect::printScanReport(out, report);
	EXPECT_TRUE(contains(out.str(), "/games/a\\nb\n  no game found\n")) << out.str();
}

TEST(CliOutput, JsonKeepsTheExactBytesOfNamesThatAreNotUtf8) {
	DirectoryReport first;
	first.path = "/games/\xff";
	DirectoryReport second;
	second.path = "/games/\xfe";
	DetectedGame game = unknownVariant();
	game.matchedFiles["caf\xe9.dat"] = FileProperties();
	second.games.push_back(game);
	Json a = Json::parse(TarvexDetect::dumpJson(TarvexDetect::directoryToJson(first)));
	Json b = Json::parse(TarvexDetect::dumpJson(TarvexDetect::directoryToJson(second)));
	EXPECT_EQ(a["path"], b["path"]) << "both hold U+FFFD";
	EXPECT_EQ("2f67616d65732fff", a["pathHex"]);
	EXPECT_EQ("2f67616d65732ffe", b["pathHex"]);
	const Json &files = b["games"][0]["matchedFiles"];
	EXPECT_EQ("636166e92e646174", files["caf\xef\xbf\xbd.dat"]["nameHex"]);
	EXPECT_FALSE(files["touche.dat"].contains("nameHex"));
	EXPECT_FALSE(TarvexDetect::directoryToJson(fixedReport().directories[0]).contains("pathHex"));
}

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
	EXPECT_EQ(touche + ": touche:touche Touche: The Adventures of the Fifth Musketeer [English, DOS]\n" + notes + ": no game\n",
	          run.out);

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
	TempDir copy;
	const std::string image = copy.file("maniac1.d64", DetectRunner::slurp(sample + "maniac1.d64"));
	copy.file("maniac2.d64", DetectRunner::slurp(sample + "maniac2.d64"));
	const std::string notes = copy.file("notes.txt", "not a game\n");
	Outcome run = runDetect({"identify", image, notes});
	ASSERT_EQ(0, run.status) << run.err;
	EXPECT_EQ(image + ": scumm:maniac Maniac Mansion (C64) [Unknown, Commodore 64]\n" + notes + ": no game\n", run.out);
}

TEST(CliCodes, ListsTheVocabulariesWithTheirNumbers) {
	Outcome run = runDetect({"codes", "--json"});
	ASSERT_EQ(0, run.status) << run.err;
	Json codes = Json::parse(run.out);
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
	if (access("/dev/full", W_OK) != 0)
		GTEST_SKIP() << "no /dev/full here";
	for (const char *format : {"--json", "--ndjson"}) {
		TempDir capture;
		DetectRunner::Launch launch;
		launch.args = {"scan", format, std::string(TARVEX_SOURCE_DIR) + "/samples/touche"};
		pid_t pid = DetectRunner::spawnDetect(launch, "/dev/full", capture.path() + "/err");
		ASSERT_GT(pid, 0);
		int status = 0;
		waitpid(pid, &status, 0);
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
		for (const char *jobs : {"0", "2"}) {
			std::vector<std::string> args{"scan", "--json", "-r", "-j", jobs, "--engine", "touche"};
			args.insert(args.end(), c.limits.begin(), c.limits.end());
			args.push_back(games.path());
			Outcome run = runDetect(args);
			ASSERT_EQ(0, run.status) << run.err;
			std::vector<std::string> found;
			Json document = Json::parse(run.out);
			for (const Json &directory : document["directories"])
				found.push_back(directory["path"].get<std::string>().substr(games.path().size()));
			EXPECT_EQ(c.found, found) << jobs << " " << (c.limits.empty() ? "" : c.limits[0]) << "\n" << run.out;
		}
	}
}

} // namespace
