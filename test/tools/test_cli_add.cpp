// `add`, in-process: hand-made modules over scratch directories and a
// settings file written by hand; and the built program, many at once.
#include "tools/tarvex-detect/add.h"

#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/ini-file.h"
#include "tools/tarvex-detect/printable.h"
#include "tools/tarvex-detect/settings-lock.h"

#include "common/temp_tree.h"
#include "tools/detect_runner.h"
#include "engines/stub_module.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using TarvexDetect::AddRequest;

// Finds a "queen" wherever a directory holds queen.1, and a copy that may
// not be added wherever it holds locked.dat.
class QueenModule : public StubModule {
public:
	QueenModule() : StubModule("queen", "Queen") {}
	DetectedGames detectGames(const Common::FSList &listing) const override {
		DetectedGames games;
		for (const Common::FSNode &node : listing) {
			if (node.getName() == "queen.1") {
				DetectedGame game("queen", "queen", "Flight of the Amazon Queen", Common::kLangEnglish, Common::kPlatformDOS, "Talkie");
				game.preferredTarget = "queen";
				// The two macros are adjacent string literals, which the language joins into one
				// option string. The settings file is expected to hold its description, which
				// parseGameGUIOptions turns back into this value.
				game.setGUIOptions(GUIO_NOSPEECH GUIO_GAMEOPTION1);
				game.addExtraEntry("filename", "queen.1");
				games.push_back(game);
			} else if (node.getName() == "locked.dat") {
				DetectedGame game("queen", "queen", "Flight of the Amazon Queen", Common::kLangEnglish, Common::kPlatformDOS, "", true);
				game.preferredTarget = "queen-locked";
				games.push_back(game);
			}
		}
		return games;
	}
};

// Finds a story file's game, named by its "filename" entry, as the
// interactive-fiction module does: one game per story file.
class StoryModule : public StubModule {
public:
	StoryModule() : StubModule("glk", "Stories") {}
	DetectedGames detectGames(const Common::FSList &listing) const override {
		DetectedGames games;
		for (const Common::FSNode &node : listing) {
			if (!node.getName().hasSuffix(".z3") && !node.getName().hasSuffix(".z5") && !node.getName().hasSuffix(".z8"))
				continue;
			DetectedGame game("glk", "zcode", "Unknown Z-code game", Common::kLangEnglish, Common::kPlatformUnknown, "");
			game.preferredTarget = "zcode";
			// The story games of one directory share engine, game id and path, so this entry is
			// what tells them apart when a second run looks for targets already present.
			game.addExtraEntry("filename", node.getName());
			games.push_back(game);
		}
		return games;
	}
};

const std::string kHandWritten =
	"# my settings, by hand\n"
	"[tarvex]\n"
	"language = de\n"
	"\n"
	"; an older copy elsewhere\n"
	"[queen]\n"
	"engineid=queen\n"
	"gameid=queen\n"
	"path=/elsewhere/queen\n";

// Calls addTargets on a scratch tree with one queen in games/one, and a queen and a locked copy in
// games/two. SetUp writes no settings file, so a test that needs one must create it before calling
// add(), and may change the request between calls.
class CliAdd : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_TRUE(tree.valid());
		tree.file("games/one/queen.1", "x");
		tree.file("games/two/queen.1", "x");
		tree.file("games/two/locked.dat", "x");
		request.settingsPath = tree.path("config/tarvex/tarvex.ini");
		request.paths = {tree.path("games")};
		request.recursive = true;
	}
	// ConfMan is shared by the whole process, so targets that one test loads would otherwise still
	// be there in the next.
	void TearDown() override { ConfMan.reset(); }

	// Empties both streams first, so a test that calls it twice sees the text of the latest run
	// alone. The return value is the exit status: the tests expect 0 for success, 2 when some
	// games were refused while the others were added, and 5 when the settings file could not be
	// parsed, locked or written.
	int add() {
		out.str("");
		err.str("");
		return TarvexDetect::addTargets(request, modules, out, err);
	}
	std::string settings() const { return readFile(request.settingsPath); }
	static std::string readFile(const std::string &path) {
		std::ifstream in(path, std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}

	TempTree tree;
	QueenModule queen;
	StoryModule stories;
	Scan::ModuleList modules{&queen, &stories};
	AddRequest request;
	std::ostringstream out;
	std::ostringstream err;
};

