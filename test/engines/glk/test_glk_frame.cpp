/*
 * Checks the Glk detection module through the object its plugin entry point returns, then the game
 * records that detection hands to the host. Each fixture test builds its own module object, casts
 * it to the Glk detection class and queries it: names, lookup by id, the full game list, an empty
 * directory and the duplicate-id check. The record test at the end needs no module, since it
 * constructs the records directly and reads their fields back.
 */
#include "base/detection/detection-export.h"
#include "common/gui-options.h"
#include "common/temp_tree.h"
#include "common/textconsole.h"
#include "engines/glk/detection.h"
#include "engines/glk/tads/detection.h"
#include "engines/module_support.h"
#include "glk_story_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

DECLARE_DETECTION_MODULE(GLK)

namespace {

class GlkFrame : public ::testing::Test {
protected:
	// The cast gives null for a missing object or one of another class. The fatal assertion then
	// makes the framework skip the test body, so tests may use glk without checking it.
	void SetUp() override {
		module.reset(g_GLK_DETECTION_getObject());
		glk = dynamic_cast<GlkMetaEngineDetection *>(module.get());
		ASSERT_NE(glk, nullptr);
	}

	std::unique_ptr<PluginObject> module;
	// Borrowed from module, which owns the object, so it must not be deleted here.
	GlkMetaEngineDetection *glk = nullptr;
};

TEST_F(GlkFrame, NamesAndChannels) {
	EXPECT_STREQ(glk->getEngineId(), "glk");
	EXPECT_STREQ(glk->getName(), "Glk");
	EXPECT_EQ(channelValuesOf(g_GLK_DETECTION_getObject), (std::vector<uint32_t>{1, 2, 4, 8, 16}));
	EXPECT_TRUE(glk->getExtraGuiOptions("anything").empty());
}

TEST_F(GlkFrame, FindGameAsksAlan2BeforeAgtAndNeverTads) {
	struct Case {
		const char *gameId;
		const char *title;
		const char *listedId = nullptr; // when it is spelt otherwise than asked
	};
	const Case cases[] = {
		{"abloodylife", "A Bloody Life"},
		{"alan2", "Alan2 Game"},
		{"Adrift", "Adrift IF Game"},
		{"axeofkolt", "axeofkolt"},
		{"zcode", "Unknown Z-code game"},
		{"amfv", "A Mind Forever Voyaging"},
		{"talisman", "Talisman: Challenging the Sands of Time"},
		{"tads2", nullptr},
		{"1893", nullptr},
		// Asked in another case, the game comes back as listed.
		{"ALAN2", "Alan2 Game", "alan2"},
		{"AMFV", "A Mind Forever Voyaging", "amfv"},
		{"", nullptr},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.gameId);
		const PlainGameDescriptor game = glk->findGame(c.gameId);
		// A null title marks an id that must not be found, and the answer then has both fields
		// null rather than an echo of the id asked for.
		if (!c.title) {
			EXPECT_EQ(game.gameId, nullptr);
			EXPECT_EQ(game.description, nullptr);
			continue;
		}
		ASSERT_NE(game.gameId, nullptr);
		EXPECT_STREQ(game.gameId, c.listedId ? c.listedId : c.gameId);
		EXPECT_STREQ(game.description, c.title);
	}
}

TEST_F(GlkFrame, SupportedGamesFollowModuleOrderWithoutTads) {
	const PlainGameList games = glk->getSupportedGames();
	ASSERT_FALSE(games.empty());
	EXPECT_STREQ(games[0].gameId, "Adrift");
	// Collects the marker ids in the order the list yields them. The comparison below therefore
	// fails if one is missing, listed twice or out of order, while other games may stand between
	// them.
	std::vector<std::string> generic;
	std::set<std::string> ids;
	for (const PlainGameDescriptor &game : games) {
		ids.insert(game.gameId);
		for (const char *id : {"advsys", "abloodylife", "alan2", "alan3", "archetype", "transylvania", "glulx", "hugo",
		                       "eldor", "magnetic", "quest", "adventureland", "amfv", "zcode"})
			if (!std::strcmp(game.gameId, id))
				generic.push_back(id);
	}
	EXPECT_EQ(generic, (std::vector<std::string>{"advsys", "abloodylife", "alan2", "alan3", "archetype", "transylvania",
	                                              "glulx", "hugo", "eldor", "magnetic", "quest", "adventureland", "amfv",
	                                              "zcode"}));
	// The set drops repeats, so equal sizes mean that no id is listed twice in the same spelling.
	EXPECT_EQ(ids.size(), games.size());
	PlainGameList tads;
	Glk::TADS::TADSMetaEngine::getSupportedGames(tads);
	for (const PlainGameDescriptor &game : tads)
		EXPECT_EQ(ids.count(game.gameId), 0u) << game.gameId;
}

