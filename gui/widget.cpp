/*
 * Implements name lookup among a boss's widgets and the pop-up's selection, which is kept as an
 * index into its entries, with -1 for none.
 */
#include "gui/widget.h"

namespace GUI {

GuiObject::~GuiObject() {
}

// Looks at direct children only, not inside nested containers; the first match wins.
Widget *GuiObject::findWidget(const Common::String &name) const {
	for (const std::unique_ptr<Widget> &widget : _widgets) {
		if (widget->getName() == name)
			return widget.get();
	}
	return nullptr;
}

Widget::~Widget() {
}

StaticTextWidget::~StaticTextWidget() {
}

CheckboxWidget::~CheckboxWidget() {
}

PopUpWidget::~PopUpWidget() {
}

void PopUpWidget::appendEntry(const Common::String &label, int tag) {
	_entries.push_back(Entry{label, tag});
}

void PopUpWidget::clearEntries() {
	_entries.clear();
	// The old index would point past the emptied list.
	_selected = -1;
}

void PopUpWidget::setSelectedTag(int tag) {
	// An unknown tag thus drops the previous choice: with tags 5 and 7, asking for 9 leaves -1.
	_selected = -1;
	for (size_t i = 0; i < _entries.size(); ++i) {
		if (_entries[i].tag == tag) {
			_selected = static_cast<int>(i);
			return;
		}
	}
}

int PopUpWidget::getSelectedTag() const {
	return _selected < 0 ? -1 : _entries[_selected].tag;
}

Common::String PopUpWidget::getSelectedLabel() const {
	return _selected < 0 ? Common::String() : _entries[_selected].label;
}

} // namespace GUI