TEST_F(CliAdd, AddsEachGameOnceUnderUniqueNamesAndKeepsTheRestOfTheFile) {
	tree.file("config/tarvex/tarvex.ini", kHandWritten);
	ASSERT_EQ(add(), 0) << err.str();
	const std::string once = settings();
	// Everything the user wrote comes first, exactly as written.
	ASSERT_EQ(once.substr(0, kHandWritten.size()), kHandWritten);
	// With [queen] taken, games/one becomes queen-2 and games/two queen-3. The string fixes the
	// order of the keys, the blank line before each section and the stored codes, such as pc for
	// kPlatformDOS; the extra entry, filename, comes last.
	EXPECT_EQ(once.substr(kHandWritten.size()),
	          "\n"
	          "[queen-2]\n"
	          "engineid=queen\n"
	          "gameid=queen\n"
	          "description=Flight of the Amazon Queen\n"
	          "path=" + tree.path("games/one") + "\n"
	          "language=en\n"
	          "platform=pc\n"
	          "extra=Talkie\n"
	          "guioptions=" + Common::getGameGUIOptionsDescription(GUIO_NOSPEECH GUIO_GAMEOPTION1).std() + "\n"
	          "filename=queen.1\n"
	          "\n"
	          "[queen-3]\n"
	          "engineid=queen\n"
	          "gameid=queen\n"
	          "description=Flight of the Amazon Queen\n"
	          "path=" + tree.path("games/two") + "\n"
	          "language=en\n"
	          "platform=pc\n"
	          "extra=Talkie\n"
	          "guioptions=" + Common::getGameGUIOptionsDescription(GUIO_NOSPEECH GUIO_GAMEOPTION1).std() + "\n"
	          "filename=queen.1\n");
	EXPECT_NE(out.str().find("Added [queen-2]"), std::string::npos) << out.str();
	EXPECT_NE(out.str().find("cannot be added"), std::string::npos) << out.str();
	EXPECT_NE(out.str().find("Added 2 targets"), std::string::npos) << out.str();

	// The host reads the stored forms back as the game's own values.
	Common::String message;
	ASSERT_TRUE(ConfMan.loadConfigFile(request.settingsPath.c_str(), message));
	EXPECT_EQ(Common::parseLanguage(ConfMan.get("language", "queen-2")), Common::kLangEnglish);
	EXPECT_EQ(Common::parsePlatform(ConfMan.get("platform", "queen-2")), Common::kPlatformDOS);
	EXPECT_EQ(Common::parseGameGUIOptions(ConfMan.get("guioptions", "queen-2")), GUIO_NOSPEECH GUIO_GAMEOPTION1);

	// Both queens now match their stored sections, so nothing is appended. The hand-written
	// [queen] points to another directory and does not count as a match.
	ASSERT_EQ(add(), 0) << err.str();
	EXPECT_EQ(settings(), once);
	EXPECT_NE(out.str().find("Already present as [queen-3]"), std::string::npos) << out.str();
	EXPECT_NE(out.str().find("Added 0 targets"), std::string::npos) << out.str();
}

