#ifndef TEST_ENGINES_FAKE_RUNTIME_ENGINE_H
#define TEST_ENGINES_FAKE_RUNTIME_ENGINE_H

// Stand-ins for the run-time engine plugin that a full host loads beside a
// detection module, and a fixture that registers both with the host the
// way loading them would, for the tests of modules that hand directories
// no row names over to their engine.

#include "common/config-manager.h"
#include "common/warning_log.h"
#include "engines/advancedDetector.h"
#include "engines/plugins.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A run-time engine that recognises every directory as `answer`, and notes
// how it was asked.
class FakeRunTimeEngine : public AdvancedMetaEngine {
public:
	explicit FakeRunTimeEngine(const ADGameDescription *answer) : _answer(answer) {}

	const char *getName() const override { return "Fake run-time engine"; }
	ADDetectedGame fallbackDetectExtern(uint32_t md5Bytes, const FileNodeMap &, const Common::FSList &,
	                                    ADDetectedGameExtraInfo **extraInfo) const override {
		++calls;
		lastMd5Bytes = md5Bytes;
		handedExtraInfo = extraInfo != nullptr;
		ADDetectedGame match(_answer);
		match.kind = answerKind;
		return match;
	}

	// The kind the engine gives its answer, whatever rule it went by.
	MatchKind answerKind = MatchKind::kOwn;
	mutable int calls = 0;
	mutable uint32_t lastMd5Bytes = 0;
	mutable bool handedExtraInfo = false;

private:
	const ADGameDescription *_answer;
};

// A run-time engine with no fallback of its own: it keeps the default.
class DefaultRunTimeEngine : public AdvancedMetaEngine {
public:
	const char *getName() const override { return "Default run-time engine"; }
};

// Something registered as an engine's run-time plugin that is no run-time engine.
class NotARunTimeEngine : public PluginObject {
public:
	const char *getName() const override { return "Impostor"; }
};

// Registers a detection module with EngineMan and run-time engines with
// PluginMan under the module's engine id; when the test ends both are taken
// away again and the settings are reset. The warnings logged meanwhile are
// in `warnings`.
class RunTimeEngineTest : public ::testing::Test {
protected:
	explicit RunTimeEngineTest(const char *engineId) : _engineId(engineId) {}

	void TearDown() override {
		PluginMan.removeEnginePlugin(_engineId.c_str());
		unregisterModule();
		ConfMan.reset();
	}

	// As loading the detection plugin does.
	void registerModule(PluginObject &module) {
		unregisterModule();
		_modulePlugin = std::make_unique<Plugin>(&module, kPluginTypeEngineDetection);
		EngineMan.addPlugin(_modulePlugin.get());
	}
	void unregisterModule() {
		if (_modulePlugin)
			EngineMan.removePlugin(_modulePlugin.get());
		_modulePlugin.reset();
	}

	// Makes `engine` (owned by the test; null for a plugin without an
	// object) the engine's run-time plugin, in place of the one before.
	void registerEngine(PluginObject *engine) {
		auto plugin = std::make_unique<Plugin>(engine, kPluginTypeEngine);
		PluginMan.addEnginePlugin(_engineId.c_str(), plugin.get());
		_enginePlugin = std::move(plugin);
	}

	WarningLog warningLog;
	std::vector<std::string> &warnings = warningLog.warnings;

private:
	std::string _engineId;
	std::unique_ptr<Plugin> _modulePlugin;
	std::unique_ptr<Plugin> _enginePlugin;
};

#endif
