#ifndef GUI_OPTIONS_CONTAINER_H
#define GUI_OPTIONS_CONTAINER_H

// An engine's option panel, embedded in the host's game-options dialog.
// The engine builds its widgets in the panel (named after the panel's
// dialog layout, widgetName), and the host then calls:
// - defineLayout, once, to learn where the widgets go in the dialog named
//   by getDialogLayout();
// - load, to show the target's settings;
// - save, when the user accepts the dialog, to write them back (false
//   would keep the dialog open).
// The panel reads and writes only its target's settings domain.

#include "gui/theme-eval.h"
#include "gui/widget.h"

namespace GUI {

class TARVEX_API OptionsContainerWidget : public Widget {
public:
	// `domain`: the settings domain of the target whose options are shown.
	OptionsContainerWidget(GuiObject *boss, const Common::String &name, const Common::String &dialogLayout,
	                       const Common::String &domain)
		: Widget(boss, name), _dialogLayout(dialogLayout), _domain(domain) {}
	~OptionsContainerWidget() override;

	virtual void load() = 0;
	virtual bool save() = 0;
	// Describes the dialog `layoutName`, placed over `overlayedLayout`.
	virtual void defineLayout(ThemeEval &layouts, const Common::String &layoutName,
	                          const Common::String &overlayedLayout) const = 0;

	const Common::String &getDialogLayout() const { return _dialogLayout; }
	const Common::String &getDomain() const { return _domain; }

protected:
	// The full name of the panel's widget `key`: "<dialog layout>.<key>".
	Common::String widgetName(const Common::String &key) const { return _dialogLayout + "." + key; }

private:
	Common::String _dialogLayout;
	Common::String _domain;
};

} // namespace GUI

#endif