TEST_F(CliAdd, ADryRunChangesNothingAndAMissingFileIsCreatedWithItsDirectory) {
	request.dryRun = true;
	ASSERT_EQ(add(), 0) << err.str();
	EXPECT_NE(out.str().find("Would add [queen]"), std::string::npos) << out.str();
	// Not even the directory or a lock file may appear in a dry run.
	EXPECT_FALSE(std::filesystem::exists(tree.path("config")));

	request.dryRun = false;
	ASSERT_EQ(add(), 0) << err.str();
	Common::INIFile written;
	ASSERT_TRUE(written.loadFromFile(request.settingsPath.c_str()));
	EXPECT_TRUE(written.hasSection("queen"));
	EXPECT_TRUE(written.hasSection("queen-2"));
	EXPECT_FALSE(written.hasSection("queen-locked"));
}

TEST_F(CliAdd, AMalformedFileIsRefusedWithItsLineAndLeftUntouched) {
	const std::string malformed = kHandWritten + "[broken\n";
	tree.file("config/tarvex/tarvex.ini", malformed);
	EXPECT_EQ(add(), 5);
	EXPECT_NE(err.str().find("line 10: section header without closing ']'"), std::string::npos) << err.str();
	EXPECT_EQ(settings(), malformed);
	EXPECT_EQ(out.str(), "");
}

TEST_F(CliAdd, AWriteCutShortLeavesTheOldFileWhole) {
	tree.file("config/tarvex/tarvex.ini", kHandWritten);
	// A file-size limit just above the old file cuts the new one short, as a full disk would.
	const pid_t child = ::fork();
	// The limit is set in a child because an unprivileged process cannot raise a lowered hard
	// limit again, and it would bind the later tests too. _exit skips destructors, so the scratch
	// tree's runs in the parent alone. Status 100 marks a failed setrlimit, apart from the 5
	// expected of add().
	if (child == 0) {
		// By default SIGXFSZ ends the process. When it is ignored, the write past the limit fails
		// with an error that add() can report.
		std::signal(SIGXFSZ, SIG_IGN);
		// Sixteen bytes beyond the old contents leave room for a copy of them but not for a new
		// section, whose engineid and gameid lines alone take 28.
		const rlimit limit{kHandWritten.size() + 16, kHandWritten.size() + 16};
		::_exit(::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? add() : 100);
	}
	int status = 0;
	ASSERT_EQ(::waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 5);
	EXPECT_EQ(settings(), kHandWritten);
	// No temporary file is left; the lock file stays for the next command.
	std::set<std::string> names;
	for (const auto &entry : std::filesystem::directory_iterator(tree.path("config/tarvex")))
		names.insert(entry.path().filename().string());
	EXPECT_EQ(names, (std::set<std::string>{"tarvex.ini", "tarvex.ini.lock"}));
}

TEST_F(CliAdd, EachStoryFileOfADirectoryIsATargetOfItsOwn) {
	tree.file("stories/bare.z3", "x");
	tree.file("stories/cave.z5", "x");
	tree.file("stories/cave.z8", "x");
	request.paths = {tree.path("stories")};
	ASSERT_EQ(add(), 0) << err.str();
	EXPECT_NE(out.str().find("Added 3 targets"), std::string::npos) << out.str();
	Common::INIFile written;
	ASSERT_TRUE(written.loadFromFile(request.settingsPath.c_str()));
	std::set<std::string> files;
	// Which story gets which name is left open: each section must have the common path, and the
	// three filename entries together must be the three files.
	for (const char *target : {"zcode", "zcode-2", "zcode-3"}) {
		Common::String file, path;
		EXPECT_TRUE(written.getKey("filename", target, file)) << target;
		EXPECT_TRUE(written.getKey("path", target, path) && path == tree.path("stories").c_str()) << target;
		files.insert(file.std());
	}
	EXPECT_EQ(files, (std::set<std::string>{"bare.z3", "cave.z5", "cave.z8"}));

	const std::string once = settings();
	ASSERT_EQ(add(), 0) << err.str();
	EXPECT_EQ(settings(), once);
	EXPECT_NE(out.str().find("Added 0 targets"), std::string::npos) << out.str();
	for (const char *target : {"[zcode]", "[zcode-2]", "[zcode-3]"})
		EXPECT_NE(out.str().find(std::string("Already present as ") + target), std::string::npos) << out.str();
}

