#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "engines/metaengine.h"

#include <gtest/gtest.h>

#include <memory>

DECLARE_DETECTION_MODULE(NANCY)

namespace {

class NancyDefaults : public testing::Test {
protected:
	void TearDown() override { ConfMan.reset(); }

	void registerFor(const Common::String &target) {
		std::unique_ptr<PluginObject> module(g_NANCY_DETECTION_getObject());
		const auto *detector = dynamic_cast<const MetaEngineDetection *>(module.get());
		ASSERT_NE(detector, nullptr);
		detector->registerDefaultSettings(target);
	}

	static void expectEngineValues(const char *target) {
		EXPECT_EQ(ConfMan.getInt("music_volume", target), 137);
		EXPECT_EQ(ConfMan.getInt("speech_volume", target), 137);
		EXPECT_EQ(ConfMan.getInt("sfx_volume", target), 130);
		EXPECT_TRUE(ConfMan.getBool("subtitles", target));
	}
};

// The values land in the target's own domain, not among the defaults, and
// replace whatever the target held; other keys of the target stay.
TEST_F(NancyDefaults, OverwritesTheTargetsValues) {
	ConfMan.addGameDomain("nancy1");
	ConfMan.setInt("music_volume", 20, "nancy1");
	ConfMan.setInt("sfx_volume", 255, "nancy1");
	ConfMan.setBool("subtitles", false, "nancy1");
	ConfMan.set("gameid", "nancy1", "nancy1");

	registerFor("nancy1");

	expectEngineValues("nancy1");
	EXPECT_TRUE(ConfMan.hasKey("speech_volume", "nancy1"));
	EXPECT_FALSE(ConfMan.hasDefault("music_volume"));
	EXPECT_EQ(ConfMan.get("gameid", "nancy1"), "nancy1");

	// A second call overwrites again, after the user changed a value.
	ConfMan.setInt("music_volume", 5, "nancy1");
	registerFor("nancy1");
	expectEngineValues("nancy1");
}

// Without a game target the application's own settings are left alone.
TEST_F(NancyDefaults, WritesNothingWithoutAGameTarget) {
	ConfMan.setInt("music_volume", 42, Common::ConfigManager::kApplicationDomain);

	registerFor("");
	registerFor(Common::ConfigManager::kApplicationDomain);

	EXPECT_EQ(ConfMan.getInt("music_volume", Common::ConfigManager::kApplicationDomain), 42);
	EXPECT_FALSE(ConfMan.hasKey("subtitles", Common::ConfigManager::kApplicationDomain));
}

} // namespace
