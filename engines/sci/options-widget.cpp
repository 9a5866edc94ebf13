/*
 * Builds the SCI options page and moves its values to and from the target's settings. The
 * constructor creates widgets only for the options offered and records them in maps under their
 * configuration keys. Loading and saving work from those maps, so an option without a widget keeps
 * its stored value. The layout is made from the whole table instead, and uses the same keys as
 * names.
 */
#include "engines/sci/options-widget.h"

#include "common/config-manager.h"
#include "common/gui-options.h"
#include "common/translation.h"
#include "engines/sci/detection_tables.h"

namespace Sci {

namespace {

const char kDialogLayout[] = "SciGameOptionsDialog";
const char kMidiModeKey[] = "midi_mode";
const char kMidiModeLabelKey[] = "midi_mode_desc";
// The setting older versions kept for the Yamaha FB-01, now a MIDI mode.
const char kNativeFb01Key[] = "native_fb01";
// Has to equal the tag of the Yamaha FB-01 entry in sciMidiModes.
const int kFb01MidiModeTag = 1;
const int kPanelPadding = 16;

} // namespace

OptionsWidget::OptionsWidget(GUI::GuiObject *boss, const Common::String &name, const Common::String &domain)
	: OptionsContainerWidget(boss, name, kDialogLayout, domain) {
	// Parsed first, because these codes decide which check boxes are made and whether the chooser
	// is.
	gameGuiOptions = Common::parseGameGUIOptions(ConfMan.get("guioptions", domain));
	addOptionCheckboxes();
	if (Common::checkGameGUIOption(sciMidiModeGuiOption, gameGuiOptions))
		addMidiModeChooser();
}

OptionsWidget::~OptionsWidget() {
}

void OptionsWidget::addOptionCheckboxes() {
	for (const ADExtraGuiOptionsMap *entry = sciOptionsList; entry->guiOption; ++entry) {
		if (!Common::checkGameGUIOption(entry->guiOption, gameGuiOptions))
			continue;
		const ExtraOptionInfo &option = entry->option;
		optionCheckboxes[option.configKey] =
			addWidget<GUI::CheckboxWidget>(widgetName(option.configKey), _(option.label), _(option.tooltip));
	}
}

void OptionsWidget::addMidiModeChooser() {
	addWidget<GUI::StaticTextWidget>(widgetName(kMidiModeLabelKey), _("MIDI mode:"),
	                                 _("When using external MIDI devices (e.g. through USB-MIDI), select your device here"),
	                                 GUI::kTextAlignEnd);
	GUI::PopUpWidget *popUp = addWidget<GUI::PopUpWidget>(widgetName(kMidiModeKey));
	for (const SciMidiMode &mode : sciMidiModes)
		popUp->appendEntry(_(mode.label), mode.tag);
	optionPopUps[kMidiModeKey] = popUp;
}

void OptionsWidget::load() {
	for (auto &entry : optionCheckboxes)
		entry._value->setState(ConfMan.getBool(entry._key, getDomain()));

	// The map has no entry when the target's options lack the MIDI-mode code, and then there is no
	// chooser to set.
	if (!optionPopUps.contains(kMidiModeKey))
		return;
	GUI::PopUpWidget *midiMode = optionPopUps.getVal(kMidiModeKey);
	midiMode->setSelectedTag(ConfMan.getInt(kMidiModeKey, getDomain()));
	// Comes after the stored mode so that the older setting wins: with "midi_mode" 0 and
	// "native_fb01" true the chooser ends on tag 1, which saving then writes to "midi_mode".
	if (ConfMan.hasKey(kNativeFb01Key, getDomain()) && ConfMan.getBool(kNativeFb01Key, getDomain()))
		midiMode->setSelectedTag(kFb01MidiModeTag);
}

bool OptionsWidget::save() {
	for (auto &entry : optionCheckboxes)
		ConfMan.setBool(entry._key, entry._value->getState(), getDomain());

	if (optionPopUps.contains(kMidiModeKey))
		ConfMan.setInt(kMidiModeKey, optionPopUps.getVal(kMidiModeKey)->getSelectedTag(), getDomain());

	// Left in place and true, the old key would override the mode just saved at the next load. It
	// goes even when the page has no chooser.
	ConfMan.removeKey(kNativeFb01Key, getDomain());
	return true;
}

// Every option has its place, offered or not, so that all SCI pages share one layout.
void OptionsWidget::defineLayout(GUI::ThemeEval &layouts, const Common::String &layoutName,
                                 const Common::String &overlayedLayout) const {
	layouts.addDialog(layoutName, overlayedLayout)
		.addLayout(GUI::LayoutNode::Direction::kVertical)
		.addPadding(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
	for (const ADExtraGuiOptionsMap *entry = sciOptionsList; entry->guiOption; ++entry)
		layouts.addWidget(entry->option.configKey, "Checkbox", -1, -1, GUI::kItemAlignStart, true);
	layouts.addLayout(GUI::LayoutNode::Direction::kHorizontal)
		.addPadding(0, 0, 0, 0)
		.addWidget(kMidiModeLabelKey, "OptionsLabel", -1, -1, GUI::kItemAlignStart, true)
		.addWidget(kMidiModeKey, "PopUp", -1, -1, GUI::kItemAlignStart, true)
		.closeLayout()
		.closeLayout()
		.closeDialog();
}

} // namespace Sci
