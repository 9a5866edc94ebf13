#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/fs.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"
#include "engines/plugins.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(WINTERMUTE)

namespace {

const char kSettingKey[] = "always_run_fallback_detection_extern";
const char kDisabledWarning[] = "WINTERMUTE: Fallback detection is disabled.";
const char kMissingEngineWarning[] = "Engine plugin for Wintermute not present. Fallback detection is disabled.";

const ADGameDescription kEngineRow = {"wintermute", "Found by the engine", {AD_LISTEND}, Common::kLangEnglish, Common::kPlatformWindows, 0, ""};

// A run-time engine that recognises every directory.
class DetectingEngine : public AdvancedMetaEngine {
public:
	const char *getName() const override { return "Wintermute run-time"; }
	const char *getEngineId() const override { return "wintermute"; }
	ADDetectedGame fallbackDetectExtern(uint32_t md5Bytes, const FileNodeMap &, const Common::FSList &,
	                                    ADDetectedGameExtraInfo **extraInfo) const override {
		++calls;
		lastMd5Bytes = md5Bytes;
		lastExtraInfo = extraInfo;
		return ADDetectedGame(&kEngineRow);
	}
	mutable int calls = 0;
	mutable uint32_t lastMd5Bytes = 0;
	mutable ADDetectedGameExtraInfo **lastExtraInfo = reinterpret_cast<ADDetectedGameExtraInfo **>(1);
};

// A run-time engine that keeps the default answer.
class SilentEngine : public AdvancedMetaEngine {
public:
	const char *getName() const override { return "Wintermute run-time"; }
	const char *getEngineId() const override { return "wintermute"; }
};

// Something registered under the engine's id that is no run-time engine.
class NotAnEngine : public PluginObject {
public:
	const char *getName() const override { return "Wintermute impostor"; }
	const char *getEngineId() const override { return "wintermute"; }
};

class WintermuteFallback : public ::testing::Test {
protected:
	void SetUp() override {
		module.reset(g_WINTERMUTE_DETECTION_getObject());
		detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
		ASSERT_NE(detector, nullptr);
		detectionPlugin = std::make_unique<Plugin>(module.get(), kPluginTypeEngineDetection);
		EngineMan.addPlugin(detectionPlugin.get());
	}
	void TearDown() override {
		PluginMan.removeEnginePlugin("wintermute");
		EngineMan.removePlugin(detectionPlugin.get());
		ConfMan.reset();
	}

	void registerEngine(PluginObject *engine) {
		enginePlugin = std::make_unique<Plugin>(engine, kPluginTypeEngine);
		PluginMan.addEnginePlugin("wintermute", enginePlugin.get());
	}

	ADDetectedGame fallback() const { return detector->fallbackDetect(FileNodeMap(), Common::FSList()); }

	std::unique_ptr<PluginObject> module;
	AdvancedMetaEngineDetection *detector = nullptr;
	std::unique_ptr<Plugin> detectionPlugin;
	std::unique_ptr<Plugin> enginePlugin;
	WarningLog warningLog;
	std::vector<std::string> &warnings = warningLog.warnings;
};

TEST_F(WintermuteFallback, HandsTheDirectoryToTheRunTimeEngine) {
	DetectingEngine engine;
	registerEngine(&engine);

	const ADDetectedGame match = fallback();
	EXPECT_EQ(match.matchedRow, &kEngineRow);
	EXPECT_EQ(engine.calls, 1);
	EXPECT_EQ(engine.lastMd5Bytes, detector->getMD5ByteLimit());
	EXPECT_EQ(engine.lastExtraInfo, nullptr);
	EXPECT_TRUE(warnings.empty());
}

TEST_F(WintermuteFallback, ScanReportsWhatTheEngineFound) {
	DetectingEngine engine;
	registerEngine(&engine);

	const DetectedGames games = detector->detectGames(Common::FSList());
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].gameId, "wintermute");
	EXPECT_EQ(games[0].extra, "Found by the engine");
}

// Only a stored "false" switches the engine's detection off; "true" is as
// good as no setting at all.
TEST_F(WintermuteFallback, SettingDecidesWhetherTheEngineIsAsked) {
	struct Case {
		const char *value; // null: the key is not set
		bool asked;
	};
	const Case cases[] = {{nullptr, true}, {"true", true}, {"false", false}};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.value ? c.value : "(missing)");
		ConfMan.reset();
		warnings.clear();
		if (c.value)
			ConfMan.set(kSettingKey, c.value);
		DetectingEngine engine;
		registerEngine(&engine);

		const ADDetectedGame match = fallback();
		EXPECT_EQ(match.matchedRow != nullptr, c.asked);
		EXPECT_EQ(engine.calls, c.asked ? 1 : 0);
		if (c.asked)
			EXPECT_TRUE(warnings.empty());
		else
			EXPECT_EQ(warnings, std::vector<std::string>{kDisabledWarning});
	}
}

TEST_F(WintermuteFallback, WithoutItsDetectionPluginNothingIsAsked) {
	EngineMan.removePlugin(detectionPlugin.get());
	ASSERT_EQ(EngineMan.findPlugin("wintermute"), nullptr);
	DetectingEngine engine;
	registerEngine(&engine);

	EXPECT_EQ(fallback().matchedRow, nullptr);
	EXPECT_EQ(engine.calls, 0);
	EXPECT_TRUE(warnings.empty());
}

// The missing engine is told once per run of the program; the test runs in
// a fresh process so that no earlier test has used up the warning.
TEST_F(WintermuteFallback, MissingEngineIsToldOnce) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			const bool firstFound = fallback().matchedRow != nullptr;
			const bool secondFound = fallback().matchedRow != nullptr;
			const bool toldOnce = warnings == std::vector<std::string>{kMissingEngineWarning};
			std::_Exit(!firstFound && !secondFound && toldOnce ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}

TEST_F(WintermuteFallback, EngineKeepingTheDefaultFindsNothing) {
	SilentEngine engine;
	registerEngine(&engine);

	EXPECT_EQ(fallback().matchedRow, nullptr);
	EXPECT_TRUE(warnings.empty());
}

TEST_F(WintermuteFallback, ObjectThatIsNoEngineIsAFatalError) {
	NotAnEngine impostor;
	registerEngine(&impostor);

	Common::String message;
	const bool completed = Common::callGuarded([this] { fallback(); }, message);
	EXPECT_FALSE(completed);
	EXPECT_EQ(message, "Invalid cast of plugin Wintermute impostor");
}

} // namespace