// A path or file name the settings file would read back as another one (its
// line breaks become spaces, values lose white space at either end) is
// refused, so no target points elsewhere and a second run adds nothing.
TEST_F(CliAdd, APathTheFileCannotHoldExactlyIsRefusedAndTheOthersAreAdded) {
	struct Refused {
		std::string file;
		std::string reason;
	};
	// A carriage return counts as a line break too, and is reported as one although it also stands
	// at the end of the path. White space matters at the ends of a whole value: a trailing blank
	// in the last directory ends the path, while ' lead.z5' begins the filename entry even though
	// its path is fine.
	const std::vector<Refused> refused{
		{"hostile/line\nbreak/queen.1", "the path holds a line break"},
		{"hostile/ends\r/queen.1", "the path holds a line break"},
		{"hostile/trailing /queen.1", "the path begins or ends with white space"},
		{"hostile/tab\t/queen.1", "the path begins or ends with white space"},
		{"hostile/fine/ lead.z5", "the \"filename\" entry ' lead.z5' begins or ends with white space"},
	};
	for (const Refused &entry : refused)
		tree.file(entry.file, "x");
	// Inside an absolute path, these read back as they are.
	const std::vector<std::string> held{tree.path("hostile/ leading"), tree.path("hostile/tab\tinside")};
	// The file is created by its path below the root, so the root and the slash after it are cut
	// off: with the root /tmp/t, of 6 characters, substr(7) of "/tmp/t/hostile/ leading" gives
	// "hostile/ leading".
	for (const std::string &path : held)
		tree.file(path.substr(tree.root().size() + 1) + "/queen.1", "x");
	request.paths = {tree.path("hostile")};
	tree.file("config/tarvex/tarvex.ini", kHandWritten);

	EXPECT_EQ(add(), 2);
	for (const Refused &entry : refused) {
		const std::string directory = std::filesystem::path(tree.path(entry.file)).parent_path().string();
		EXPECT_NE(err.str().find("tarvex-detect: " + TarvexDetect::printable(directory) + ": "), std::string::npos) << err.str();
		EXPECT_NE(err.str().find(entry.reason + ", which the settings file cannot hold"), std::string::npos) << entry.reason;
	}
	// Names are shown escaped, as a scan shows them.
	EXPECT_NE(out.str().find(" in " + TarvexDetect::printable(tree.path("hostile/tab\tinside")) + "\n"), std::string::npos)
		<< out.str();
	EXPECT_EQ(out.str().find('\t'), std::string::npos) << out.str();
	EXPECT_NE(out.str().find("Added 2 targets to"), std::string::npos) << out.str();

	Common::String message;
	ASSERT_TRUE(ConfMan.loadConfigFile(request.settingsPath.c_str(), message));
	std::vector<std::string> paths;
	// The vector fixes the order as well: the hand-written target, then the two new ones. Their
	// paths must come back with blank and tab intact, and a refused path that slipped in would
	// make the list longer.
	for (const Common::String &target : ConfMan.getGameDomains())
		paths.push_back(ConfMan.get("path", target).std());
	EXPECT_EQ(paths, (std::vector<std::string>{"/elsewhere/queen", held[0], held[1]}));

	const std::string once = settings();
	EXPECT_EQ(add(), 2);
	EXPECT_EQ(settings(), once);
	EXPECT_NE(out.str().find("Added 0 targets"), std::string::npos) << out.str();
}

