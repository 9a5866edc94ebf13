// Teaching the program a copy, as a user does it: report the copy's row,
// save it, scan again; and the rows files that are refused on the way.
#include "tools/detect_runner.h"

#include "engines/advancedDetector.h"
#include "engines/user-rows.h"
#include "scan/all_modules.h"
#include "scan/modules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <sys/stat.h>

namespace {

using DetectRunner::Launch;
using DetectRunner::Outcome;
using DetectRunner::TempDir;
using Json = nlohmann::ordered_json;

bool contains(const std::string &text, const std::string &part) {
	return text.find(part) != std::string::npos;
}

// Runs the program with its data directory in the test's tree.
struct Teacher {
	TempDir data;

	std::string rowsDirectory() const { return data.path() + "/tarvex/rows"; }
	// The system's data directories, when the test gives them.
	std::string dataDirs;

	Outcome run(std::vector<std::string> args) const {
		Launch launch;
		launch.args = std::move(args);
		launch.environment = {"XDG_DATA_HOME=" + data.path()};
		if (!dataDirs.empty())
			launch.environment.push_back("XDG_DATA_DIRS=" + dataDirs);
		return DetectRunner::runDetect(launch, std::chrono::seconds(120));
	}
	// The records of a scan's directories, in walk order.
	Json scanGames(std::vector<std::string> args) const {
		args.insert(args.begin(), {"scan", "--json"});
		const Outcome outcome = run(args);
		EXPECT_EQ(outcome.status, 0) << outcome.err;
		const Json document = Json::parse(outcome.out);
		Json games = Json::array();
		for (const Json &directory : document["directories"]) {
			for (Json game : directory["games"]) {
				game["path"] = directory["path"];
				games.push_back(game);
			}
		}
		return games;
	}
};

// A record matched by a row of a rows file with all its digests, naming
// that file when the test knows its path.
void expectFromRowsFile(const Json &game, const std::string &rowsFile) {
	EXPECT_FALSE(game["hasUnknownFiles"].get<bool>()) << game.dump();
	EXPECT_EQ(game["match"], "rows-file") << game.dump();
	if (!rowsFile.empty()) {
		EXPECT_EQ(game["rowsFile"], rowsFile) << game.dump();
	}
}

// A freeware release of a game that no compiled row knows: DRASCULA has no
// rows at all, so only the user's row can name the copy.
struct FreewareRelease {
	TempDir games;
	FreewareRelease(const std::string &second = "our second packet\n") {
		games.file("packet.001", "our first packet\n");
		games.file("packet.002", second);
		games.file("readme.txt", "not an identifying file\n");
	}
};

const std::vector<std::string> kTeach = {"report", "--engine", "drascula", "--game", "drascula", "--language", "en",
                                         "--file", "packet.001", "--file", "packet.002"};

std::vector<std::string> withPath(std::vector<std::string> args, const std::string &path) {
	args.push_back(path);
	return args;
}

TEST(CliTeach, ACopyNoRowNamesIsReportedSavedAndThenKnownFromTheRowsFile) {
	Teacher teacher;
	FreewareRelease release;
	EXPECT_TRUE(teacher.scanGames({"--engine", "drascula", release.games.path()}).empty());

	const Outcome printed = teacher.run(withPath(kTeach, release.games.path()));
	ASSERT_EQ(printed.status, 0) << printed.err;
	const Json rowsFile = Json::parse(printed.out);
	EXPECT_EQ(rowsFile["engine"], "drascula");
	ASSERT_EQ(rowsFile["rows"].size(), 1u);
	const Json &row = rowsFile["rows"][0];
	EXPECT_EQ(row["gameId"], "drascula");
	EXPECT_EQ(row["language"], "en");
	ASSERT_EQ(row["files"].size(), 2u);
	EXPECT_EQ(row["files"][0]["name"], "packet.001");
	EXPECT_EQ(row["files"][0]["size"], 17);
	EXPECT_EQ(row["files"][0]["md5"].get<std::string>().size(), 32u);
	EXPECT_FALSE(row.contains("engineWords"));
	EXPECT_FALSE(std::filesystem::exists(teacher.rowsDirectory())) << "printing saves nothing";

	std::vector<std::string> save = kTeach;
	save.insert(save.begin() + 1, "--save");
	const Outcome saved = teacher.run(withPath(save, release.games.path()));
	ASSERT_EQ(saved.status, 0) << saved.err;
	EXPECT_EQ(saved.out, printed.out);
	std::vector<std::filesystem::path> files;
	for (const auto &entry : std::filesystem::directory_iterator(teacher.rowsDirectory()))
		files.push_back(entry.path());
	ASSERT_EQ(files.size(), 1u);
	EXPECT_TRUE(contains(saved.err, "'" + files[0].string() + "'")) << saved.err;
	EXPECT_EQ(files[0].filename().string().rfind("report-", 0), 0u) << files[0];
	EXPECT_EQ(DetectRunner::slurp(files[0].string()), printed.out);
	struct stat st;
	ASSERT_EQ(::stat(teacher.rowsDirectory().c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0700u);

	const Json known = teacher.scanGames({"--engine", "drascula", release.games.path()});
	ASSERT_EQ(known.size(), 1u);
	EXPECT_EQ(known[0]["gameId"], "drascula");
	EXPECT_EQ(known[0]["languageCode"], "en");
	expectFromRowsFile(known[0], files[0].string());
	EXPECT_EQ(Json::parse(teacher.run({"report", release.games.path()}).out), Json::array());

	// The same release with one file changed is the row's unknown variant.
	FreewareRelease changed("a packet of another release\n");
	const Json variant = teacher.scanGames({"--engine", "drascula", changed.games.path()});
	ASSERT_EQ(variant.size(), 1u);
	EXPECT_TRUE(variant[0]["hasUnknownFiles"].get<bool>());
	EXPECT_EQ(variant[0]["match"], "unknown-variant");

	// explain names the changed file with the row's digest and the copy's.
	const Outcome why = teacher.run({"explain", "--json", "--engine", "drascula", changed.games.path()});
	ASSERT_EQ(why.status, 0) << why.err;
	const Json engine = Json::parse(why.out)["engines"][0];
	EXPECT_EQ(engine["rule"], "partial-match");
	ASSERT_FALSE(engine["nearestRows"].empty()) << why.out;
	const Json &nearest = engine["nearestRows"][0];
	EXPECT_EQ(nearest["rowsFile"], files[0].string());
	std::map<std::string, Json> verdicts;
	for (const Json &file : nearest["files"])
		verdicts[file["name"].get<std::string>()] = file;
	EXPECT_EQ(verdicts["packet.001"]["state"], "same");
	EXPECT_EQ(verdicts["packet.002"]["state"], "digest-differs");
	EXPECT_EQ(verdicts["packet.002"]["rowMd5"], row["files"][1]["md5"]);
	EXPECT_EQ(verdicts["packet.002"]["md5"], variant[0]["matchedFiles"]["packet.002"]["md5"]);

	// A second save never replaces the first.
	ASSERT_EQ(teacher.run(withPath(save, release.games.path())).status, 0);
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator(teacher.rowsDirectory()), {}), 2);
}

