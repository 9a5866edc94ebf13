#include "base/detection/detection.h"
#include "engines/advancedDetector.h"
#include "engines/fake_runtime_engine.h"
#include "engines/plugins.h"
#include "tools/detect_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const ADGameDescription kEmptyTable[] = {AD_TABLE_END_MARKER};
const PlainGameDescriptor kIds[] = {{"fakegame", "Fake Game"}, {nullptr, nullptr}};
const ADGameDescription kFoundRow = {"fakegame", "Run-time", {AD_LISTEND}, Common::kLangEnglish, Common::kPlatformWindows, 0, ""};

class FakeDetection : public AdvancedMetaEngineDetection {
public:
	FakeDetection() : AdvancedMetaEngineDetection(kEmptyTable, sizeof(ADGameDescription), kIds) {}
	const char *getName() const override { return "Fake"; }
	const char *getEngineId() const override { return "fake"; }
	const char *getOriginalCopyright() const override { return "Fake"; }
};

struct Tracked : PluginObject {
	bool *deleted;
	explicit Tracked(bool *flag) : deleted(flag) {}
	~Tracked() override { *deleted = true; }
	const char *getName() const override { return "tracked"; }
};

TEST(PluginsTest, StaticPluginOwnsItsObject) {
	bool deleted = false;
	{
		StaticPlugin plugin(new Tracked(&deleted), kPluginTypeEngineDetection);
		EXPECT_STREQ("tracked", plugin.getName());
		EXPECT_EQ(nullptr, plugin.getEngineId());
	}
	EXPECT_TRUE(deleted);
}

TEST(PluginsTest, RunTimeEngineIsFoundThroughItsDetectionPlugin) {
	StaticPlugin detection(new FakeDetection, kPluginTypeEngineDetection);
	FakeRunTimeEngine engine(&kFoundRow);
	Plugin enginePlugin(&engine, kPluginTypeEngine);

	EngineMan.addPlugin(&detection);
	EXPECT_EQ(&detection, EngineMan.findPlugin("fake"));
	EXPECT_EQ(nullptr, EngineMan.findPlugin("other"));
	EXPECT_EQ(nullptr, PluginMan.getEngineFromMetaEngine(&detection));

	PluginMan.addEnginePlugin("fake", &enginePlugin);
	const Plugin *found = PluginMan.getEngineFromMetaEngine(EngineMan.findPlugin("fake"));
	ASSERT_EQ(&enginePlugin, found);
	const AdvancedMetaEngine *runTime = dynamic_cast<const AdvancedMetaEngine *>(found->getObject());
	ASSERT_NE(nullptr, runTime);
	FileNodeMap files;
	ADDetectedGame match = runTime->fallbackDetectExtern(5000, files, Common::FSList());
	EXPECT_EQ(&kFoundRow, match.matchedRow);
	EXPECT_EQ(5000u, engine.lastMd5Bytes);

	PluginMan.removeEnginePlugin("fake");
	EngineMan.removePlugin(&detection);
	EXPECT_EQ(nullptr, PluginMan.getEngineFromMetaEngine(&detection));
	EXPECT_EQ(nullptr, EngineMan.findPlugin("fake"));
}

TEST(PluginsTest, DefaultRunTimeFallbackFindsNothing) {
	DefaultRunTimeEngine engine;
	FileNodeMap files;
	EXPECT_EQ(nullptr, engine.fallbackDetectExtern(5000, files, Common::FSList()).matchedRow);
}

std::string withCase(const char *text, int (*change)(int)) {
	std::string changed(text);
	std::transform(changed.begin(), changed.end(), changed.begin(), [change](unsigned char c) { return static_cast<char>(change(c)); });
	return changed;
}

// Users and old settings files do not always spell an identifier in the
// list's letter case; every engine finds its games in any case.
TEST(PluginsTest, EveryEngineFindsItsGamesWhateverTheirCase) {
	std::vector<std::unique_ptr<Plugin>> plugins;
	for (Plugin *plugin : DetectionDynamic().getPlugins())
		plugins.emplace_back(plugin);
	ASSERT_EQ(91u, plugins.size());
	for (const std::unique_ptr<Plugin> &plugin : plugins) {
		const auto *module = dynamic_cast<const MetaEngineDetection *>(plugin->getObject());
		ASSERT_NE(nullptr, module);
		SCOPED_TRACE(module->getEngineId());
		for (const PlainGameDescriptor &game : module->getSupportedGames()) {
			const std::string spellings[] = {game.gameId, withCase(game.gameId, ::toupper), withCase(game.gameId, ::tolower)};
			for (const std::string &asked : spellings) {
				const PlainGameDescriptor found = module->findGame(asked.c_str());
				EXPECT_STREQ(game.gameId, found.gameId) << asked;
				EXPECT_STREQ(game.description, found.description) << asked;
			}
		}
	}
}

TEST(PluginsTest, FindCommandTakesAnIdentifierInAnyCase) {
	struct Case {
		const char *engine;
		const char *asked;
		const char *listed;
	};
	const Case cases[] = {
		{"access", "AMAZON", "amazon"},
		{"agos", "SIMON1", "simon1"},
		{"scumm", "MONKEY", "monkey"},
		{"scumm", "PUTTTIME", "putttime"},
	};
	for (const Case &c : cases) {
		const DetectRunner::Outcome run = DetectRunner::runDetect({"find", c.engine, c.asked});
		EXPECT_EQ(0, run.status) << c.asked << ": " << run.err;
		EXPECT_NE(std::string::npos, run.out.find(c.listed)) << c.asked << ": " << run.out;
	}
}

} // namespace