TEST_F(GlkFrame, EmptyListingYieldsNothing) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	EXPECT_TRUE(glk->detectGames(tree.listing()).empty());
}

TEST_F(GlkFrame, ClashCheckPassesOnOurListsAndFailsOnADuplicate) {
	Common::String message;
	EXPECT_TRUE(Common::callGuarded([this] { glk->detectClashes(); }, message)) << message.c_str();

	// The list ends with a null entry. "Hugo" must clash with the "hugo" already in the map
	// although the case differs, and the message keeps the spelling of the planted entry.
	const PlainGameDescriptor planted[] = {{"Hugo", "Planted"}, {nullptr, nullptr}};
	Glk::GameIdMap ids;
	ids["hugo"] = Common::String();
	EXPECT_FALSE(Common::callGuarded([&] { Glk::addClashIds(ids, planted); }, message));
	EXPECT_STREQ(message.c_str(), "Duplicate game Id found - Hugo");
}

TEST(GlkFrameRecords, ConstructorsFillTheHostRecord) {
	const std::string guiOptions = "\x03\x02\x01";
	// Without a language argument the record is English, and the file name lands in extraEntries
	// rather than in matchedFiles.
	const Glk::GlkDetectedGame plain("hugo", "Hugo IF Game", "story.hex", kStableGame);
	EXPECT_EQ(plain.engineId.std(), "glk");
	EXPECT_EQ(plain.language, Common::kLangEnglish);
	EXPECT_EQ(plain.platform, Common::kPlatformUnknown);
	EXPECT_EQ(plain.extra.std(), "");
	EXPECT_EQ(plain.getGUIOptions().std(), guiOptions);
	EXPECT_EQ(plain.extraEntries.getVal("filename").std(), "story.hex");
	EXPECT_FALSE(plain.hasUnknownFiles);
	EXPECT_TRUE(plain.matchedFiles.empty());

	const Glk::GlkDetectedGame variant("3monkeys", "Three Monkeys, One Cage", "r2", "Monkeys.taf", Common::kLangItalian, kStableGame);
	EXPECT_EQ(variant.extra.std(), "r2");
	EXPECT_EQ(variant.language, Common::kLangItalian);
	EXPECT_EQ(variant.extraEntries.getVal("filename").std(), "Monkeys.taf");

	const Glk::GlkDetectedGame language("hugo", "Hugo IF Game", "story.hex", Common::kLangGerman, kStableGame);
	EXPECT_EQ(language.language, Common::kLangGerman);
	EXPECT_EQ(language.extra.std(), "");

	// The size is above 2147483647, the largest signed 32-bit value, so it would not survive being
	// narrowed to that type on its way into matchedFiles.
	const Glk::GlkDetectedGame unknown("zcode", "Unknown Z-code game", Common::String("Story.Z5"),
	                                   Common::String("0123456789abcdef0123456789abcdef"), 4000000000u, kStableGame);
	EXPECT_EQ(unknown.language, Common::UNK_LANG);
	EXPECT_TRUE(unknown.hasUnknownFiles);
	EXPECT_TRUE(unknown.canBeAdded);
	EXPECT_EQ(unknown.getGUIOptions().std(), guiOptions);
	ASSERT_EQ(unknown.matchedFiles.size(), 1u);
	EXPECT_EQ(unknown.matchedFiles.getVal("Story.Z5").size, 4000000000LL);
	EXPECT_EQ(unknown.matchedFiles.getVal("Story.Z5").md5.std(), "0123456789abcdef0123456789abcdef");

	// Unlike the records constructed above, this one carries no GUI options.
	const DetectedGame record = Glk::makePlainRecord("aafn", "An Apple From Nowhere", "Corrupt", Common::kLangFrench, "a.ulx");
	EXPECT_EQ(record.engineId.std(), "glk");
	EXPECT_EQ(record.extra.std(), "Corrupt");
	EXPECT_EQ(record.language, Common::kLangFrench);
	EXPECT_TRUE(record.getGUIOptions().empty());
	EXPECT_EQ(record.extraEntries.getVal("filename").std(), "a.ulx");
}

} // namespace
