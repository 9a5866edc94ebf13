#include "engines/advancedDetector.h"
#include "engines/plugins.h"

#include <gtest/gtest.h>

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

// A run-time engine as a full host would load it.
class FakeEngine : public AdvancedMetaEngine {
public:
	const char *getName() const override { return "Fake engine"; }
	const char *getEngineId() const override { return "fake"; }
	ADDetectedGame fallbackDetectExtern(uint32_t md5Bytes, const FileNodeMap &, const Common::FSList &,
	                                    ADDetectedGameExtraInfo **) const override {
		lastMd5Bytes = md5Bytes;
		return ADDetectedGame(&kFoundRow);
	}
	mutable uint32_t lastMd5Bytes = 0;
};

class QuietEngine : public AdvancedMetaEngine {
public:
	const char *getName() const override { return "Quiet engine"; }
	const char *getEngineId() const override { return "fake"; }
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
	FakeEngine engine;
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
	QuietEngine engine;
	FileNodeMap files;
	EXPECT_EQ(nullptr, engine.fallbackDetectExtern(5000, files, Common::FSList()).matchedRow);
}

} // namespace
