/*
 * Builds a tree of dialogs, layouts and widgets from chained calls, using a stack of open nodes as
 * the cursor. Each addition goes into the node on top of the stack; opening a layout pushes it and
 * closing one pops it. Calls that don't fit the current state change nothing and still return the
 * builder.
 */
#include "gui/theme-eval.h"

#include <utility>

namespace GUI {

ThemeEval &ThemeEval::addDialog(const Common::String &name, const Common::String &overlays) {
	// Must come before the push_back below, which may move the dialogs and leave these pointers
	// dangling. Pointers from findDialog don't survive it either.
	_open.clear();
	LayoutNode dialog;
	dialog.kind = LayoutNode::Kind::kDialog;
	dialog.name = name;
	dialog.overlays = overlays;
	_dialogs.push_back(std::move(dialog));
	_open.push_back(&_dialogs.back());
	return *this;
}

// Callers check that a node is open first; parent is dereferenced unchecked. Growing children may
// move closed siblings, which the stack no longer points to.
LayoutNode &ThemeEval::append(LayoutNode node) {
	LayoutNode *parent = innermostOpen();
	parent->children.push_back(std::move(node));
	return parent->children.back();
}

ThemeEval &ThemeEval::addLayout(LayoutNode::Direction direction) {
	if (!innermostOpen())
		return *this;
	LayoutNode layout;
	layout.kind = LayoutNode::Kind::kLayout;
	layout.direction = direction;
	_open.push_back(&append(std::move(layout)));
	return *this;
}

ThemeEval &ThemeEval::addPadding(int left, int right, int top, int bottom) {
	LayoutNode *layout = innermostOpen();
	if (!layout || layout->kind != LayoutNode::Kind::kLayout)
		return *this;
	layout->hasPadding = true;
	layout->padding = LayoutNode::Padding{left, right, top, bottom};
	return *this;
}

ThemeEval &ThemeEval::addWidget(const Common::String &name, const Common::String &type, int width, int height,
                                int align, bool useThemeDefaults) {
	if (!innermostOpen())
		return *this;
	LayoutNode widget;
	widget.kind = LayoutNode::Kind::kWidget;
	widget.name = name;
	widget.type = type;
	widget.width = width;
	widget.height = height;
	widget.align = align;
	widget.useThemeDefaults = useThemeDefaults;
	append(std::move(widget));
	return *this;
}

ThemeEval &ThemeEval::closeLayout() {
	LayoutNode *layout = innermostOpen();
	// The kind check keeps the dialog on the stack, so a surplus call is harmless.
	if (layout && layout->kind == LayoutNode::Kind::kLayout)
		_open.pop_back();
	return *this;
}

ThemeEval &ThemeEval::closeDialog() {
	_open.clear();
	return *this;
}

const LayoutNode *ThemeEval::findDialog(const Common::String &name) const {
	// Searches backwards so that a redefined dialog hides the earlier one.
	for (auto it = _dialogs.rbegin(); it != _dialogs.rend(); ++it) {
		if (it->name == name)
			return &*it;
	}
	return nullptr;
}

} // namespace GUI
