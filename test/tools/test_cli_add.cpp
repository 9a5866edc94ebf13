// `add`, in-process: a hand-made module over scratch directories and a
// settings file written by hand.
#include "tools/tarvex-detect/add.h"

#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/ini-file.h"

#include "common/temp_tree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using TarvexDetect::AddRequest;

// Finds a "queen" wherever a directory holds queen.1, and a copy that may
// not be added wherever it holds locked.dat.
class QueenModule : public MetaEngineDetection {
public:
	const char *getName() const override { return "Queen"; }
	const char *getEngineId() const override { return "queen"; }
	const char *getOriginalCopyright() const override { return ""; }
	PlainGameList getSupportedGames() const override { return PlainGameList(); }
	PlainGameDescriptor findGame(const char *) const override { return PlainGameDescriptor::empty(); }
	DetectedGames detectGames(const Common::FSList &listing) const override {
		DetectedGames games;
		for (const Common::FSNode &node : listing) {
			if (node.getName() == "queen.1") {
				DetectedGame game("queen", "queen", "Flight of the Amazon Queen", Common::kLangEnglish, Common::kPlatformDOS, "Talkie");
				game.preferredTarget = "queen";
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
	void TearDown() override { ConfMan.reset(); }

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
	TarvexDetect::ModuleList modules{&queen};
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

	ASSERT_EQ(add(), 0) << err.str();
	EXPECT_EQ(settings(), once);
	EXPECT_NE(out.str().find("Already present as [queen-3]"), std::string::npos) << out.str();
	EXPECT_NE(out.str().find("Added 0 targets"), std::string::npos) << out.str();
}

TEST_F(CliAdd, ADryRunChangesNothingAndAMissingFileIsCreatedWithItsDirectory) {
	request.dryRun = true;
	ASSERT_EQ(add(), 0) << err.str();
	EXPECT_NE(out.str().find("Would add [queen]"), std::string::npos) << out.str();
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
	EXPECT_EQ(add(), 1);
	EXPECT_NE(err.str().find("line 10: section header without closing ']'"), std::string::npos) << err.str();
	EXPECT_EQ(settings(), malformed);
	EXPECT_EQ(out.str(), "");
}

TEST_F(CliAdd, AWriteCutShortLeavesTheOldFileWhole) {
	tree.file("config/tarvex/tarvex.ini", kHandWritten);
	// A file-size limit just above the old file cuts the new one short, as a full disk would.
	const pid_t child = ::fork();
	if (child == 0) {
		std::signal(SIGXFSZ, SIG_IGN);
		const rlimit limit{kHandWritten.size() + 16, kHandWritten.size() + 16};
		::_exit(::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? add() : 100);
	}
	int status = 0;
	ASSERT_EQ(::waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 1);
	EXPECT_EQ(settings(), kHandWritten);
	std::vector<std::string> names;
	for (const auto &entry : std::filesystem::directory_iterator(tree.path("config/tarvex")))
		names.push_back(entry.path().filename().string());
	EXPECT_EQ(names, std::vector<std::string>{"tarvex.ini"});
}

} // namespace
