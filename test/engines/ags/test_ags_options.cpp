/*
 * Checks the AGS options panel against a scratch game directory and a config domain: the widgets
 * it builds, the translations it offers, how settings move between config and widgets, and the
 * layout it defines. Files and stored settings are put in place before the panel is built, because
 * the pop-up already holds its entries before load() is called. load() then brings the stored
 * values into the widgets, and save() writes the widgets' state back. The config manager is
 * global, so the fixture fills the target's domain before a test and resets everything after it.
 */
#include "common/config-manager.h"
#include "common/temp_tree.h"
#include "engines/ags/detection.h"
#include "engines/ags/options-widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char kTarget[] = "mygame";

class AgsOptions : public ::testing::Test {
protected:
	void SetUp() override {
		// A fatal failure in SetUp makes the framework skip the test body, so no test runs without
		// its scratch directory.
		ASSERT_TRUE(tree.valid());
		ConfMan.addGameDomain(kTarget);
		ConfMan.set("path", tree.root().c_str(), kTarget);
	}
	void TearDown() override { ConfMan.reset(); }

	std::unique_ptr<AGS3::AGSOptionsWidget> panel() {
		return std::make_unique<AGS3::AGSOptionsWidget>(&boss, "panel", kTarget);
	}
	// The pointer belongs to the panel and must not be used after it. The cast gives null for a
	// widget of another type, which is why callers assert on the result.
	static GUI::PopUpWidget *popUpOf(const AGS3::AGSOptionsWidget &panel) {
		return dynamic_cast<GUI::PopUpWidget *>(panel.findWidget("AGSGameOptionsDialog.translation"));
	}
	static GUI::CheckboxWidget *checkboxOf(const AGS3::AGSOptionsWidget &panel) {
		return dynamic_cast<GUI::CheckboxWidget *>(panel.findWidget("AGSGameOptionsDialog.textAA"));
	}
	// Labels are copied into standard strings, so a test can compare labels, tags and order in a
	// single expectation.
	static std::vector<std::pair<std::string, int>> entriesOf(const GUI::PopUpWidget &popUp) {
		std::vector<std::pair<std::string, int>> entries;
		for (size_t i = 0; i < popUp.getEntryCount(); ++i)
			entries.emplace_back(popUp.getEntry(i)->label.c_str(), popUp.getEntry(i)->tag);
		return entries;
	}

	TempTree tree;
	GUI::GuiObject boss{"dialog"};
};

TEST_F(AgsOptions, BuildsTheLabelThePopUpAndTheCheckbox) {
	const AGSMetaEngineDetection detector;
	// The factory hands back the base type, owned here; the cast below proves that the AGS panel
	// is behind it.
	std::unique_ptr<GUI::OptionsContainerWidget> built(detector.buildEngineOptionsWidgetStatic(&boss, "panel", kTarget));
	const auto *agsPanel = dynamic_cast<AGS3::AGSOptionsWidget *>(built.get());
	ASSERT_NE(nullptr, agsPanel);
	EXPECT_EQ("AGSGameOptionsDialog", agsPanel->getDialogLayout());
	EXPECT_EQ(kTarget, agsPanel->getDomain());
	ASSERT_EQ(3u, agsPanel->getWidgetCount());

	const auto *label = dynamic_cast<GUI::StaticTextWidget *>(agsPanel->getWidget(0));
	ASSERT_NE(nullptr, label);
	EXPECT_EQ("AGSGameOptionsDialog.translation_desc", label->getName());
	EXPECT_EQ("Game language:", label->getLabel());
	EXPECT_EQ("Language to use for multilingual games", label->getTooltip());
	EXPECT_EQ(GUI::kTextAlignEnd, label->getAlign());

	// Lookup by name and by position must agree, which ties the creation order to the names the
	// layout uses.
	ASSERT_EQ(agsPanel->getWidget(1), popUpOf(*agsPanel));
	const GUI::CheckboxWidget *checkbox = checkboxOf(*agsPanel);
	ASSERT_EQ(agsPanel->getWidget(2), checkbox);
	EXPECT_EQ("Force antialiased text", checkbox->getLabel());
	EXPECT_EQ("Use antialiasing to draw text even if the game does not ask for it", checkbox->getTooltip());
}

TEST_F(AgsOptions, WithoutTranslationsOnlyTheDefaultIsOffered) {
	tree.file("game.exe", "MZ");
	ConfMan.set("translation", "german", kTarget);
	const auto p = panel();
	GUI::PopUpWidget *popUp = popUpOf(*p);
	ASSERT_NE(nullptr, popUp);
	EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"<default>", -1}}), entriesOf(*popUp));

	// A stored translation the game lacks shows as the default, and saving
	// that choice forgets it.
	p->load();
	EXPECT_EQ("<default>", popUp->getSelectedLabel());
	EXPECT_TRUE(p->save());
	EXPECT_FALSE(ConfMan.hasKey("translation", kTarget));
	// Nothing touched the checkbox, yet save() still writes its state out as text.
	EXPECT_EQ("false", ConfMan.get("force_text_aa", kTarget));
}

