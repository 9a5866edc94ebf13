/*
 * Checks the settings store: lookup through the domains, conversion of values, creation of
 * domains, and loading and saving as an INI file. All tests work on the one shared ConfMan, which
 * the fixture resets before and after each of them. A lookup without a domain goes from the active
 * target to the application domain "tarvex" and then to the registered defaults; a lookup naming a
 * domain skips the steps between it and the defaults. The file tests work in a temporary tree and
 * compare bytes and directory listings, so that a changed format or a leftover temporary file is
 * noticed.
 */
#include "common/config-manager.h"

#include "common/temp_tree.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using Common::String;

namespace {

class ConfigManagerTest : public ::testing::Test {
protected:
	// Reset on both sides, so that neither settings left by other code in the process nor those of
	// the last test carry over.
	void SetUp() override { ConfMan.reset(); }
	void TearDown() override { ConfMan.reset(); }

	static std::string readFile(const std::string &path) {
		// Binary mode keeps line ends as they are, for comparison byte by byte. A file that cannot
		// be opened reads as an empty string.
		std::ifstream in(path, std::ios::binary);
		std::stringstream ss;
		ss << in.rdbuf();
		return ss.str();
	}

	static std::vector<std::string> namesIn(const std::string &dir) {
		std::vector<std::string> names;
		for (const auto &entry : std::filesystem::directory_iterator(dir))
			names.push_back(entry.path().filename().string());
		// The order of a directory iterator is unspecified, so the names are sorted before they
		// are compared.
		std::sort(names.begin(), names.end());
		return names;
	}
};

// Laid out as a save writes it, apart from the blank line after the last section. The round-trip
// test relies on that: a key added to Queen-CD comes right after this text.
const char *const kSettings =
	"[tarvex]\n"
	"language=en\n"
	"subtitles=true\n"
	"\n"
	"[monkey1]\n"
	"gameid=monkey\n"
	"path=/games/monkey1\n"
	"music_volume=192\n"
	"\n"
	"[Queen-CD]\n"
	"gameid=queen\n"
	"subtitles=false\n";

} // namespace

TEST_F(ConfigManagerTest, LookupSearchesActiveDomainThenApplicationThenDefaults) {
	ConfMan.registerDefault("music_volume", 100);
	ConfMan.registerDefault("speech_volume", 90);
	ConfMan.registerDefault("midi_mode", 0);
	ConfMan.set("music_volume", "150", "tarvex");
	ConfMan.set("music_volume", "200", "target");
	ConfMan.set("speech_volume", "60", "tarvex");

	// The application domain is active by default.
	EXPECT_EQ(150, ConfMan.getInt("music_volume"));
	// Domain names are found in either case, so this activates "target". The lookups below then
	// find 200 in the target, 60 in the application domain and 0 among the defaults.
	ConfMan.setActiveDomain("TARGET");
	EXPECT_EQ(200, ConfMan.getInt("music_volume"));
	EXPECT_EQ(60, ConfMan.getInt("speech_volume"));
	EXPECT_EQ("0", ConfMan.get("midi_mode"));
	EXPECT_EQ("", ConfMan.get("unknown"));

	// A named domain is searched alone, with the defaults as last resort.
	EXPECT_EQ(90, ConfMan.getInt("speech_volume", "target"));
	EXPECT_EQ("60", ConfMan.get("speech_volume", "Tarvex"));
	EXPECT_EQ("", ConfMan.get("unknown", "target"));
	EXPECT_EQ("100", ConfMan.get("music_volume", "no-such-target"));

	// hasKey never counts defaults.
	EXPECT_TRUE(ConfMan.hasKey("speech_volume"));
	EXPECT_FALSE(ConfMan.hasKey("speech_volume", "target"));
	EXPECT_FALSE(ConfMan.hasKey("midi_mode"));
	EXPECT_TRUE(ConfMan.hasDefault("MIDI_MODE"));
}

