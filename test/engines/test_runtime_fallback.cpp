/*
 * Exercises the hand-off in which a detection module asks the run-time engine of the same id to
 * identify a directory. The fixture registers the module before each test, and handOff() calls
 * detectWithRunTimeEngine with empty file lists, so the outcome depends on the registered engine,
 * the user's setting and the warningDue flag. Tests then read the returned match, the fake
 * engine's call record and the collected warnings.
 */
#include "common/config-manager.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"
#include "engines/fake_runtime_engine.h"
#include "engines/runtime-fallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests compare these texts word for word with the collected warnings.
const char kDisabled[] = "HANDOFF: Fallback detection is disabled.";
const char kMissing[] = "Engine plugin for Handoff not present. Fallback detection is disabled.";

const ADGameDescription kEmptyTable[] = {AD_TABLE_END_MARKER};
const PlainGameDescriptor kIds[] = {{"handoff", "Hand-off"}, {nullptr, nullptr}};
// Tests compare this row's address, which shows that the engine's own answer came back through the
// hand-off.
const ADGameDescription kEngineRow = {"handoff", "Run-time", {AD_LISTEND}, Common::kLangEnglish, Common::kPlatformDOS, 0, ""};

class HandOffModule : public AdvancedMetaEngineDetection {
public:
	// The value 1234 lets a test recognise that the digest length reached the engine from this
	// module.
	HandOffModule() : AdvancedMetaEngineDetection(kEmptyTable, sizeof(ADGameDescription), kIds) { md5ByteLimit = 1234; }
	const char *getName() const override { return "Hand-off"; }
	const char *getEngineId() const override { return "handoff"; }
	const char *getOriginalCopyright() const override { return "Hand-off"; }
};

// Looks, finds nothing, and says so itself.
class LookingEngine : public AdvancedMetaEngine {
public:
	const char *getName() const override { return "Looking"; }
	ADDetectedGame fallbackDetectExtern(uint32_t, const FileNodeMap &, const Common::FSList &,
	                                    ADDetectedGameExtraInfo **) const override {
		return ADDetectedGame();
	}
};

// Asks the default first and then finds the copy itself.
class ChainingEngine : public AdvancedMetaEngine {
public:
	const char *getName() const override { return "Chaining"; }
	ADDetectedGame fallbackDetectExtern(uint32_t md5Bytes, const FileNodeMap &allFiles, const Common::FSList &fslist,
	                                    ADDetectedGameExtraInfo **extraInfo) const override {
		// The default's result is dropped. Calling it must not mark this engine as one without a
		// fallback, since the override goes on to answer.
		AdvancedMetaEngine::fallbackDetectExtern(md5Bytes, allFiles, fslist, extraInfo);
		return ADDetectedGame(&kEngineRow);
	}
};

class EngineHandOff : public RunTimeEngineTest {
protected:
	EngineHandOff() : RunTimeEngineTest("handoff") {}
	void SetUp() override { registerModule(module); }

	// The notices refer to the fixture's warningDue, so a flag cleared during one call stays
	// cleared for the next.
	ADDetectedGame handOff() {
		const RunTimeFallbackNotices notices = {kDisabled, kMissing, warningDue};
		return detectWithRunTimeEngine(module, notices, FileNodeMap(), Common::FSList());
	}

	HandOffModule module;
	bool warningDue = true;
};

TEST_F(EngineHandOff, EngineGetsTheModulesDigestLength) {
	FakeRunTimeEngine engine(&kEngineRow);
	// The engine claims kFileNames, yet the match must come back as kOwn: the hand-off replaces
	// the kind.
	engine.answerKind = MatchKind::kFileNames;
	registerEngine(&engine);

	const ADDetectedGame match = handOff();
	EXPECT_EQ(match.matchedRow, &kEngineRow);
	EXPECT_EQ(match.kind, MatchKind::kOwn) << "detection cannot tell how the engine went about it";
	EXPECT_EQ(engine.calls, 1);
	EXPECT_EQ(engine.lastMd5Bytes, 1234u);
	EXPECT_FALSE(engine.handedExtraInfo);
	EXPECT_TRUE(warnings.empty());
}

