#ifndef GUI_THEME_EVAL_H
#define GUI_THEME_EVAL_H

// The layout description of the host's dialogs. A panel describes where its
// widgets go by calls on ThemeEval (a dialog, nested vertical and horizontal
// layouts with their padding, the widgets by name and theme type); this
// model records the calls as a tree that a theme would later resolve and
// that tests can inspect. Widgets in a description are named without the
// dialog's prefix: the widget "SciGameOptionsDialog.midi_mode" is "midi_mode"
// in the dialog "SciGameOptionsDialog".

#include "common/str.h"

#include <vector>

namespace GUI {

// How a widget sits in its layout's cross direction, in this host's theme.
enum ItemAlign : int {
	kItemAlignDefault = 0,
	kItemAlignStart = 1,
	kItemAlignCenter = 2,
	kItemAlignEnd = 3,
	kItemAlignStretch = 4
};

struct TARVEX_API LayoutNode {
	enum class Kind { kDialog, kLayout, kWidget };
	enum class Direction { kVertical, kHorizontal };
	struct Padding {
		int left = 0;
		int right = 0;
		int top = 0;
		int bottom = 0;
	};

	Kind kind = Kind::kWidget;
	// Dialogs and widgets: the name. Dialogs: the layout they are placed over.
	Common::String name;
	Common::String overlays;
	// Layouts: the direction and, when given, the padding.
	Direction direction = Direction::kVertical;
	bool hasPadding = false;
	Padding padding;
	// Widgets: the theme type ("Checkbox", "PopUp", "OptionsLabel"...), the
	// size (-1: the theme's), the alignment and whether the theme's defaults
	// fill in what is left at -1.
	Common::String type;
	int width = -1;
	int height = -1;
	int align = kItemAlignDefault;
	bool useThemeDefaults = false;
	// Dialogs and layouts: what they hold, in order.
	std::vector<LayoutNode> children;
};

class TARVEX_API ThemeEval {
public:
	// Opens a dialog; a dialog still open is closed first.
	ThemeEval &addDialog(const Common::String &name, const Common::String &overlays);
	// Opens a layout inside the innermost open dialog or layout.
	ThemeEval &addLayout(LayoutNode::Direction direction);
	// The padding of the innermost open layout.
	ThemeEval &addPadding(int left, int right, int top, int bottom);
	ThemeEval &addWidget(const Common::String &name, const Common::String &type, int width, int height,
	                     int align, bool useThemeDefaults);
	// Closes the innermost open layout (not a dialog).
	ThemeEval &closeLayout();
	// Closes the open dialog with every layout still open in it.
	ThemeEval &closeDialog();
	// Layouts, padding and widgets outside any open dialog are ignored:
	// a description only means something inside a dialog.

	const std::vector<LayoutNode> &getDialogs() const { return _dialogs; }
	// The last dialog of that name, or null.
	const LayoutNode *findDialog(const Common::String &name) const;

private:
	LayoutNode *innermostOpen() const { return _open.empty() ? nullptr : _open.back(); }
	LayoutNode &append(LayoutNode node);

	std::vector<LayoutNode> _dialogs;
	// The open dialog and its open layouts, outermost first. Only the
	// innermost one grows, so the pointers to its ancestors stay valid.
	std::vector<LayoutNode *> _open;
};

} // namespace GUI

#endif