// Activating a name merely remembers it. Reads fall through to the application domain until the
// first write without a domain name creates the target.
TEST_F(ConfigManagerTest, ActivatingAnUnknownTargetCreatesNothingUntilWritten) {
	ConfMan.set("language", "de");
	ConfMan.setActiveDomain("newgame");
	EXPECT_EQ("newgame", ConfMan.getActiveDomainName());
	EXPECT_FALSE(ConfMan.hasGameDomain("newgame"));
	// There is no domain object yet, so callers have to expect null after activating a target.
	EXPECT_EQ(nullptr, ConfMan.getActiveDomain());
	EXPECT_EQ("de", ConfMan.get("language"));

	ConfMan.set("language", "fr");
	EXPECT_TRUE(ConfMan.hasGameDomain("newgame"));
	EXPECT_EQ("fr", ConfMan.get("language"));
	EXPECT_EQ("de", ConfMan.get("language", "tarvex"));

	// Naming the application domain means that no target is active: the name reads as empty, while
	// the active domain is the application's own.
	ConfMan.setActiveDomain("tarvex");
	EXPECT_EQ("", ConfMan.getActiveDomainName());
	EXPECT_EQ(ConfMan.getDomain("tarvex"), ConfMan.getActiveDomain());
}

// A number has to parse to its end and fit an int, otherwise it is 0: "12abc" and "99999999999"
// both give 0, while a leading blank is accepted. As a boolean, "42" is false although it is not
// zero.
TEST_F(ConfigManagerTest, NumbersAndBooleansThatDoNotParse) {
	struct Case {
		const char *text;
		int asInt;
		bool asBool;
	} cases[] = {
		{"42", 42, false}, {"-7", -7, false}, {"0", 0, false}, {"1", 1, true},
		{"true", 0, true}, {"Yes", 0, true}, {"on", 0, true}, {"off", 0, false},
		{"12abc", 0, false}, {"", 0, false}, {"99999999999", 0, false}, {" 5", 5, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		ConfMan.set("value", c.text, "t");
		EXPECT_EQ(c.asInt, ConfMan.getInt("value", "t"));
		EXPECT_EQ(c.asBool, ConfMan.getBool("value", "t"));
	}
	// The key is absent from "t", so the default answers first; after the write a stored false has
	// to win over a default of true.
	ConfMan.registerDefault("flag", true);
	EXPECT_TRUE(ConfMan.getBool("flag", "t"));
	ConfMan.setBool("flag", false, "t");
	EXPECT_FALSE(ConfMan.getBool("flag", "t"));
	EXPECT_EQ("false", ConfMan.get("flag", "t"));
}

// Looking a domain up does not create it, writing to it does. "B" finds the existing "b", which
// keeps its first spelling and place, and the application's name is not added to the targets.
TEST_F(ConfigManagerTest, DomainsAreCreatedByWritesAndKeepTheirOrder) {
	EXPECT_EQ(nullptr, ConfMan.getDomain("b"));
	EXPECT_EQ(nullptr, ConfMan.getDomain(""));
	ConfMan.setInt("x", 1, "b");
	ConfMan.set("y", "2", "a");
	ConfMan.set("z", "3", "B");
	ConfMan.addGameDomain("tarvex");
	ASSERT_EQ(2u, ConfMan.getGameDomains().size());
	EXPECT_EQ("b", ConfMan.getGameDomains()[0]);
	EXPECT_EQ("a", ConfMan.getGameDomains()[1]);

	Common::ConfigManager::Domain *b = ConfMan.getDomain("B");
	ASSERT_NE(nullptr, b);
	ASSERT_EQ(2u, b->keys().size());
	EXPECT_EQ("x", b->keys()[0]);
	EXPECT_EQ("z", b->keys()[1]);

	ConfMan.removeKey("X", "b");
	EXPECT_FALSE(ConfMan.hasKey("x", "b"));
	// The pointer fetched earlier sees the removal, so it refers to the stored domain and not to a
	// copy.
	EXPECT_EQ(1u, b->size());
	ConfMan.removeGameDomain("A");
	EXPECT_FALSE(ConfMan.hasGameDomain("a"));
	ASSERT_EQ(1u, ConfMan.getGameDomains().size());
}

TEST_F(ConfigManagerTest, LoadsApplicationDomainAndTargets) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("tarvex.ini", kSettings);
	String message;
	ASSERT_TRUE(ConfMan.loadConfigFile(tree.path("tarvex.ini").c_str(), message)) << message.c_str();
	// The name is remembered because a save without a path writes back to it.
	EXPECT_EQ(String(tree.path("tarvex.ini").c_str()), ConfMan.getConfigFileName());

	ASSERT_EQ(2u, ConfMan.getGameDomains().size());
	// The spelling from the file is kept, though lookups such as the one for "queen-cd" ignore
	// case.
	EXPECT_EQ("Queen-CD", ConfMan.getGameDomains()[1]);
	EXPECT_EQ("en", ConfMan.get("language"));
	EXPECT_EQ(192, ConfMan.getInt("music_volume", "monkey1"));
	EXPECT_TRUE(ConfMan.getBool("subtitles"));
	// The target's own false hides the application's true; language is missing from the target and
	// still comes from the application domain.
	ConfMan.setActiveDomain("queen-cd");
	EXPECT_FALSE(ConfMan.getBool("subtitles"));
	EXPECT_EQ("en", ConfMan.get("language"));
}

