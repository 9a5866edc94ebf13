/*
 * Builds the options panel and moves its two settings between the widgets and the target's
 * configuration domain. The constructor fills the pop-up and translationNames in step, so a tag of
 * 0 or more is an index into that array and -1 is the default. load() turns the stored name into a
 * tag, and save() turns the tag back into a name. The widget names used in the constructor must
 * match those that defineLayout() places.
 */
#include "engines/ags/options-widget.h"

#include "common/config-manager.h"
#include "common/fs.h"
#include "common/translation.h"

namespace AGS3 {

namespace {

const char kDialogLayout[] = "AGSGameOptionsDialog";
const char kTranslationKey[] = "translation";
const char kTranslationLabelKey[] = "translation_desc";
const char kAntialiasKey[] = "textAA";
const char kAntialiasSetting[] = "force_text_aa";
const char kTranslationPattern[] = "*.tra";
const uint32_t kTranslationSuffixLength = 4;
// The game's own language.
const int kDefaultTranslationTag = -1;
const int kPanelPadding = 16;

} // namespace

AGSOptionsWidget::AGSOptionsWidget(GUI::GuiObject *boss, const Common::String &name, const Common::String &domain)
	: OptionsContainerWidget(boss, name, kDialogLayout, domain) {
	addWidget<GUI::StaticTextWidget>(widgetName(kTranslationLabelKey), _("Game language:"),
	                                 _("Language to use for multilingual games"), GUI::kTextAlignEnd);
	languagePopUp = addWidget<GUI::PopUpWidget>(widgetName(kTranslationKey));
	languagePopUp->appendEntry(_("<default>"), kDefaultTranslationTag);
	// Needs languagePopUp to exist, and comes after the default entry so that the default heads
	// the list.
	addTranslations();
	antialiasCheckbox = addWidget<GUI::CheckboxWidget>(widgetName(kAntialiasKey), _("Force antialiased text"),
	                                                   _("Use antialiasing to draw text even if the game does not ask for it"));
}

AGSOptionsWidget::~AGSOptionsWidget() {
}

// The translations are the ".tra" files in the game's own directory.
void AGSOptionsWidget::addTranslations() {
	const Common::String path = ConfMan.get("path", getDomain());
	Common::Array<Common::Path> files;
	// Depth 1 keeps the search to this directory, leaving out its subdirectories.
	Common::FSDirectory(Common::Path(path), 1).listMatchingMembers(files, Common::Path(kTranslationPattern));
	for (const Common::Path &file : files) {
		const Common::String fileName = file.baseName();
		// A file named only ".tra" names no translation.
		if (fileName.size() <= kTranslationSuffixLength)
			continue;
		// "german.tra" has 10 characters; dropping 4 leaves "german".
		const Common::String translation = fileName.substr(0, fileName.size() - kTranslationSuffixLength);
		// The tag is the array's size before the push: 0 for the first translation, 1 for the
		// second. Swapping these two lines would shift the tags by one.
		languagePopUp->appendEntry(translation, static_cast<int>(translationNames.size()));
		translationNames.push_back(translation);
	}
}

void AGSOptionsWidget::load() {
	const Common::ConfigManager::Domain *domain = ConfMan.getDomain(getDomain());
	if (!domain)
		return;

	const Common::String translation = domain->contains(kTranslationKey) ? domain->getVal(kTranslationKey) : Common::String();
	// The default stands unless a name matches, so a stored translation whose file is gone shows
	// as the default, and saving that choice removes the key.
	int tag = kDefaultTranslationTag;
	for (uint32_t i = 0; i < translationNames.size() && !translation.empty(); ++i) {
		if (translationNames[i].equalsIgnoreCase(translation)) {
			tag = static_cast<int>(i);
			break;
		}
	}
	languagePopUp->setSelectedTag(tag);

	// An absent or unparsable value leaves the checkbox in the state it had.
	bool antialias = false;
	if (domain->contains(kAntialiasSetting) && Common::parseBool(domain->getVal(kAntialiasSetting), antialias))
		antialiasCheckbox->setState(antialias);
}

bool AGSOptionsWidget::save() {
	const int tag = languagePopUp->getSelectedTag();
	if (tag >= 0 && static_cast<uint32_t>(tag) < translationNames.size())
		ConfMan.set(kTranslationKey, translationNames[tag], getDomain());
	else
		ConfMan.removeKey(kTranslationKey, getDomain());
	ConfMan.setBool(kAntialiasSetting, antialiasCheckbox->getState(), getDomain());
	return true;
}

void AGSOptionsWidget::defineLayout(GUI::ThemeEval &layouts, const Common::String &layoutName,
                                    const Common::String &overlayedLayout) const {
	// The label and pop-up share the inner horizontal row; the checkbox goes below it, so that row
	// must be closed first.
	layouts.addDialog(layoutName, overlayedLayout)
		.addLayout(GUI::LayoutNode::Direction::kVertical)
		.addPadding(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding)
		.addLayout(GUI::LayoutNode::Direction::kHorizontal)
		.addPadding(0, 0, 0, 0)
		.addWidget(kTranslationLabelKey, "OptionsLabel", -1, -1, GUI::kItemAlignStart, true)
		.addWidget(kTranslationKey, "PopUp", -1, -1, GUI::kItemAlignStart, true)
		.closeLayout()
		.addWidget(kAntialiasKey, "Checkbox", -1, -1, GUI::kItemAlignStart, true)
		.closeLayout()
		.closeDialog();
}

} // namespace AGS3
