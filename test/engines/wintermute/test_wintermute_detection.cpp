/*
 * Checks how the detection module passes its fallback on to an engine plugin found at run time.
 * The fixture creates and registers the module, each test registers a fake engine of its own or
 * none, and fallback() then drives the module directly. The outcome is read from the returned row,
 * the engine's call counter and the collected warnings.
 */
#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/fs.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"
#include "engines/fake_runtime_engine.h"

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

// Its file list holds nothing but the end marker. Tests compare the row's address, so a match has
// to be this very object and not a copy.
const ADGameDescription kEngineRow = {"wintermute", "Found by the engine", {AD_LISTEND}, Common::kLangEnglish, Common::kPlatformWindows, 0, ""};

class WintermuteFallback : public RunTimeEngineTest {
protected:
	WintermuteFallback() : RunTimeEngineTest("wintermute") {}
	void SetUp() override {
		module.reset(g_WINTERMUTE_DETECTION_getObject());
		// The detector is a second view of the object that module owns, so it is valid only as
		// long as module holds it. A failed cast ends SetUp with a fatal failure, and the test
		// body does not run.
		detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
		ASSERT_NE(detector, nullptr);
		registerModule(*module);
	}

	// Map and listing are empty because the fake engine answers with its row whatever the
	// directory holds.
	ADDetectedGame fallback() const { return detector->fallbackDetect(FileNodeMap(), Common::FSList()); }

	std::unique_ptr<PluginObject> module;
	AdvancedMetaEngineDetection *detector = nullptr;
};

TEST_F(WintermuteFallback, HandsTheDirectoryToTheRunTimeEngine) {
	FakeRunTimeEngine engine(&kEngineRow);
	registerEngine(&engine);

	const ADDetectedGame match = fallback();
	EXPECT_EQ(match.matchedRow, &kEngineRow);
	EXPECT_EQ(engine.calls, 1);
	// The engine has to work with the same digest limit as the detector that asks it.
	EXPECT_EQ(engine.lastMd5Bytes, detector->getMD5ByteLimit());
	EXPECT_FALSE(engine.handedExtraInfo);
	EXPECT_TRUE(warnings.empty());
}

TEST_F(WintermuteFallback, ScanReportsWhatTheEngineFound) {
	FakeRunTimeEngine engine(&kEngineRow);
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
		// Settings and warnings would otherwise carry over from the case before: the null case
		// must find the key missing, and each comparison below expects the warnings of its own
		// call only.
		ConfMan.reset();
		warnings.clear();
		if (c.value)
			ConfMan.set(kSettingKey, c.value);
		FakeRunTimeEngine engine(&kEngineRow);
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
	unregisterModule();
	ASSERT_EQ(EngineMan.findPlugin("wintermute"), nullptr);
	FakeRunTimeEngine engine(&kEngineRow);
	registerEngine(&engine);

	// The detector object still exists and an engine is registered, yet the missing plugin entry
	// alone stops the request, and does so without a warning.
	EXPECT_EQ(fallback().matchedRow, nullptr);
	EXPECT_EQ(engine.calls, 0);
	EXPECT_TRUE(warnings.empty());
}

// The missing engine is told once per run of the program; the test runs in
// a fresh process so that no earlier test has used up the warning.
TEST_F(WintermuteFallback, MissingEngineIsToldOnce) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child process reports through its exit code: 0 only if both calls found nothing and the
	// warning list holds exactly one entry after the second. _Exit skips destructors and exit
	// handlers, so nothing else can alter that code.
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
	DefaultRunTimeEngine engine;
	registerEngine(&engine);

	EXPECT_EQ(fallback().matchedRow, nullptr);
	EXPECT_TRUE(warnings.empty());
}

TEST_F(WintermuteFallback, ObjectThatIsNoEngineIsAFatalError) {
	NotARunTimeEngine impostor;
	registerEngine(&impostor);

	Common::String message;
	// The fatal error ends the guarded call early, so callGuarded returns false and hands back the
	// error text.
	const bool completed = Common::callGuarded([this] { fallback(); }, message);
	EXPECT_FALSE(completed);
	EXPECT_EQ(message, "Invalid cast of plugin Impostor");
}

} // namespace