TEST(CliTeach, RowsADistributionShipsAreReadUnlessNoRowsDirectoryIsToBe) {
	Teacher teacher;
	FreewareRelease release;
	const Outcome printed = teacher.run(withPath(kTeach, release.games.path()));
	ASSERT_EQ(printed.status, 0) << printed.err;
	TempDir system;
	const std::string shipped = system.file("share/tarvex/rows/drascula.json", printed.out);
	teacher.dataDirs = system.path() + "/none:relative:" + system.path() + "/share";

	const Json known = teacher.scanGames({"--engine", "drascula", release.games.path()});
	ASSERT_EQ(known.size(), 1u);
	expectFromRowsFile(known[0], shipped);
	EXPECT_TRUE(teacher.scanGames({"--no-user-rows", "--engine", "drascula", release.games.path()}).empty());
}

// Without --file the files are those the engine's rows or fallbacks name.
TEST(CliTeach, TheFilesOfARowAreTheOnesTheEngineNamesUnlessGiven) {
	Teacher teacher;
	// CGE2's rows name vol.cat and vol.dat; the copy here is none of them.
	TempDir games;
	games.file("vol.cat", "our catalogue\n");
	games.file("vol.dat", "our data\n");
	games.file("notes.txt", "mine\n");
	const Outcome named = teacher.run({"report", "--engine", "cge2", "--game", "sfinx", games.path()});
	ASSERT_EQ(named.status, 0) << named.err;
	const Json files = Json::parse(named.out)["rows"][0]["files"];
	ASSERT_EQ(files.size(), 2u) << files.dump();
	EXPECT_EQ(files[0]["name"], "vol.cat");
	EXPECT_EQ(files[1]["name"], "vol.dat");

	FreewareRelease release;
	struct Case {
		std::vector<std::string> args;
		std::string problem;
	};
	const std::vector<Case> cases = {
		{{"report", "--engine", "drascula", "--game", "drascula"}, "name the files that identify this copy with --file"},
		{{"report", "--engine", "drascula", "--game", "nosuchgame", "--file", "packet.001"},
		 "engine 'drascula' lists no game 'nosuchgame'"},
		{{"report", "--engine", "drascula", "--game", "drascula", "--file", "packet.003"}, "'packet.003' in '"},
		{{"report", "--engine", "drascula", "--game", "drascula", "--file", "packet.001", "--language", "xx"},
		 "unknown language code \"xx\""},
		{{"report", "--game", "drascula"}, "--game needs exactly one --engine"},
		{{"report", "--engine", "drascula,cge2", "--game", "drascula"}, "--game needs exactly one --engine"},
		{{"report", "--engine", "drascula", "--file", "packet.001"}, "describe the copy that --game names"},
		{{"report", "--engine", "scumm", "--game", "monkey"}, "detects games with a matcher of its own"},
	};
	for (const Case &c : cases) {
		const Outcome refused = teacher.run(withPath(c.args, release.games.path()));
		EXPECT_EQ(refused.status, 64) << c.problem << "\n" << refused.err;
		EXPECT_TRUE(contains(refused.err, c.problem)) << c.problem << "\n" << refused.err;
		EXPECT_EQ(refused.out, "") << c.problem;
	}
}

