/*
 * Exercises the widget and layout classes without drawing anything. The first test follows
 * ownership from a boss to its widgets, the second the selection state of a pop-up, and the third
 * the tree that chained layout calls leave behind.
 */
#include "gui/theme-eval.h"
#include "gui/widget.h"

#include <gtest/gtest.h>

namespace {

using GUI::LayoutNode;

// Reports its own destruction by setting the caller's flag. The flag must outlive the widget,
// which is why the test declares it outside the block that holds the dialog.
class TrackedWidget : public GUI::Widget {
public:
	TrackedWidget(GUI::GuiObject *boss, const Common::String &name, bool *destroyed)
		: Widget(boss, name), _destroyed(destroyed) {}
	~TrackedWidget() override { *_destroyed = true; }

private:
	bool *_destroyed;
};

TEST(GuiWidgetsOwnership, BossKeepsItsWidgetsUntilItGoes) {
	bool destroyed = false;
	{
		GUI::GuiObject dialog("GameOptions");
		TrackedWidget *first = dialog.addWidget<TrackedWidget>("GameOptions.first", &destroyed);
		GUI::CheckboxWidget *box = dialog.addWidget<GUI::CheckboxWidget>("GameOptions.box", "Label", "Tip");

		EXPECT_EQ(first->getBoss(), &dialog);
		EXPECT_EQ(dialog.getWidgetCount(), 2u);
		EXPECT_EQ(dialog.getWidget(1), box);
		// Two widgets have the indexes 0 and 1; an index past the last gives null.
		EXPECT_EQ(dialog.getWidget(2), nullptr);
		EXPECT_EQ(dialog.findWidget("GameOptions.box"), box);
		// Names are compared with their letter case.
		EXPECT_EQ(dialog.findWidget("GameOptions.Box"), nullptr);
		EXPECT_FALSE(box->getState());
		EXPECT_FALSE(destroyed);
	}
	EXPECT_TRUE(destroyed);
}

TEST(GuiWidgetsPopUp, SelectsByTag) {
	GUI::GuiObject dialog("D");
	GUI::PopUpWidget *popUp = dialog.addWidget<GUI::PopUpWidget>("D.choice");
	EXPECT_EQ(popUp->getSelected(), -1);
	popUp->appendEntry("zero", 0);
	popUp->appendEntry("two", 2);
	popUp->appendEntry("also two", 2);

	// Entries 1 and 2 share tag 2, and the first of them wins: index 1, label "two".
	popUp->setSelectedTag(2);
	EXPECT_EQ(popUp->getSelected(), 1);
	EXPECT_EQ(popUp->getSelectedTag(), 2);
	EXPECT_EQ(popUp->getSelectedLabel(), "two");

	// A tag no entry has leaves nothing selected rather than the old choice.
	popUp->setSelectedTag(7);
	EXPECT_EQ(popUp->getSelected(), -1);
	EXPECT_EQ(popUp->getSelectedTag(), -1);
	EXPECT_EQ(popUp->getSelectedLabel(), "");

	// Something is selected before the entries are cleared, so the -1 below shows that clearing
	// drops the selection too.
	popUp->setSelectedTag(0);
	popUp->clearEntries();
	EXPECT_EQ(popUp->getEntryCount(), 0u);
	EXPECT_EQ(popUp->getEntry(0), nullptr);
	EXPECT_EQ(popUp->getSelectedTag(), -1);
}

TEST(GuiWidgetsLayout, RecordsNestedLayouts) {
	GUI::ThemeEval layouts;
	// Calls outside an open dialog leave no trace: "stray" comes before addDialog and "late" after
	// closeDialog. The vertical layout is still open when closeDialog is called, so closing the
	// dialog ends it as well.
	layouts.addWidget("stray", "Checkbox", -1, -1, GUI::kItemAlignStart, true) // outside any dialog
		.addDialog("Panel", "GlobalOptions")
		.addLayout(LayoutNode::Direction::kVertical)
		.addPadding(16, 8, 4, 2)
		.addWidget("box", "Checkbox", -1, -1, GUI::kItemAlignStart, true)
		.addLayout(LayoutNode::Direction::kHorizontal)
		.addWidget("label", "OptionsLabel", 40, 12, GUI::kItemAlignCenter, false)
		.closeLayout()
		.addWidget("after", "PopUp", -1, -1, GUI::kItemAlignStart, true)
		.closeDialog()
		.addWidget("late", "PopUp", -1, -1, GUI::kItemAlignStart, true); // the dialog is closed

	ASSERT_EQ(layouts.getDialogs().size(), 1u);
	const LayoutNode *dialog = layouts.findDialog("Panel");
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->kind, LayoutNode::Kind::kDialog);
	EXPECT_EQ(dialog->overlays, "GlobalOptions");
	ASSERT_EQ(dialog->children.size(), 1u);

	const LayoutNode &column = dialog->children[0];
	EXPECT_EQ(column.kind, LayoutNode::Kind::kLayout);
	EXPECT_EQ(column.direction, LayoutNode::Direction::kVertical);
	ASSERT_TRUE(column.hasPadding);
	EXPECT_EQ(column.padding.left, 16);
	EXPECT_EQ(column.padding.right, 8);
	EXPECT_EQ(column.padding.top, 4);
	EXPECT_EQ(column.padding.bottom, 2);
	// The children are "box", the horizontal layout and "after": closeLayout returned to the
	// column, so "after" sits beside the row and not inside it.
	ASSERT_EQ(column.children.size(), 3u);
	EXPECT_EQ(column.children[0].name, "box");
	EXPECT_EQ(column.children[2].name, "after");

	const LayoutNode &row = column.children[1];
	EXPECT_EQ(row.direction, LayoutNode::Direction::kHorizontal);
	// Padding belongs to the layout it was added to; the nested row does not inherit the column's.
	EXPECT_FALSE(row.hasPadding);
	ASSERT_EQ(row.children.size(), 1u);
	const LayoutNode &label = row.children[0];
	EXPECT_EQ(label.type, "OptionsLabel");
	EXPECT_EQ(label.width, 40);
	EXPECT_EQ(label.height, 12);
	EXPECT_EQ(label.align, GUI::kItemAlignCenter);
	EXPECT_FALSE(label.useThemeDefaults);

	EXPECT_EQ(layouts.findDialog("Other"), nullptr);
}

} // namespace
