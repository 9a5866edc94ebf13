/*
 * Builds small directories with a "sky.dnr" and a "sky.dsk" file, runs the Sky detector over them
 * and checks which release it names. The release follows from the entry count at the start of
 * "sky.dnr" and, for one count, from the exact size of the disk file. Further tests cover where
 * the files must lie, the game list, and the intro option, which depends on the codes stored with
 * a target. The fixture resets the global configuration around each test, so targets added in one
 * do not reach the next.
 */
#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/temp_tree.h"
#include "engines/metaengine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

DECLARE_DETECTION_MODULE(SKY)

namespace {

// Writes the count as four bytes, lowest first, followed by eight zero bytes. 1711 is 0x06AF, so
// the file starts with AF 06 00 00.
std::string entryCount(uint32_t count) {
	const char bytes[4] = {static_cast<char>(count), static_cast<char>(count >> 8), static_cast<char>(count >> 16), static_cast<char>(count >> 24)};
	return std::string(bytes, 4) + std::string(8, '\0');
}

class SkyDetection : public ::testing::Test {
protected:
	void SetUp() override {
		ConfMan.reset();
		module.reset(g_SKY_DETECTION_getObject());
		// Borrowed from module, which owns the object; detector must not be used after module is
		// reset.
		detector = dynamic_cast<MetaEngineDetection *>(module.get());
		ASSERT_NE(detector, nullptr);
	}
	void TearDown() override { ConfMan.reset(); }

	// A data disk of `size` bytes, sparse so that real sizes cost nothing.
	static void writeDisk(const TempTree &tree, int64_t size, const std::string &name = "sky.dsk") {
		// The file has to exist first, because resize_file changes an existing file and does not
		// create one.
		tree.file(name);
		std::filesystem::resize_file(tree.path(name), static_cast<uintmax_t>(size));
	}

	std::unique_ptr<PluginObject> module;
	MetaEngineDetection *detector = nullptr;
};

struct ReleaseCase {
	const char *what;
	std::string directory;
	int64_t diskSize;
	const char *extra;
	const char *guiOptions;
};

TEST_F(SkyDetection, NamesTheReleaseByEntryCountAndDiskSize) {
	// The first two rows differ by one byte of disk size, which shows that release 348 needs
	// exactly 8830435 bytes; a smaller or larger disk falls back to release 331.
	const ReleaseCase cases[] = {
		{"1445 entries, the disk of release 348", entryCount(1445), 8830435, "v0.0348 floppy", GUIO_NOSPEECH},
		{"1445 entries, any other disk", entryCount(1445), 8830436, "v0.0331 floppy", GUIO_NOSPEECH},
		{"1445 entries, a small disk", entryCount(1445), 16, "v0.0331 floppy", GUIO_NOSPEECH},
		{"the cd demo", entryCount(1711), 16, "v0.0365 cd demo", ""},
		{"the cd release 368", entryCount(5099), 16, "v0.0368 cd", ""},
		{"the pc gamer demo", entryCount(243), 16, "v0.0109 pc gamer demo", GUIO_NOSPEECH},
		{"an unknown count", entryCount(1500), 16, "", ""},
		{"a directory too short for its count", std::string("\x8d\x06\x00", 3), 16, "", ""},
		{"an empty directory", std::string(), 16, "", ""},
	};
	for (const ReleaseCase &c : cases) {
		SCOPED_TRACE(c.what);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		tree.file("sky.dnr", c.directory);
		writeDisk(tree, c.diskSize);

		const DetectedGames games = detector->detectGames(tree.listing());
		// Also holds for the unknown count and the unreadable directories: both files are there,
		// so the game is still reported.
		ASSERT_EQ(games.size(), 1u);
		const DetectedGame &game = games[0];
		EXPECT_EQ(game.engineId, "sky");
		EXPECT_EQ(game.gameId, "sky");
		EXPECT_EQ(game.description, "Beneath a Steel Sky");
		EXPECT_EQ(game.extra, c.extra);
		EXPECT_EQ(game.getGUIOptions(), c.guiOptions);
		EXPECT_EQ(game.language, Common::UNK_LANG);
		EXPECT_EQ(game.platform, Common::kPlatformUnknown);
		EXPECT_FALSE(game.unsupported);
	}
}

TEST_F(SkyDetection, NeedsBothFilesInTheDirectoryItself) {
	struct Layout {
		const char *what;
		const char *directoryName;
		const char *diskName;
		bool found;
	} layouts[] = {
		{"both, upper case", "SKY.DNR", "Sky.Dsk", true},
		{"only the directory", "sky.dnr", nullptr, false},
		{"only the disk", nullptr, "sky.dsk", false},
		{"the directory in a subdirectory", "data/sky.dnr", "sky.dsk", false},
		{"the disk in a subdirectory", "sky.dnr", "data/sky.dsk", false},
	};
	for (const Layout &l : layouts) {
		SCOPED_TRACE(l.what);
		TempTree tree;
		ASSERT_TRUE(tree.valid());
		// A null name in the layout leaves that file out.
		if (l.directoryName)
			tree.file(l.directoryName, entryCount(5097));
		if (l.diskName)
			writeDisk(tree, 16, l.diskName);

		const DetectedGames games = detector->detectGames(tree.listing());
		ASSERT_EQ(games.size(), l.found ? 1u : 0u);
		if (l.found) {
			EXPECT_EQ(games[0].extra, "v0.0372 cd");
		}
	}
}

TEST_F(SkyDetection, IgnoresDirectoriesCarryingTheNames) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	// The disk is a real file here, so the result turns on "sky.dnr" being a directory.
	tree.dir("sky.dnr");
	writeDisk(tree, 16);
	EXPECT_TRUE(detector->detectGames(tree.listing()).empty());
}