TEST(CliTeach, ASaveThatCannotBeWrittenSaysWhyAndEndsWithFour) {
	Teacher teacher;
	FreewareRelease release;
	// The data directory's "tarvex" is a file, so no rows directory can be made.
	teacher.data.file("tarvex", "in the way\n");
	std::vector<std::string> save = kTeach;
	save.insert(save.begin() + 1, "--save");
	const Outcome failed = teacher.run(withPath(save, release.games.path()));
	EXPECT_EQ(failed.status, 4) << failed.err;
	EXPECT_TRUE(contains(failed.err, "the rows were not saved")) << failed.err;
	EXPECT_FALSE(Json::parse(failed.out)["rows"].empty()) << "the rows are still printed";

	// Nothing to save writes nothing, and is no failure.
	TempDir empty;
	const Outcome nothing = teacher.run({"report", "--save", empty.path()});
	EXPECT_EQ(nothing.status, 0) << nothing.err;
	EXPECT_EQ(Json::parse(nothing.out), Json::array());
}

// The first row some of whose files have a digest, so that other content
// makes the copy an unknown variant; null when there is none.
const ADGameDescription *rowToVary(const AdvancedMetaEngineDetection &matcher) {
	for (const ADGameDescription *row = matcher.firstRow(); row; row = matcher.nextRow(row)) {
		bool digested = false;
		bool plainNames = rowFileCount(*row) > 0;
		for (int i = 0, count = rowFileCount(*row); i < count; ++i) {
			digested = digested || row->files[i].md5;
			// Names in their "xn--" form stand for other names on disk.
			plainNames = plainNames && !contains(row->files[i].fileName, "xn--");
		}
		if (digested && plainNames)
			return row;
	}
	return nullptr;
}

// For every table-driven engine that takes rows: a copy made from one of
// its rows, with content of our own, is an unknown variant that the rows
// file report prints turns into a known copy.
TEST(CliTeach, EveryUnknownVariantOfACollectionIsKnownThroughTheReportedRowsFile) {
	AllModules all;
	TempDir collection;
	std::set<std::string> engines;
	std::set<std::string> withWords; // engines whose rows carry engine words
	for (const MetaEngineDetection *module : all.modules) {
		const auto *matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(module);
		if (!matcher || !userRowsRefusal(*module).empty())
			continue;
		const ADGameDescription *row = rowToVary(*matcher);
		if (!row)
			continue;
		const std::string engine = matcher->getEngineId();
		for (int i = 0, count = rowFileCount(*row); i < count; ++i)
			collection.file(engine + "/" + row->files[i].fileName, "our own " + engine + " file " + std::to_string(i) + "\n");
		engines.insert(engine);
		if (engineFieldCount(matcher->getEngineFields()) > 0)
			withWords.insert(engine);
	}
	ASSERT_FALSE(engines.empty());

	Teacher teacher;
	// Each engine's copy is an unknown variant to that engine.
	std::set<std::string> varied;
	for (const Json &game : teacher.scanGames({"--recursive", collection.path()})) {
		const std::string engine = game["engineId"];
		if (game["path"] == collection.path() + "/" + engine && game["hasUnknownFiles"].get<bool>())
			varied.insert(engine);
	}

	const Outcome report = teacher.run({"report", "--recursive", collection.path()});
	ASSERT_EQ(report.status, 0) << report.err;
	const std::string rowsFile = teacher.data.file("collection.json", report.out);

	const Json known = teacher.scanGames({"--recursive", "--rows", rowsFile, collection.path()});
	const Outcome refusals = teacher.run({"engines", "--rows", rowsFile});
	EXPECT_FALSE(contains(refusals.err, "refused")) << refusals.err;
	for (const std::string &engine : varied) {
		bool found = false;
		for (const Json &game : known) {
			if (game["engineId"] != engine || game["path"] != collection.path() + "/" + engine)
				continue;
			found = true;
			expectFromRowsFile(game, "");
		}
		EXPECT_TRUE(found) << engine;
	}
	EXPECT_TRUE(std::any_of(varied.begin(), varied.end(), [&](const std::string &engine) { return withWords.count(engine); }))
	    << "no engine with words of its own was taught";
}

