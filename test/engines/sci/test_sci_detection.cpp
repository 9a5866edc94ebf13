/*
 * Tests the SCI detection module from outside, through the object its plugin entry point returns.
 * One group checks the fallback, where a fake run-time engine answers for games the tables do not
 * list. The other builds the options panel for a target, loads it from the shared configuration,
 * saves it back and compares the stored keys. Which widgets appear follows from the GUI option
 * codes stored for the target, so those have to be set before the panel is built.
 */
#include "base/detection/detection-export.h"
#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/textconsole.h"
#include "engines/advancedDetector.h"
#include "engines/fake_runtime_engine.h"
#include "gui/options-container.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

DECLARE_DETECTION_MODULE(SCI)

namespace {

const char kTarget[] = "kq6-cd";
const char kDisabledWarning[] = "SCI: Fallback detection is disabled.";
const char kMissingEngineWarning[] = "Engine plugin for SCI not present. Fallback detection is disabled.";

// Names no files, so a result carrying this text can only have come from the fake engine.
const ADGameDescription kEngineRow = {"sci-fanmade", "Found by the engine", {AD_LISTEND}, Common::kLangEnglish, Common::kPlatformDOS, 0, ""};

class SciModuleTest : public RunTimeEngineTest {
protected:
	SciModuleTest() : RunTimeEngineTest("sci") {}
	void SetUp() override {
		module.reset(g_SCI_DETECTION_getObject());
		// A second view of the object that module owns; it must not be deleted and is valid as
		// long as module is.
		detector = dynamic_cast<AdvancedMetaEngineDetection *>(module.get());
		ASSERT_NE(detector, nullptr);
	}

	std::unique_ptr<PluginObject> module;
	AdvancedMetaEngineDetection *detector = nullptr;
};

using SciFallback = SciModuleTest;

TEST_F(SciFallback, UnlistedGameIsTheRunTimeEnginesAnswer) {
	registerModule(*module);
	FakeRunTimeEngine engine(&kEngineRow);
	registerEngine(&engine);

	// An empty listing matches no known game, which forces the fallback.
	const DetectedGames games = detector->detectGames(Common::FSList());
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].engineId, "sci");
	EXPECT_EQ(games[0].extra, "Found by the engine");
	EXPECT_EQ(engine.calls, 1);
	EXPECT_TRUE(warnings.empty());
}

TEST_F(SciFallback, SwitchedOffByTheUserAtEveryCall) {
	registerModule(*module);
	FakeRunTimeEngine engine(&kEngineRow);
	registerEngine(&engine);
	// The engine is registered here too, so the setting alone explains why it is not called. Two
	// calls give two warnings, as this one is repeated, unlike the one for a missing engine.
	ConfMan.setBool("always_run_fallback_detection_extern", false);

	EXPECT_TRUE(detector->detectGames(Common::FSList()).empty());
	EXPECT_TRUE(detector->detectGames(Common::FSList()).empty());
	EXPECT_EQ(engine.calls, 0);
	EXPECT_EQ(warnings, (std::vector<std::string>{kDisabledWarning, kDisabledWarning}));
}