TEST_F(ConfigManagerTest, FailedLoadLeavesNoSettingsAndNothingToOverwrite) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const std::string broken = "[tarvex]\nlanguage=en\n[monkey1\ngameid=monkey\n";
	tree.file("broken.ini", broken);
	tree.file("good.ini", kSettings);

	String message;
	// A good file is loaded first, so that there are settings and a file name which the failed
	// load has to drop. Defaults do not come from a file and stay.
	ASSERT_TRUE(ConfMan.loadConfigFile(tree.path("good.ini").c_str(), message));
	ConfMan.registerDefault("midi_mode", 0);
	EXPECT_FALSE(ConfMan.loadConfigFile(tree.path("broken.ini").c_str(), message));
	EXPECT_TRUE(message.contains(tree.path("broken.ini").c_str())) << message.c_str();
	EXPECT_TRUE(message.contains("line 3")) << message.c_str();
	EXPECT_TRUE(ConfMan.getGameDomains().empty());
	EXPECT_FALSE(ConfMan.hasKey("language"));
	EXPECT_TRUE(ConfMan.hasDefault("midi_mode"));

	// Saving now must not replace the file the user could not load.
	EXPECT_FALSE(ConfMan.saveConfigFile(message));
	EXPECT_EQ(broken, readFile(tree.path("broken.ini")));

	EXPECT_FALSE(ConfMan.loadConfigFile(tree.path("absent.ini").c_str(), message));
	EXPECT_TRUE(message.contains(tree.path("absent.ini").c_str())) << message.c_str();
}

TEST_F(ConfigManagerTest, SaveRoundTripReplacesTheFileAndLeavesNoTemporaryFile) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("tarvex.ini", kSettings);
	String message;
	ASSERT_TRUE(ConfMan.loadConfigFile(tree.path("tarvex.ini").c_str(), message));
	// The key is appended to its existing section and the new target to the end of the file. The
	// expected text is therefore the old one with "music_volume=137" and the new section behind
	// it.
	ConfMan.setInt("music_volume", 137, "Queen-CD");
	ConfMan.setBool("subtitles", true, "new-target");
	ConfMan.registerDefault("not_saved", "x");
	ASSERT_TRUE(ConfMan.saveConfigFile(message)) << message.c_str();

	EXPECT_EQ(std::string(kSettings) + "music_volume=137\n\n[new-target]\nsubtitles=true\n\n", readFile(tree.path("tarvex.ini")));
	// Nothing but the settings file may be left in the directory, which also rules out a leftover
	// temporary file.
	EXPECT_EQ(std::vector<std::string>{"tarvex.ini"}, namesIn(tree.root()));

	ConfMan.reset();
	ASSERT_TRUE(ConfMan.loadConfigFile(tree.path("tarvex.ini").c_str(), message));
	EXPECT_EQ(137, ConfMan.getInt("music_volume", "queen-cd"));
	EXPECT_TRUE(ConfMan.getBool("subtitles", "new-target"));
	EXPECT_FALSE(ConfMan.hasKey("not_saved", "tarvex"));
}