TEST_F(EngineHandOff, UserSettingSwitchesItOffAtEveryCall) {
	struct Case {
		const char *value; // null: not set
		const char *domain; // where it is set
		bool asked;
	};
	const Case cases[] = {
		{nullptr, "", true},
		{"true", "", true},
		{"false", "", false},
		{"no", "", false},
		{"false", "game", false}, // the active target's own setting
	};
	// All cases run in one test, so settings and warnings are cleared each time and a new engine
	// starts its call count at zero.
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.value ? c.value : "(missing)") + " in '" + c.domain + "'");
		ConfMan.reset();
		warnings.clear();
		ConfMan.setActiveDomain("game");
		// An empty domain in the case puts the value in the domain named here instead of the
		// active target's.
		if (c.value)
			ConfMan.set("always_run_fallback_detection_extern", c.value, c.domain[0] ? c.domain : "tarvex");
		FakeRunTimeEngine engine(&kEngineRow);
		registerEngine(&engine);

		// Two calls show that the setting applies each time and that its notice repeats: a refused
		// case expects kDisabled twice and no engine calls.
		const bool firstFound = handOff().matchedRow != nullptr;
		const bool secondFound = handOff().matchedRow != nullptr;
		EXPECT_EQ(firstFound, c.asked);
		EXPECT_EQ(secondFound, c.asked);
		EXPECT_EQ(engine.calls, c.asked ? 2 : 0);
		const std::vector<std::string> expected = c.asked ? std::vector<std::string>() : std::vector<std::string>{kDisabled, kDisabled};
		EXPECT_EQ(warnings, expected);
	}
}

TEST_F(EngineHandOff, UnregisteredModuleAsksNobody) {
	// Undoes SetUp's registration. An engine is still available, so the lack of calls comes from
	// the module alone.
	unregisterModule();
	FakeRunTimeEngine engine(&kEngineRow);
	registerEngine(&engine);

	EXPECT_EQ(handOff().matchedRow, nullptr);
	EXPECT_EQ(engine.calls, 0);
	EXPECT_TRUE(warnings.empty());
}

TEST_F(EngineHandOff, MissingEngineIsToldWhileDue) {
	// The first call warns and clears warningDue; the second finds nothing either but stays
	// silent.
	EXPECT_EQ(handOff().matchedRow, nullptr);
	EXPECT_EQ(handOff().matchedRow, nullptr);
	EXPECT_EQ(warnings, std::vector<std::string>{kMissing});
	EXPECT_FALSE(warningDue);
}

TEST_F(EngineHandOff, ObjectThatIsNoEngineIsAFatalError) {
	NotARunTimeEngine impostor;
	registerEngine(&impostor);
	Common::String message;
	// callGuarded returns false when the call ends in a fatal error and hands over its message.
	EXPECT_FALSE(Common::callGuarded([this] { handOff(); }, message));
	EXPECT_EQ(message, "Invalid cast of plugin Impostor");

	// A registered null object is fatal too, unlike an engine that was not registered, which just
	// warns. It has no name, so the message ends after the space.
	registerEngine(nullptr);
	EXPECT_FALSE(Common::callGuarded([this] { handOff(); }, message));
	EXPECT_EQ(message, "Invalid cast of plugin ");
}

TEST_F(EngineHandOff, TellsEnginesWithoutAFallbackOfTheirOwn) {
	const DefaultRunTimeEngine keeps;
	const LookingEngine looks;
	const ChainingEngine chains;
	struct Case {
		const AdvancedMetaEngine *engine;
		bool keptDefault;
		bool found;
	};
	const Case cases[] = {{&keeps, true, false}, {&looks, false, false}, {&chains, false, true}};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.engine->getName());
		// Starts at the opposite of the expected value, so the check fails unless the call really
		// writes the flag.
		bool keptDefault = !c.keptDefault;
		const ADDetectedGame match = c.engine->askFallbackDetectExtern(5000, FileNodeMap(), Common::FSList(), keptDefault);
		EXPECT_EQ(keptDefault, c.keptDefault);
		EXPECT_EQ(match.matchedRow != nullptr, c.found);
	}

	// An engine that keeps the default is present, so the hand-off finds nothing and does not
	// report it as missing.
	DefaultRunTimeEngine engine;
	registerEngine(&engine);
	EXPECT_EQ(handOff().matchedRow, nullptr);
	EXPECT_TRUE(warnings.empty());
}

} // namespace