// Once per run of the program: the test runs in a fresh process so that no
// earlier test has used up the warning.
TEST_F(SciFallback, MissingEngineIsToldOnFirstCallOnly) {
	registerModule(*module);
	// With this style googletest starts the test program anew for the child, instead of only
	// forking the current process.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child cannot report expectations to its parent, so the four observations are folded into
	// the exit status: 0 if both calls found nothing and the list held the one warning after the
	// first call and still after the second.
	EXPECT_EXIT(
		{
			const bool firstFound = !detector->detectGames(Common::FSList()).empty();
			const bool toldFirst = warnings == std::vector<std::string>{kMissingEngineWarning};
			const bool secondFound = !detector->detectGames(Common::FSList()).empty();
			const bool toldOnce = warnings == std::vector<std::string>{kMissingEngineWarning};
			std::_Exit(!firstFound && toldFirst && !secondFound && toldOnce ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}

TEST_F(SciModuleTest, DefaultMidiModeIsStandard) {
	detector->registerDefaultSettings(kTarget);
	// Nothing has been stored for the target yet, so the value 0 read next is the registered
	// default.
	EXPECT_TRUE(ConfMan.hasDefault("midi_mode"));
	EXPECT_EQ(ConfMan.getInt("midi_mode", kTarget), 0);
	// The defaults of the extra options the target offers come with it.
	ConfMan.set("guioptions", Common::getGameGUIOptionsDescription("7"), kTarget);
	detector->registerDefaultSettings(kTarget);
	EXPECT_TRUE(ConfMan.getBool("enable_high_resolution_graphics", kTarget));
}

class SciOptionsPanel : public SciModuleTest {
protected:
	// A panel for a target whose stored GUI options carry `codes`.
	std::unique_ptr<GUI::OptionsContainerWidget> panelFor(const char *codes) {
		// The panel is built from the target's stored options, so they are written first. Whatever
		// the target had under "guioptions" is replaced.
		ConfMan.set("guioptions", Common::getGameGUIOptionsDescription(codes), kTarget);
		auto *sci = dynamic_cast<const MetaEngineDetection *>(module.get());
		return std::unique_ptr<GUI::OptionsContainerWidget>(sci->buildEngineOptionsWidgetStatic(&dialog, "GameOptions_Engine", kTarget));
	}

	// Gives null both when no widget has the name and when it has another type than W, so
	// asserting on the result checks both at once.
	template<class W>
	W *widget(const GUI::OptionsContainerWidget &panel, const char *key) {
		return dynamic_cast<W *>(panel.findWidget(Common::String("SciGameOptionsDialog.") + key));
	}

	GUI::GuiObject dialog{"GameOptions"};
};

TEST_F(SciOptionsPanel, OffersTheTargetsOptionsOnly) {
	const auto panel = panelFor("67");
	ASSERT_NE(panel, nullptr);
	EXPECT_EQ(panel->getName(), "GameOptions_Engine");
	EXPECT_EQ(panel->getBoss(), &dialog);
	EXPECT_EQ(panel->getDialogLayout(), "SciGameOptionsDialog");
	EXPECT_EQ(panel->getDomain(), kTarget);

	// Code 6 stands for the dithering option and 7 for high resolution graphics, one checkbox
	// apiece.
	ASSERT_EQ(panel->getWidgetCount(), 2u);
	const auto *dithering = widget<GUI::CheckboxWidget>(*panel, "disable_dithering");
	const auto *hires = widget<GUI::CheckboxWidget>(*panel, "enable_high_resolution_graphics");
	ASSERT_NE(dithering, nullptr);
	ASSERT_NE(hires, nullptr);
	EXPECT_EQ(dithering->getLabel(), "Skip EGA dithering pass (full color backgrounds)");
	EXPECT_EQ(dithering->getTooltip(), "Skip dithering pass in EGA games, graphics are shown with full colors");
	EXPECT_EQ(hires->getLabel(), "Enable high resolution graphics");
	// Asks for the base type, so null here means that no such widget exists, not that it is of
	// another kind.
	EXPECT_EQ(widget<GUI::Widget>(*panel, "midi_mode"), nullptr);
}

TEST_F(SciOptionsPanel, MidiModeChooserForCodeTwo) {
	const auto panel = panelFor("2");
	ASSERT_EQ(panel->getWidgetCount(), 2u);
	const auto *label = widget<GUI::StaticTextWidget>(*panel, "midi_mode_desc");
	ASSERT_NE(label, nullptr);
	EXPECT_EQ(label->getLabel(), "MIDI mode:");
	EXPECT_EQ(label->getTooltip(), "When using external MIDI devices (e.g. through USB-MIDI), select your device here");
	EXPECT_EQ(label->getAlign(), 5);

	const auto *popUp = widget<GUI::PopUpWidget>(*panel, "midi_mode");
	ASSERT_NE(popUp, nullptr);
	ASSERT_EQ(popUp->getEntryCount(), 3u);
	// The tags are the values stored in "midi_mode" and do not follow the order shown: the second
	// entry has tag 2 and the third has tag 1. Code that mixes up index and tag would swap these
	// two devices.
	const std::pair<const char *, int> expected[] = {
		{"Standard (GM / MT-32)", 0}, {"Roland D-110 / D-10 / D-20", 2}, {"Yamaha FB-01", 1}};
	for (size_t i = 0; i < 3; ++i) {
		EXPECT_EQ(popUp->getEntry(i)->label, expected[i].first);
		EXPECT_EQ(popUp->getEntry(i)->tag, expected[i].second);
	}
	// Building the panel selects nothing; the choice is made by load().
	EXPECT_EQ(popUp->getSelected(), -1);
}

TEST_F(SciOptionsPanel, MidiModeLoadAndSave) {
	// One round of load and save. In the first case "midi_mode" is 0 but the older "native_fb01"
	// is true, so the FB-01 entry is shown and its tag 1 is saved. In the case of mode 9 no entry
	// has that tag, the label stays empty and -1 is saved.
	struct Case {
		const char *name;
		const char *codes;
		const char *midiMode;   // stored; null: not stored
		const char *nativeFb01; // stored; null: not stored
		const char *shown;      // selected label; null: no chooser
		int saved;              // "midi_mode" after saving; -2: not written
	};
	const Case cases[] = {
		{"older FB-01 setting wins", "2", "0", "true", "Yamaha FB-01", 1},
		{"stored mode", "2", "2", nullptr, "Roland D-110 / D-10 / D-20", 2},
		{"FB-01 setting off", "2", "2", "false", "Roland D-110 / D-10 / D-20", 2},
		{"registered default", "2", nullptr, nullptr, "Standard (GM / MT-32)", 0},
		{"unknown mode", "2", "9", nullptr, "", -1},
		{"no chooser", "6", "2", "true", nullptr, -2},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		// Drops what the previous case stored; otherwise a null field would not mean "not stored".
		// The defaults are lost with it and are registered again.
		ConfMan.reset();
		detector->registerDefaultSettings(kTarget);
		if (c.midiMode)
			ConfMan.set("midi_mode", c.midiMode, kTarget);
		if (c.nativeFb01)
			ConfMan.set("native_fb01", c.nativeFb01, kTarget);
		const auto panel = panelFor(c.codes);
		panel->load();

		const auto *popUp = widget<GUI::PopUpWidget>(*panel, "midi_mode");
		ASSERT_EQ(popUp != nullptr, c.shown != nullptr);
		if (popUp) {
			EXPECT_EQ(popUp->getSelectedLabel(), c.shown);
		}

		EXPECT_TRUE(panel->save());
		// Saving removes the older key in each of these cases, even where the panel has no
		// chooser.
		EXPECT_FALSE(ConfMan.hasKey("native_fb01", kTarget));
		if (c.saved == -2) {
			// Without a chooser the stored mode stays as it was.
			EXPECT_EQ(ConfMan.get("midi_mode", kTarget), c.midiMode);
		} else {
			EXPECT_EQ(ConfMan.getInt("midi_mode", kTarget), c.saved);
		}
	}
}

TEST_F(SciOptionsPanel, CheckboxesShowAndStoreTheirSettings) {
	ConfMan.setBool("disable_dithering", true, kTarget);
	// Comes before the defaults are registered because it stores the option codes, and these
	// decide which options get a default.
	const auto panel = panelFor("67");
	detector->registerDefaultSettings(kTarget);
	panel->load();
	auto *dithering = widget<GUI::CheckboxWidget>(*panel, "disable_dithering");
	auto *hires = widget<GUI::CheckboxWidget>(*panel, "enable_high_resolution_graphics");
	EXPECT_TRUE(dithering->getState());
	EXPECT_TRUE(hires->getState()); // from the registered default

	dithering->setState(false);
	hires->setState(false);
	EXPECT_TRUE(panel->save());
	EXPECT_EQ(ConfMan.get("disable_dithering", kTarget), "false");
	// The value equals neither the default nor "unset": false has to be written out, or the
	// registered default of true would come back at the next load.
	EXPECT_TRUE(ConfMan.hasKey("enable_high_resolution_graphics", kTarget));
	EXPECT_FALSE(ConfMan.getBool("enable_high_resolution_graphics", kTarget));
	// Options the game does not offer are left alone.
	EXPECT_FALSE(ConfMan.hasKey("enable_black_lined_video", kTarget));
	EXPECT_FALSE(ConfMan.hasKey("midi_mode", kTarget));
}

// The layout places every option, offered or not.
TEST_F(SciOptionsPanel, LayoutHoldsEveryOption) {
	// No codes, so the panel has no widgets at all, yet the layout below is complete.
	const auto panel = panelFor("");
	EXPECT_EQ(panel->getWidgetCount(), 0u);
	GUI::ThemeEval layouts;
	panel->defineLayout(layouts, "SciGameOptionsDialog", "GlobalOptions");

	const GUI::LayoutNode *dialogNode = layouts.findDialog("SciGameOptionsDialog");
	ASSERT_NE(dialogNode, nullptr);
	EXPECT_EQ(dialogNode->overlays, "GlobalOptions");
	ASSERT_EQ(dialogNode->children.size(), 1u);
	const GUI::LayoutNode &column = dialogNode->children[0];
	EXPECT_EQ(column.direction, GUI::LayoutNode::Direction::kVertical);
	ASSERT_TRUE(column.hasPadding);
	EXPECT_EQ(column.padding.left, 16);
	EXPECT_EQ(column.padding.right, 16);
	EXPECT_EQ(column.padding.top, 16);
	EXPECT_EQ(column.padding.bottom, 16);

	const char *const keys[] = {
		"disable_dithering", "enable_high_resolution_graphics", "enable_black_lined_video", "enable_hq_video",
		"enable_larryscale", "prefer_digitalsfx", "originalsaveload", "use_cdaudio", "windows_cursors",
		"silver_cursors", "enable_censoring", "enable_video_upscale", "rgb_rendering", "palette_mods",
		"enable_bearded_musicians"};
	// Fifteen checkboxes, then one more child: the row with the MIDI label and its chooser.
	ASSERT_EQ(column.children.size(), std::size(keys) + 1);
	std::vector<const GUI::LayoutNode *> placed;
	for (size_t i = 0; i < std::size(keys); ++i) {
		EXPECT_EQ(column.children[i].name, keys[i]);
		EXPECT_EQ(column.children[i].type, "Checkbox");
		placed.push_back(&column.children[i]);
	}

	const GUI::LayoutNode &row = column.children.back();
	EXPECT_EQ(row.direction, GUI::LayoutNode::Direction::kHorizontal);
	ASSERT_TRUE(row.hasPadding);
	EXPECT_EQ(row.padding.left + row.padding.right + row.padding.top + row.padding.bottom, 0);
	ASSERT_EQ(row.children.size(), 2u);
	EXPECT_EQ(row.children[0].name, "midi_mode_desc");
	EXPECT_EQ(row.children[0].type, "OptionsLabel");
	EXPECT_EQ(row.children[1].name, "midi_mode");
	EXPECT_EQ(row.children[1].type, "PopUp");
	placed.push_back(&row.children[0]);
	placed.push_back(&row.children[1]);

	// Size -1 and theme defaults are expected for checkboxes, label and chooser alike, so the
	// nodes were collected in one list first.
	for (const GUI::LayoutNode *node : placed) {
		SCOPED_TRACE(node->name.c_str());
		EXPECT_EQ(node->width, -1);
		EXPECT_EQ(node->height, -1);
		EXPECT_EQ(node->align, 1);
		EXPECT_TRUE(node->useThemeDefaults);
	}
}

} // namespace
