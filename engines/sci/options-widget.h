#ifndef ENGINES_SCI_OPTIONS_WIDGET_H
#define ENGINES_SCI_OPTIONS_WIDGET_H

// The SCI page of a target's game options: a check box for each SCI extra
// option that the target's stored GUI options offer, and, for games whose
// options carry the MIDI-mode code, a chooser for the external MIDI device
// ("midi_mode"). Loading folds the older setting "native_fb01" into the
// chooser; saving drops that setting for good.

#include "common/hashmap.h"
#include "gui/options-container.h"

namespace Sci {

class OptionsWidget : public GUI::OptionsContainerWidget {
public:
	OptionsWidget(GUI::GuiObject *boss, const Common::String &name, const Common::String &domain);
	~OptionsWidget() override;

	void load() override;
	bool save() override;
	void defineLayout(GUI::ThemeEval &layouts, const Common::String &layoutName,
	                  const Common::String &overlayedLayout) const override;

private:
	void addOptionCheckboxes();
	void addMidiModeChooser();

	// The target's stored GUI options, as codes.
	Common::String gameGuiOptions;
	// By configuration key; the widgets themselves belong to the panel.
	Common::HashMap<Common::String, GUI::CheckboxWidget *> optionCheckboxes;
	Common::HashMap<Common::String, GUI::PopUpWidget *> optionPopUps;
};

} // namespace Sci

#endif
