#ifndef ENGINES_AGS_OPTIONS_WIDGET_H
#define ENGINES_AGS_OPTIONS_WIDGET_H

// The Adventure Game Studio page of a target's game options: a chooser for
// the game's translation ("translation", one of the ".tra" files in the
// game's directory, or none for the game's own language) and a switch that
// forces antialiased text ("force_text_aa").

#include "common/array.h"
#include "gui/options-container.h"

namespace AGS3 {

class AGSOptionsWidget : public GUI::OptionsContainerWidget {
public:
	AGSOptionsWidget(GUI::GuiObject *boss, const Common::String &name, const Common::String &domain);
	~AGSOptionsWidget() override;

	void load() override;
	bool save() override;
	void defineLayout(GUI::ThemeEval &layouts, const Common::String &layoutName,
	                  const Common::String &overlayedLayout) const override;

private:
	void addTranslations();

	// The widgets belong to the panel.
	GUI::PopUpWidget *languagePopUp;
	// The translations found, by their pop-up tag.
	Common::Array<Common::String> translationNames;
	GUI::CheckboxWidget *antialiasCheckbox;
};

} // namespace AGS3

#endif