bool offersAltIntro(const ExtraOptionList &options) {
	for (const ExtraOptionInfo &o : options) {
		if (std::string(o.configKey) == "alt_intro")
			return true;
	}
	return false;
}

// A target stores the detected codes; the option follows from them.
TEST_F(SkyDetection, OffersTheFloppyIntroOnlyToReleasesWithSpeech) {
	const ExtraOptionList all = detector->getExtraGuiOptions("");
	ASSERT_EQ(all.size(), 1u);
	EXPECT_STREQ(all[0].label, "Floppy intro");
	EXPECT_STREQ(all[0].tooltip, "Use the floppy version's intro (CD version only)");
	EXPECT_STREQ(all[0].configKey, "alt_intro");
	EXPECT_FALSE(all[0].defaultValue);

	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("sky.dnr", entryCount(1711));
	writeDisk(tree, 16);
	const DetectedGames demo = detector->detectGames(tree.listing());
	ASSERT_EQ(demo.size(), 1u);

	ConfMan.addGameDomain("cddemo");
	// Stored in the form of a real target, as the description of the codes. The demo's codes come
	// from an actual detection, the floppy's from the constant; "bare" stores none and still gets
	// the option, so it is the no-speech code that removes it.
	ConfMan.set("guioptions", Common::getGameGUIOptionsDescription(demo[0].getGUIOptions()), "cddemo");
	ConfMan.addGameDomain("floppy");
	ConfMan.set("guioptions", Common::getGameGUIOptionsDescription(GUIO_NOSPEECH), "floppy");
	ConfMan.addGameDomain("bare");

	EXPECT_TRUE(offersAltIntro(detector->getExtraGuiOptions("cddemo")));
	EXPECT_FALSE(offersAltIntro(detector->getExtraGuiOptions("floppy")));
	EXPECT_TRUE(offersAltIntro(detector->getExtraGuiOptions("bare")));
}

TEST_F(SkyDetection, KnowsOneGame) {
	const PlainGameList games = detector->getSupportedGames();
	ASSERT_EQ(games.size(), 1u);
	EXPECT_STREQ(games[0].gameId, "sky");
	EXPECT_STREQ(games[0].description, "Beneath a Steel Sky");
	EXPECT_STREQ(detector->findGame("SKY").gameId, "sky");
	// A null gameId is the answer for an unknown name; "skyx" shows that a matching beginning is
	// not enough.
	EXPECT_EQ(detector->findGame("skyx").gameId, nullptr);
	EXPECT_EQ(detector->getDebugChannels(), nullptr);
}

} // namespace