// Copies that cannot have a row in the rows file say why on standard
// error, with what the user can still do.
TEST(CliTeach, CopiesWithoutAUsableRowAreExplainedOnStandardErrorOnly) {
	Teacher teacher;
	const std::string samples = std::string(TARVEX_SOURCE_DIR) + "/samples/";
	struct Case {
		std::string directory;
		std::vector<std::string> said;
	};
	const Case cases[] = {
		// No compiled row of the game holds the words a GOB row needs.
		{"gob-babayaga",
		 {"gob rows need engineWords [gobGameType, gobFeatures, demoNumber]: no compiled row of 'babayaga' gives them; "
		  "add them to the row by hand",
		  "\"gameId\": \"babayaga\""}},
		{"zcode-unlisted", {"engine 'glk' detects games with a matcher of its own and reads no rows", "  md5 "}},
	};
	for (const Case &c : cases) {
		const Outcome report = teacher.run({"report", samples + c.directory});
		EXPECT_EQ(report.status, 0) << report.err;
		EXPECT_EQ(Json::parse(report.out), Json::array()) << c.directory;
		for (const std::string &said : c.said)
			EXPECT_TRUE(contains(report.err, said)) << c.directory << "\n" << report.err;
	}
}

// Faults the registry finds in a row that reads well, each with the file,
// the row and the reason.
TEST(CliTeach, ARowsFileTheRegistryRefusesIsNamedWithTheRowAndTheReason) {
	Teacher teacher;
	const std::string file = R"({"name": "packet.001", "md5": "0123456789abcdef0123456789abcdef", "size": 17})";
	struct Case {
		std::string text;
		std::string problem;
	};
	const std::vector<Case> cases = {
		{R"({"engine": "nosuchengine", "rows": []})", "refused: no engine 'nosuchengine'"},
		{R"({"engine": "drascula", "rows": [{"gameId": "drascula", "files": [{"name": "a", "md5": "xyz"}]}]})",
		 "refused: rows[0]: files[0]: the md5 \"xyz\" is not 32 hexadecimal digits"},
		{R"({"engine": "drascula", "rows": [{"gameId": "other", "files": [)" + file + "]}]}",
		 "refused: rows[0]: engine 'drascula' lists no game 'other'"},
		{R"({"engine": "lure", "rows": [{"gameId": "lure", "engineWords": [1], "files": [)" + file + "]}]}",
		 "refused: rows[0]: engine 'lure' rows take 2 engine words (gameType, features); this row gives 1"},
		{R"({"engine": "lure", "rows": [{"gameId": "lure", "engineWords": [1, 4294967296], "files": [)" + file + "]}]}",
		 "refused: rows[0]: engineWords[1]: the word 4294967296 for features is outside"},
		{R"({"engine": "drascula", "rows": [{"gameId": "drascula", "engineWords": [1], "files": [)" + file + "]}]}",
		 "refused: rows[0]: engine 'drascula' rows take no engine words; this row gives 1"},
		// In a list, the object's place leads; the good object before it is refused with it.
		{R"([{"engine": "drascula", "rows": [{"gameId": "drascula", "files": [)" + file +
		     R"(]}]}, {"engine": "nosuchengine", "rows": []}])",
		 "refused: [1]: no engine 'nosuchengine'"},
	};
	for (size_t i = 0; i < cases.size(); ++i) {
		const std::string path = teacher.data.file("rows" + std::to_string(i) + ".json", cases[i].text);
		const Outcome scan = teacher.run({"scan", "--rows", path, "--engine", "drascula", teacher.data.path()});
		EXPECT_EQ(scan.status, 0) << scan.err;
		EXPECT_TRUE(contains(scan.err, "rows file '" + path + "' " + cases[i].problem)) << scan.err;
	}
	// The refused list registered nothing: its first object's copy stays unknown.
	FreewareRelease release;
	const Outcome listed = teacher.run({"scan", "--json", "--rows", teacher.data.path() + "/rows3.json", "--engine",
	                                    "drascula", release.games.path()});
	EXPECT_TRUE(Json::parse(listed.out)["directories"][0]["games"].empty()) << listed.out;
}

} // namespace