TEST_F(CliAdd, ALockThatCannotBeTakenEndsTheRunAndAddsNothing) {
	tree.file("config/tarvex/tarvex.ini", kHandWritten);
	const std::string lockPath = request.settingsPath + ".lock";
	request.lockWait = std::chrono::milliseconds(50);
	struct Case {
		const char *name;
		std::function<void()> prepare;
		std::string reason;
	};
	TarvexDetect::SettingsLock held;
	// The cases depend on their order: the first takes the lock, the second releases it and puts a
	// directory in place of the lock file, and the third replaces that directory, which is still
	// empty, with a FIFO.
	const std::vector<Case> cases{
		{"held by another",
		 [&] {
			 std::string message;
			 ASSERT_TRUE(held.acquire(request.settingsPath, std::chrono::milliseconds(0), message)) << message;
		 },
		 "another process has held its lock '" + lockPath + "' for 50 ms"},
		{"a directory", [&] { held.release(); std::filesystem::remove(lockPath); std::filesystem::create_directory(lockPath); },
		 "cannot open its lock file '" + lockPath + "': Is a directory"},
		{"a FIFO", [&] { std::filesystem::remove(lockPath); ASSERT_EQ(::mkfifo(lockPath.c_str(), 0600), 0); },
		 "its lock file '" + lockPath + "' is not a regular file"},
	};
	for (const Case &entry : cases) {
		entry.prepare();
		EXPECT_EQ(add(), 5) << entry.name;
		EXPECT_NE(err.str().find("tarvex-detect: cannot lock the settings file '" + request.settingsPath + "': " +
		                         entry.reason + "; nothing was added\n"),
		          std::string::npos)
			<< entry.name << ": " << err.str();
		EXPECT_EQ(out.str(), "") << entry.name;
		EXPECT_EQ(settings(), kHandWritten) << entry.name;
	}
}

// Sixteen programs adding sixteen directories at once: each takes its turn
// with the file, so every target and every comment is there at the end.
TEST(CliAddProcesses, SixteenAtOnceKeepEveryTarget) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("tarvex.ini", kHandWritten);
	const std::string settingsPath = tree.path("tarvex.ini");
	const int kProcesses = 16;
	std::vector<pid_t> running;
	for (int i = 0; i < kProcesses; ++i) {
		const std::string game = "games/" + std::to_string(i);
		tree.file(game + "/touche.dat", "x");
		DetectRunner::Launch launch;
		launch.args = {"--config", settingsPath, "add", tree.path(game)};
		const pid_t pid = DetectRunner::spawnDetect(launch, tree.path("out" + std::to_string(i)), tree.path("err" + std::to_string(i)));
		ASSERT_GT(pid, 0);
		running.push_back(pid);
	}
	// The waiting has a loop of its own: reaping a child in the first loop would run the programs
	// one after another.
	for (int i = 0; i < kProcesses; ++i) {
		int status = 0;
		ASSERT_EQ(::waitpid(running[i], &status, 0), running[i]);
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << DetectRunner::slurp(tree.path("err" + std::to_string(i)));
		EXPECT_NE(DetectRunner::slurp(tree.path("out" + std::to_string(i))).find("Added 1 target"), std::string::npos);
	}
	const std::string written = DetectRunner::slurp(settingsPath);
	EXPECT_EQ(written.substr(0, kHandWritten.size()), kHandWritten);
	Common::INIFile settings;
	ASSERT_TRUE(settings.loadFromString(written.c_str()));
	// Paths are compared, not section names, because the numbers given to the targets depend on
	// which program gets the lock first.
	std::set<std::string> paths;
	for (const Common::INIFile::Section &section : settings.getSections()) {
		Common::String path;
		if (settings.getKey("path", section.name, path))
			paths.insert(path.std());
	}
	// 16 added and 1 written by hand make 17. If two programs had read the same old file and both
	// saved it, the later one would have dropped the other's target and the size would be lower.
	EXPECT_EQ(paths.size(), static_cast<size_t>(kProcesses) + 1) << written; // with the hand-written [queen]
	for (int i = 0; i < kProcesses; ++i)
		EXPECT_EQ(paths.count(tree.path("games/" + std::to_string(i))), 1u) << i;
}

} // namespace