TEST_F(AgsOptions, OffersTheGamesTranslationsAndSelectsTheStoredOne) {
	// Five names probe the filter besides the plain german.tra: the upper-case extension is
	// accepted and keeps its spelling, while a bare ".tra", another extension and a file in a
	// subdirectory are left out.
	tree.file("english.tra", "x");
	tree.file("german.tra", "x");
	tree.file("SPANISH.TRA", "x");
	tree.file(".tra", "x");
	tree.file("readme.txt", "x");
	tree.file("sub/french.tra", "x");
	// The stored name differs in case from the file, and must still select "german" with tag 1.
	ConfMan.set("translation", "GERMAN", kTarget);
	ConfMan.set("force_text_aa", "yes", kTarget);

	const auto p = panel();
	GUI::PopUpWidget *popUp = popUpOf(*p);
	ASSERT_NE(nullptr, popUp);
	EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"<default>", -1}, {"english", 0}, {"german", 1}, {"SPANISH", 2}}), entriesOf(*popUp))
		<< "entries in the directory's order";

	p->load();
	EXPECT_EQ(1, popUp->getSelectedTag());
	EXPECT_TRUE(checkboxOf(*p)->getState());

	popUp->setSelectedTag(0);
	checkboxOf(*p)->setState(false);
	// Saving stores the label of the selected entry, not its tag: tag 0 becomes "english".
	EXPECT_TRUE(p->save());
	EXPECT_EQ("english", ConfMan.get("translation", kTarget));
	EXPECT_EQ("false", ConfMan.get("force_text_aa", kTarget));
}

// A value that is no boolean leaves the box as it is.
TEST_F(AgsOptions, LoadsOnlyWhatTheTargetStores) {
	tree.file("german.tra", "x");
	const struct {
		const char *what;
		const char *antialias;
		bool before;
		bool after;
	} cases[] = {
		{"set", "true", false, true},
		{"cleared", "0", true, false},
		{"not a boolean", "maybe", true, true},
		{"empty", "", true, true},
	};
	// A value that parses starts from the opposite state, so the change shows. The other two start
	// from true, so falling back to false would show as well.
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		ConfMan.set("force_text_aa", c.antialias, kTarget);
		const auto p = panel();
		checkboxOf(*p)->setState(c.before);
		p->load();
		EXPECT_EQ(c.after, checkboxOf(*p)->getState());
	}

	ConfMan.removeGameDomain(kTarget);
	const auto p = panel();
	checkboxOf(*p)->setState(true);
	p->load();
	// This is the position in the list, not a tag. "<default>" also has the tag -1, but it would
	// be selected at position 0.
	EXPECT_EQ(-1, popUpOf(*p)->getSelected()) << "nothing selected without the target's settings";
	EXPECT_TRUE(checkboxOf(*p)->getState());
}

TEST_F(AgsOptions, DefinesTheLanguageRowAboveTheCheckbox) {
	const auto p = panel();
	GUI::ThemeEval layouts;
	p->defineLayout(layouts, "AGSGameOptionsDialog", "GameOptions_Engine_Container");
	const GUI::LayoutNode *dialog = layouts.findDialog("AGSGameOptionsDialog");
	ASSERT_NE(nullptr, dialog);
	EXPECT_EQ("GameOptions_Engine_Container", dialog->overlays);
	ASSERT_EQ(1u, dialog->children.size());

	const GUI::LayoutNode &column = dialog->children[0];
	EXPECT_EQ(GUI::LayoutNode::Direction::kVertical, column.direction);
	ASSERT_TRUE(column.hasPadding);
	EXPECT_EQ(16, column.padding.left);
	EXPECT_EQ(16, column.padding.right);
	EXPECT_EQ(16, column.padding.top);
	EXPECT_EQ(16, column.padding.bottom);
	ASSERT_EQ(2u, column.children.size());

	const GUI::LayoutNode &row = column.children[0];
	EXPECT_EQ(GUI::LayoutNode::Kind::kLayout, row.kind);
	EXPECT_EQ(GUI::LayoutNode::Direction::kHorizontal, row.direction);
	ASSERT_TRUE(row.hasPadding);
	EXPECT_EQ(0, row.padding.left + row.padding.right + row.padding.top + row.padding.bottom);
	ASSERT_EQ(2u, row.children.size());

	// Two widgets sit in the row and the third directly in the column; gathering them lets one
	// loop apply the same checks.
	const GUI::LayoutNode *widgets[] = {&row.children[0], &row.children[1], &column.children[1]};
	const char *const names[] = {"translation_desc", "translation", "textAA"};
	const char *const types[] = {"OptionsLabel", "PopUp", "Checkbox"};
	for (int i = 0; i < 3; ++i) {
		SCOPED_TRACE(names[i]);
		EXPECT_EQ(GUI::LayoutNode::Kind::kWidget, widgets[i]->kind);
		EXPECT_EQ(names[i], widgets[i]->name);
		EXPECT_EQ(types[i], widgets[i]->type);
		EXPECT_EQ(-1, widgets[i]->width);
		EXPECT_EQ(-1, widgets[i]->height);
		EXPECT_EQ(GUI::kItemAlignStart, widgets[i]->align);
		EXPECT_TRUE(widgets[i]->useThemeDefaults);
	}
}

} // namespace
