#ifndef GUI_WIDGET_H
#define GUI_WIDGET_H

// The host's widget model for option panels. Nothing is drawn here: each
// widget holds its state (a check box's tick, a pop-up's entries and choice,
// a label's text), and the dialog's layout is described separately
// (gui/theme-eval.h), so that panels can be built, filled from settings and
// inspected without a screen. A theme that draws them would read the same
// state.
//
// Widgets are made in a boss (a dialog or a container widget), which owns
// them: addWidget returns a pointer that stays valid as long as the boss.

#include "common/str.h"

#include <memory>
#include <utility>
#include <vector>

namespace GUI {

// Text alignment codes of this host's theme.
enum TextAlign : int {
	kTextAlignDefault = 0,
	kTextAlignLeft = 1,
	kTextAlignCenter = 2,
	kTextAlignRight = 3,
	kTextAlignStart = 4,
	kTextAlignEnd = 5
};

class Widget;

// Anything widgets can be placed in; it owns the widgets made in it.
class TARVEX_API GuiObject {
public:
	explicit GuiObject(const Common::String &name) : _name(name) {}
	virtual ~GuiObject();
	GuiObject(const GuiObject &) = delete;
	GuiObject &operator=(const GuiObject &) = delete;

	const Common::String &getName() const { return _name; }

	// Makes a widget of type W with this object as its boss.
	template<class W, class... Args>
	W *addWidget(Args &&...args) {
		std::unique_ptr<W> widget = std::make_unique<W>(this, std::forward<Args>(args)...);
		W *made = widget.get();
		_widgets.push_back(std::move(widget));
		return made;
	}

	// The widgets made here, in the order they were made.
	size_t getWidgetCount() const { return _widgets.size(); }
	Widget *getWidget(size_t index) const { return index < _widgets.size() ? _widgets[index].get() : nullptr; }
	// The widget of that name made here, or null.
	Widget *findWidget(const Common::String &name) const;

private:
	Common::String _name;
	std::vector<std::unique_ptr<Widget>> _widgets;
};

class TARVEX_API Widget : public GuiObject {
public:
	Widget(GuiObject *boss, const Common::String &name, const Common::String &tooltip = Common::String())
		: GuiObject(name), _boss(boss), _tooltip(tooltip) {}
	~Widget() override;

	GuiObject *getBoss() const { return _boss; }
	const Common::String &getTooltip() const { return _tooltip; }

private:
	GuiObject *_boss;
	Common::String _tooltip;
};

// A fixed text, such as the label in front of a pop-up.
class TARVEX_API StaticTextWidget : public Widget {
public:
	StaticTextWidget(GuiObject *boss, const Common::String &name, const Common::String &text,
	                 const Common::String &tooltip, int align)
		: Widget(boss, name, tooltip), _text(text), _align(align) {}
	~StaticTextWidget() override;

	const Common::String &getLabel() const { return _text; }
	int getAlign() const { return _align; }

private:
	Common::String _text;
	int _align;
};

// A labelled on/off box; unticked when made.
class TARVEX_API CheckboxWidget : public Widget {
public:
	CheckboxWidget(GuiObject *boss, const Common::String &name, const Common::String &label,
	               const Common::String &tooltip = Common::String())
		: Widget(boss, name, tooltip), _label(label) {}
	~CheckboxWidget() override;

	const Common::String &getLabel() const { return _label; }
	bool getState() const { return _state; }
	void setState(bool state) { _state = state; }

private:
	Common::String _label;
	bool _state = false;
};

// A choice among labelled entries, each with a tag that the panel stores;
// nothing is selected when made.
class TARVEX_API PopUpWidget : public Widget {
public:
	struct Entry {
		Common::String label;
		int tag;
	};

	PopUpWidget(GuiObject *boss, const Common::String &name, const Common::String &tooltip = Common::String())
		: Widget(boss, name, tooltip) {}
	~PopUpWidget() override;

	void appendEntry(const Common::String &label, int tag);
	void clearEntries();
	size_t getEntryCount() const { return _entries.size(); }
	// Null past the last entry.
	const Entry *getEntry(size_t index) const { return index < _entries.size() ? &_entries[index] : nullptr; }

	// Selects the first entry with that tag; none when no entry has it.
	void setSelectedTag(int tag);
	// -1 when nothing is selected.
	int getSelected() const { return _selected; }
	// The selected entry's tag, -1 when nothing is selected.
	int getSelectedTag() const;
	// The selected entry's label, empty when nothing is selected.
	Common::String getSelectedLabel() const;

private:
	std::vector<Entry> _entries;
	int _selected = -1;
};

} // namespace GUI

#endif