// Three ways to fail: no parent directory, a directory standing where the file should go, and a
// key that cannot be stored. The closing listing shows that none of them left a file behind.
TEST_F(ConfigManagerTest, FailedSaveKeepsTheOldFileAndRemovesItsTemporaryFile) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.dir("settings/is-a-directory");
	tree.file("settings/kept.ini", kSettings);
	ConfMan.set("language", "de");
	String message;

	EXPECT_FALSE(ConfMan.saveConfigFile(tree.path("no-such-dir/tarvex.ini").c_str(), message));
	EXPECT_TRUE(message.contains("no-such-dir")) << message.c_str();

	EXPECT_FALSE(ConfMan.saveConfigFile(tree.path("settings/is-a-directory").c_str(), message));
	EXPECT_TRUE(std::filesystem::is_directory(tree.path("settings/is-a-directory")));

	// A name that could not be read back fails before anything is written.
	ConfMan.set("bad=key", "1", "target");
	EXPECT_FALSE(ConfMan.saveConfigFile(tree.path("settings/kept.ini").c_str(), message));
	EXPECT_TRUE(message.contains("bad=key")) << message.c_str();
	EXPECT_EQ(kSettings, readFile(tree.path("settings/kept.ini")));

	EXPECT_EQ((std::vector<std::string>{"is-a-directory", "kept.ini"}), namesIn(tree.path("settings")));
}

// Renaming a new file over the link's own path would turn the link into a regular file and leave
// the real one stale. The save has to write to the link's target, with no temporary file left
// beside it.
TEST_F(ConfigManagerTest, SavingThroughASymbolicLinkKeepsTheLink) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("real/tarvex.ini", kSettings);
	tree.link(tree.path("real/tarvex.ini"), "link.ini");
	String message;
	ASSERT_TRUE(ConfMan.loadConfigFile(tree.path("link.ini").c_str(), message));
	ConfMan.set("language", "it");
	ASSERT_TRUE(ConfMan.saveConfigFile(message)) << message.c_str();

	EXPECT_TRUE(std::filesystem::is_symlink(tree.path("link.ini")));
	EXPECT_NE(std::string::npos, readFile(tree.path("real/tarvex.ini")).find("language=it"));
	EXPECT_EQ(std::vector<std::string>{"tarvex.ini"}, namesIn(tree.path("real")));
}

// Domains are found by hash: a settings file with 100,000 targets took
// minutes to load. Loading it again also drops every domain of the first
// load. Quadratic costs here take over a minute; the bound leaves room for
// sanitizer builds. The save, timed by its own INI test, is kept out because
// it waits for the disk.
TEST_F(ConfigManagerTest, LoadsOneHundredThousandTargetsInLinearTimeAndSavesThemInOrder) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const int count = 100000;
	// Each section ends in a blank line, the last one too, exactly as a save writes it. That lets
	// the final comparison demand identical text, which proves the order of all targets.
	std::string text = "[tarvex]\nlanguage=en\n\n";
	for (int i = 0; i < count; ++i)
		text += "[t" + std::to_string(i) + "]\ngameid=g" + std::to_string(i) + "\n\n";
	tree.file("many.ini", text);
	const String path(tree.path("many.ini").c_str());

	// A steady clock is not moved by changes of the system time. Both loads fall within the
	// measured span; building the text and saving do not.
	const auto start = std::chrono::steady_clock::now();
	String message;
	ASSERT_TRUE(ConfMan.loadConfigFile(path, message)) << message.c_str();
	ASSERT_TRUE(ConfMan.loadConfigFile(path, message)) << message.c_str();
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

	ASSERT_EQ(static_cast<uint32_t>(count), ConfMan.getGameDomains().size());
	// The last target is looked up in another case than it was written in, so the lookup that
	// ignores case also has to work at this size.
	EXPECT_EQ("g99999", ConfMan.get("gameid", "T99999"));
	ASSERT_TRUE(ConfMan.saveConfigFile(message)) << message.c_str();
	EXPECT_EQ(text, readFile(path.c_str()));
}
