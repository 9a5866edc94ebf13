/*
 * Loads a target's settings into its engine's option panel, describes the widgets as JSON records
 * and, when asked, changes widgets and writes back the keys those changes concern. runPanelRequest
 * drives it: it finds the module, builds and loads the panel, takes a snapshot of the widgets and
 * passes the assignments to saveAssignments, which edits the document in memory before the file is
 * written. Panels load and save through the shared ConfMan, so the helpers swap the target's
 * domain there for each trial and must put the right one back afterwards. The JSON records serve
 * both kinds of output and the check that a reloaded panel looks the same.
 */
#include "tools/tarvex-detect/panel.h"

#include "common/config-manager.h"
#include "gui/options-container.h"
#include "tools/tarvex-detect/command-support.h"
#include "tools/tarvex-detect/settings-file.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

using namespace Scan;

namespace TarvexDetect {

namespace {

// The names the options dialog gives the engine's page.
const char kDialogName[] = "GameOptions";
const char kPanelName[] = "GameOptions_Engine";
const char kExtraOptionsLayout[] = "ExtraGameOptionsDialog";
const int kPanelPadding = 16;

const char *orEmpty(const char *text) {
	return text ? text : "";
}

// The host's page for an engine that brings no panel of its own: a check
// box per extra option the target offers, stored as a boolean under the
// option's key.
class ExtraOptionsPanel : public GUI::OptionsContainerWidget {
public:
	// An option without a key is skipped, as there is nothing to store it under. _checkboxes keeps
	// the order of the options, and load, save and the layout follow it.
	ExtraOptionsPanel(GUI::GuiObject *boss, const Common::String &name, const Common::String &domain,
	                  const ExtraOptionList &options)
		: OptionsContainerWidget(boss, name, kExtraOptionsLayout, domain) {
		for (const ExtraOptionInfo &option : options) {
			// Two codes may offer one key; one box is enough.
			if (!option.configKey || findWidget(widgetName(option.configKey)))
				continue;
			_checkboxes.emplace_back(option.configKey, addWidget<GUI::CheckboxWidget>(widgetName(option.configKey),
			                                                                          orEmpty(option.label),
			                                                                          orEmpty(option.tooltip)));
		}
	}

	void load() override {
		for (const auto &[key, checkbox] : _checkboxes)
			checkbox->setState(ConfMan.getBool(key, getDomain()));
	}

	// Writes every box, also those whose key the target did not have, so saving an untouched panel
	// can add keys. saveAssignments allows for that by comparing two saves instead of comparing
	// one with the file.
	bool save() override {
		for (const auto &[key, checkbox] : _checkboxes)
			ConfMan.setBool(key, checkbox->getState(), getDomain());
		return true;
	}

	void defineLayout(GUI::ThemeEval &layouts, const Common::String &layoutName,
	                  const Common::String &overlayedLayout) const override {
		layouts.addDialog(layoutName, overlayedLayout)
			.addLayout(GUI::LayoutNode::Direction::kVertical)
			.addPadding(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
		for (const auto &entry : _checkboxes)
			layouts.addWidget(entry.first, "Checkbox", -1, -1, GUI::kItemAlignStart, true);
		layouts.closeDialog();
	}

private:
	std::vector<std::pair<Common::String, GUI::CheckboxWidget *>> _checkboxes;
};

std::unique_ptr<GUI::OptionsContainerWidget> buildPanel(const MetaEngineDetection &module, GUI::GuiObject &dialog,
                                                        const Common::String &target) {
	// The unique_ptr takes over the widget the module returns, and null selects the check box
	// panel. The dialog is handed over as the parent, so callers declare it before the panel and
	// it is destroyed after it.
	std::unique_ptr<GUI::OptionsContainerWidget> panel(module.buildEngineOptionsWidgetStatic(&dialog, kPanelName, target));
	if (!panel)
		panel = std::make_unique<ExtraOptionsPanel>(&dialog, kPanelName, target, module.getExtraGuiOptions(target));
	return panel;
}

// A widget's name inside its panel: "SciGameOptionsDialog.midi_mode" is "midi_mode".
std::string keyOf(const GUI::OptionsContainerWidget &panel, const GUI::Widget &widget) {
	// The dot belongs to the prefix, so a layout whose name merely starts with this one's is not
	// cut. A name without the prefix comes back whole.
	const Common::String prefix = panel.getDialogLayout() + ".";
	const Common::String &name = widget.getName();
	return name.hasPrefix(prefix) ? name.substr(prefix.size()).std() : name.std();
}

GUI::Widget *widgetOf(const GUI::OptionsContainerWidget &panel, const std::string &key) {
	return panel.findWidget(panel.getDialogLayout() + "." + Common::String(key));
}

// The type chosen here decides which other fields the record has, and printWidget picks the fields
// it reads by that type, so the two must change together. A widget of no listed class still gets a
// record with its key.
Json widgetToJson(const GUI::OptionsContainerWidget &panel, const GUI::Widget &widget) {
	Json record{{"key", keyOf(panel, widget)}};
	if (const auto *checkbox = dynamic_cast<const GUI::CheckboxWidget *>(&widget)) {
		record["type"] = "checkbox";
		record["label"] = checkbox->getLabel().std();
		record["state"] = checkbox->getState();
	} else if (const auto *popUp = dynamic_cast<const GUI::PopUpWidget *>(&widget)) {
		record["type"] = "popup";
		Json entries = Json::array();
		for (size_t i = 0; i < popUp->getEntryCount(); ++i)
			entries.push_back(Json{{"label", popUp->getEntry(i)->label.std()}, {"tag", popUp->getEntry(i)->tag}});
		record["entries"] = entries;
		// A negative index means that nothing is selected; null keeps that apart from an entry
		// whose label is empty.
		record["selected"] = popUp->getSelected() < 0 ? Json(nullptr) : Json(popUp->getSelectedLabel().std());
	} else if (const auto *text = dynamic_cast<const GUI::StaticTextWidget *>(&widget)) {
		record["type"] = "label";
		record["text"] = text->getLabel().std();
	} else {
		record["type"] = "widget";
	}
	return record;
}

Json widgetsToJson(const GUI::OptionsContainerWidget &panel) {
	Json widgets = Json::array();
	for (size_t i = 0; i < panel.getWidgetCount(); ++i)
		widgets.push_back(widgetToJson(panel, *panel.getWidget(i)));
	return widgets;
}

void printWidget(std::ostream &out, const Json &widget) {
	const std::string key = widget["key"];
	const std::string type = widget["type"];
	if (type == "checkbox") {
		out << "  [" << (widget["state"].get<bool>() ? 'x' : ' ') << "] " << key << ": " << widget["label"].get<std::string>() << '\n';
	} else if (type == "popup") {
		out << "  " << key << ": " << (widget["selected"].is_null() ? "(nothing selected)" : widget["selected"].get<std::string>()) << '\n';
		for (const Json &entry : widget["entries"]) {
			const bool selected = !widget["selected"].is_null() && entry["label"] == widget["selected"];
			out << "    " << (selected ? '*' : ' ') << ' ' << entry["label"].get<std::string>() << " (" << entry["tag"].get<int>() << ")\n";
		}
	} else if (type == "label") {
		out << "  " << key << ": " << widget["text"].get<std::string>() << '\n';
	} else {
		out << "  " << key << '\n';
	}
}

// Lists the check boxes and pop-ups, the two kinds applyAssignment can change, for its message
// about an unknown key.
std::string settableKeys(const GUI::OptionsContainerWidget &panel) {
	std::string keys;
	for (size_t i = 0; i < panel.getWidgetCount(); ++i) {
		const GUI::Widget *widget = panel.getWidget(i);
		if (!dynamic_cast<const GUI::CheckboxWidget *>(widget) && !dynamic_cast<const GUI::PopUpWidget *>(widget))
			continue;
		keys += (keys.empty() ? "" : ", ") + keyOf(panel, *widget);
	}
	return keys.empty() ? "none" : keys;
}

// Tries the whole label, then a unique beginning, then the tag, so a label that looks like a
// number wins over a tag of that number. With the entries "English" and "English (GB)", "english"
// selects the first at once although it begins both, while "eng" begins both, is no number and is
// refused.
bool choosePopUpEntry(GUI::PopUpWidget &popUp, const std::string &value) {
	for (size_t i = 0; i < popUp.getEntryCount(); ++i) {
		if (popUp.getEntry(i)->label.equalsIgnoreCase(value.c_str())) {
			popUp.setSelectedTag(popUp.getEntry(i)->tag);
			return true;
		}
	}
	// Failing the whole label, the one entry it begins.
	const GUI::PopUpWidget::Entry *begun = nullptr;
	int begunCount = 0;
	for (size_t i = 0; i < popUp.getEntryCount(); ++i) {
		// An empty value would begin every label, and so would select the entry of a pop-up that
		// has just one.
		if (!value.empty() && popUp.getEntry(i)->label.hasPrefixIgnoreCase(value.c_str())) {
			begun = popUp.getEntry(i);
			++begunCount;
		}
	}
	if (begunCount == 1) {
		popUp.setSelectedTag(begun->tag);
		return true;
	}
	char *end = nullptr;
	const long tag = std::strtol(value.c_str(), &end, 10);
	// strtol stops at the first character it cannot use, so anything but the terminator there
	// means the value is not wholly a number: "2x" is refused. The empty value needs its own test,
	// since it also ends at the terminator and would pass for tag 0.
	if (value.empty() || *end != '\0')
		return false;
	for (size_t i = 0; i < popUp.getEntryCount(); ++i) {
		if (popUp.getEntry(i)->tag == tag) {
			popUp.setSelectedTag(popUp.getEntry(i)->tag);
			return true;
		}
	}
	return false;
}

std::string entryList(const GUI::PopUpWidget &popUp) {
	std::string list;
	for (size_t i = 0; i < popUp.getEntryCount(); ++i)
		list += (list.empty() ? "'" : ", '") + popUp.getEntry(i)->label.std() + "'";
	return list;
}

// Changes the widget as a user would; false with the reason when it cannot.
bool applyAssignment(const GUI::OptionsContainerWidget &panel, const std::string &assignment, std::string &reason) {
	// The first equals sign splits the text, so the value may hold more of them: "a=b=c" gives the
	// key "a" and the value "b=c". An empty value is let through to the widget's own check, an
	// empty key is not.
	const size_t equals = assignment.find('=');
	if (equals == std::string::npos || equals == 0) {
		reason = "--set wants KEY=VALUE, not '" + assignment + "'";
		return false;
	}
	const std::string key = assignment.substr(0, equals);
	const std::string value = assignment.substr(equals + 1);
	// An unknown key gives null, which both casts below pass on as null, so it ends at the last
	// message together with labels and other widgets that cannot be set.
	GUI::Widget *widget = widgetOf(panel, key);
	if (auto *checkbox = dynamic_cast<GUI::CheckboxWidget *>(widget)) {
		bool state = false;
		if (!Common::parseBool(value.c_str(), state)) {
			reason = "'" + key + "' is a check box: give true or false, not '" + value + "'";
			return false;
		}
		checkbox->setState(state);
		return true;
	}
	if (auto *popUp = dynamic_cast<GUI::PopUpWidget *>(widget)) {
		if (choosePopUpEntry(*popUp, value))
			return true;
		reason = "'" + key + "' has no entry '" + value + "'; its entries: " + entryList(*popUp);
		return false;
	}
	reason = "the panel has no setting '" + key + "'; its settings: " + settableKeys(panel);
	return false;
}

// One edit made to the target's section, as writeKeys records it for the text and JSON reports.
struct Change {
	std::string key;
	std::optional<std::string> value; // none: removed
};

typedef Common::ConfigManager::Domain Domain;

// Returns a copy, so it stays as it was while panels save into ConfMan. A target without a domain
// gives an empty one.
Domain domainOf(const Common::String &target) {
	const Domain *domain = ConfMan.getDomain(target);
	return domain ? *domain : Domain();
}

// Replaces the domain as a whole: keys missing from `values` disappear, which a key by key update
// would not achieve. The domain is added first because the pointer to it is dereferenced without a
// test.
void replaceDomain(const Common::String &target, const Domain &values) {
	if (!ConfMan.hasGameDomain(target))
		ConfMan.addGameDomain(target);
	*ConfMan.getDomain(target) = values;
}

// The target's section as the host reads it.
Domain domainOf(const Common::INIDocument &document, const Common::String &target) {
	Domain domain;
	Common::String value;
	for (const Common::String &key : document.getKeys(target))
		if (document.getKey(key, target, value))
			domain.setVal(key, value);
	return domain;
}

// A key present in one domain only counts as different even if its value is empty. The test for
// presence comes first so that getVal is asked only for a key both domains hold.
bool differs(const Domain &a, const Domain &b, const Common::String &key) {
	return a.contains(key) != b.contains(key) || (a.contains(key) && a.getVal(key) != b.getVal(key));
}

// Brings the keys of the target's section for which `concerned` holds in
// line with `wanted`: set when the file's value differs, removed when
// `wanted` lacks them.
std::vector<Change> writeKeys(Common::INIDocument &document, const Common::String &target, const Domain &wanted,
                              const std::function<bool(const Common::String &)> &concerned) {
	// With wanted a=1, b=2 and a file holding a=1, c=3, all of them concerned, `a` is skipped, `b`
	// is set and `c` is removed, which gives two changes. Only real edits are recorded, so an
	// empty result tells the caller that the file need not be written.
	std::vector<Change> changes;
	for (const Common::String &key : wanted.keys()) {
		const Common::String &value = wanted.getVal(key);
		Common::String stored;
		if (!concerned(key) || (document.getKey(key, target, stored) && stored == value))
			continue;
		document.setKey(key, target, value);
		changes.push_back(Change{key.std(), value.std()});
	}
	// Keys set by the loop above are all in `wanted`, so this pass cannot take them out again.
	for (const Common::String &key : document.getKeys(target)) {
		if (wanted.contains(key) || !concerned(key))
			continue;
		document.removeKey(key, target);
		changes.push_back(Change{key.std(), std::nullopt});
	}
	return changes;
}

// A removed key is listed with a null value, which keeps it apart from one set to an empty string.
Json changesToJson(const std::vector<Change> &changes) {
	Json list = Json::array();
	for (const Change &change : changes)
		list.push_back(Json{{"key", change.key}, {"value", change.value ? Json(*change.value) : Json(nullptr)}});
	return list;
}

void printChanges(std::ostream &out, const std::string &target, const std::vector<Change> &changes) {
	if (changes.empty()) {
		out << "No change to [" << target << "]\n";
		return;
	}
	out << "Saved [" << target << "]:";
	// Comparing addresses finds the last change, so the loop has to bind by reference; a copy
	// would never match and the line would end in a semicolon. Setting a=1 and removing b prints "
	// a=1; removed b" after the colon.
	for (const Change &change : changes)
		out << (change.value ? " " + change.key + "=" + *change.value : " removed " + change.key) << (&change == &changes.back() ? "" : ";");
	out << '\n';
}

const MetaEngineDetection *moduleOf(const ModuleList &modules, const Common::String &engineId) {
	// Modules without an id are passed over before the comparison; of several that match, the
	// first wins.
	for (const MetaEngineDetection *module : modules)
		if (module->getEngineId() && engineId.equalsIgnoreCase(module->getEngineId()))
			return module;
	return nullptr;
}

// The target's engine module, or null with the reason and the exit status:
// 64 for no such target (a bad value, as an unknown engine id is), 5 for a
// target of the file whose engine is not known.
const MetaEngineDetection *targetModule(const PanelRequest &request, const Common::INIDocument &document,
                                        const ModuleList &modules, std::string &reason, int &status) {
	const Common::String target(request.target);
	// Set before the outcome is known and left so on success, so the status has a meaning only
	// when null is returned.
	status = kExitSettingsError;
	// The application's own domain can be a section of the file too, but it is not a target.
	if (!document.hasSection(target) || target.equalsIgnoreCase(Common::ConfigManager::kApplicationDomain)) {
		reason = "no target '" + request.target + "' in '" + request.settingsPath + "'";
		status = kExitUsage;
		return nullptr;
	}
	Common::String engineId;
	if (!document.getKey("engineid", target, engineId) || engineId.empty()) {
		reason = "target '" + request.target + "' names no engine (no \"engineid\")";
		return nullptr;
	}
	const MetaEngineDetection *module = moduleOf(modules, engineId);
	if (!module)
		reason = "target '" + request.target + "' names the unknown engine '" + engineId.std() + "'";
	return module;
}

// The panel's widgets once `load` has filled them from the target's section of the document.
Json reloadedWidgets(const MetaEngineDetection &module, const Common::String &target, const Common::INIDocument &document) {
	// A trial load: the document's section takes the place of the target's domain while a fresh
	// panel loads it, and the former domain is put back before returning. Without that, the
	// caller's later work would start from the trial's values.
	const Domain kept = domainOf(target);
	replaceDomain(target, domainOf(document, target));
	GUI::GuiObject dialog(kDialogName);
	const std::unique_ptr<GUI::OptionsContainerWidget> panel = buildPanel(module, dialog, target);
	panel->load();
	// The records are plain copies, so they stay usable once the domain is swapped back and the
	// panel is gone.
	const Json widgets = widgetsToJson(*panel);
	replaceDomain(target, kept);
	return widgets;
}

// What the panel saves over the target's settings as they were loaded.
Domain savedOver(GUI::OptionsContainerWidget &panel, const Common::String &target, const Domain &original) {
	// Each save starts from the same original, or keys left by an earlier trial would show up in
	// this result. The target's domain is left as saved, so the caller has to restore it.
	replaceDomain(target, original);
	panel.save();
	return domainOf(target);
}

// Keys are the names of `keys` (its values unused), compared ignoring case as settings are.
void addDifferingKeys(const Domain &a, const Domain &b, Domain &keys) {
	// Both key lists are walked because a key that only one side holds appears in that side's list
	// alone.
	for (const Domain *domain : {&a, &b})
		for (const Common::String &key : domain->keys())
			if (differs(a, b, key))
				keys.setVal(key, Common::String());
}

// The keys a widget decides: those whose saved value changes as it takes
// its other states. The widget is left as it was.
void addKeysDecidedBy(GUI::OptionsContainerWidget &panel, GUI::Widget &widget, const Common::String &target,
                      const Domain &original, const Domain &wanted, Domain &keys) {
	if (auto *checkbox = dynamic_cast<GUI::CheckboxWidget *>(&widget)) {
		const bool state = checkbox->getState();
		// Suppose a box was set to true and already showed true: nothing differs from the save as
		// loaded, but with the box flipped its key is saved as false where `wanted` has true, so
		// the key is found. The other widgets stay put, so differences come from this one.
		checkbox->setState(!state);
		addDifferingKeys(savedOver(panel, target, original), wanted, keys);
		checkbox->setState(state);
	} else if (auto *popUp = dynamic_cast<GUI::PopUpWidget *>(&widget)) {
		const int tag = popUp->getSelectedTag();
		// Tries every other entry, since two entries may share the value of one key and differ in
		// another. An entry with the tag now selected would show no difference and is skipped.
		for (size_t i = 0; i < popUp->getEntryCount(); ++i) {
			if (popUp->getEntry(i)->tag == tag)
				continue;
			popUp->setSelectedTag(popUp->getEntry(i)->tag);
			addDifferingKeys(savedOver(panel, target, original), wanted, keys);
		}
		popUp->setSelectedTag(tag);
	}
}

// Applies the --set assignments and writes into the document the keys they
// concern: those whose saved value differs from what saving the panel as
// loaded would give, and those the widgets they set decide (so that setting
// a box to the state it shows still records it), while a key the panel
// merely loaded is left as the file has it. When those keys alone would not
// make the panel load as the user left it (a setting of an older form that
// the panel converts, kept in the file, would still win), every key the
// panel saves is written.
//
// The exit status: 0, or with the message 64 for a --set refused, 5 when
// the panel refuses to save.
int saveAssignments(const PanelRequest &request, const MetaEngineDetection &module, GUI::OptionsContainerWidget &panel,
                    Common::INIDocument &document, std::vector<Change> &changes, std::string &message) {
	const Common::String target(request.target);
	// The panel must already be loaded. This domain is the common starting point of the two saves
	// below and of the trials, so their results can be compared key by key.
	const Domain original = domainOf(target);
	if (!panel.save()) {
		message = "the panel refused the settings";
		return kExitSettingsError;
	}
	const Domain asLoaded = domainOf(target);
	// Undoes the first save, so the second one differs from it only through the assignments.
	replaceDomain(target, original);
	// The first refusal ends the run. Widgets set before it keep their new state, but the document
	// has not been touched yet.
	for (const std::string &assignment : request.assignments)
		if (!applyAssignment(panel, assignment, message))
			return kExitUsage;
	if (!panel.save()) {
		message = "the panel refused the settings";
		return kExitSettingsError;
	}
	const Domain wanted = domainOf(target);
	// Taken while the widgets show the user's choice; this is what a reload has to reproduce.
	const Json expected = widgetsToJson(panel);
	Domain decided;
	// Every assignment was applied above, so each has an equals sign and a widget under its key,
	// and the pointer can be dereferenced.
	for (const std::string &assignment : request.assignments)
		addKeysDecidedBy(panel, *widgetOf(panel, assignment.substr(0, assignment.find('='))), target, original, wanted,
		                 decided);
	// The trials leave their last save in the domain, so the wanted settings are put back.
	replaceDomain(target, wanted);

	// Works on a copy, so the narrow attempt can be dropped whole. If the panel saves x=false and
	// y=false as loaded and the file has neither, setting y to true makes y differ and writes it
	// alone; x stays absent.
	Common::INIDocument changed = document;
	changes = writeKeys(changed, target, wanted, [&](const Common::String &key) {
		return differs(asLoaded, wanted, key) || decided.contains(key);
	});
	if (reloadedWidgets(module, target, changed) != expected) {
		// Starts again from the untouched document, because writeKeys records only what it alters:
		// on top of the first attempt, the keys already written would be missing from `changes`.
		changed = document;
		changes = writeKeys(changed, target, wanted, [](const Common::String &) { return true; });
	}
	document = changed;
	return kExitSuccess;
}

void printPanel(std::ostream &out, const PanelRequest &request, const MetaEngineDetection &module,
                const GUI::OptionsContainerWidget &panel, const Json &widgets) {
	// The widgets are those given by the caller, taken before any assignment; the panel itself is
	// asked only for its layout name.
	out << "[" << request.target << "] " << module.getEngineId() << ", " << panel.getDialogLayout().c_str() << ":\n";
	if (widgets.empty())
		out << "  (no options)\n";
	for (const Json &widget : widgets)
		printWidget(out, widget);
}

} // namespace

int runPanelRequest(const PanelRequest &request, const ModuleList &modules, std::ostream &out, std::ostream &err) {
	Common::INIDocument document;
	std::string message;
	if (!loadSettings(request.settingsPath, false, document, message)) {
		err << "tarvex-detect: " << message << '\n';
		return kExitSettingsError;
	}
	// Changes are made to the file as it is once locked.
	SettingsLock lock;
	const bool changing = !request.assignments.empty();
	// The first load ran without the lock, so another process may have written the file since;
	// reading again keeps its changes. `lock` is declared outside this block and lives until the
	// function returns, past saveSettings.
	if (changing && (!lockSettings(request.settingsPath, request.lockWait, lock, message) ||
	                 !loadSettings(request.settingsPath, false, document, message))) {
		err << "tarvex-detect: " << message << "; nothing was saved\n";
		return kExitSettingsError;
	}
	int status = kExitSuccess;
	const MetaEngineDetection *module = targetModule(request, document, modules, message, status);
	if (!module) {
		err << "tarvex-detect: " << message << '\n';
		return status;
	}
	const Common::String target(request.target);
	module->registerDefaultSettings(target);
	GUI::GuiObject dialog(kDialogName);
	const std::unique_ptr<GUI::OptionsContainerWidget> panel = buildPanel(*module, dialog, target);
	panel->load();
	// Taken before the assignments, so both outputs show the panel as loaded and list the changes
	// separately.
	const Json loaded = widgetsToJson(*panel);

	std::vector<Change> changes;
	if (changing) {
		status = saveAssignments(request, *module, *panel, document, changes, message);
		if (status != kExitSuccess) {
			err << "tarvex-detect: " << message << "; nothing was saved\n";
			return status;
		}
		// When no key changed, the file is not rewritten and the run still succeeds.
		if (!changes.empty() && !saveSettings(request.settingsPath, document, message)) {
			err << "tarvex-detect: " << message << "; nothing was saved\n";
			return kExitSettingsError;
		}
	}

	// The JSON has a list of changes in either mode, empty when nothing was set, whereas the text
	// mentions changes only after a --set.
	if (request.json) {
		out << dumpJson(Json{{"target", request.target},
		                     {"engineId", module->getEngineId()},
		                     {"dialog", panel->getDialogLayout().std()},
		                     {"widgets", loaded},
		                     {"changes", changesToJson(changes)}})
		    << '\n';
		return kExitSuccess;
	}
	printPanel(out, request, *module, *panel, loaded);
	if (changing)
		printChanges(out, request.target, changes);
	return kExitSuccess;
}

namespace {

// Filled by the parser through definePanel, then copied into a PanelRequest by runPanel.
struct PanelOptions {
	std::string target;
	std::vector<std::string> assignments; // --set KEY=VALUE
};

void definePanel(CLI::App &command, PanelOptions &options) {
	command.add_option("TARGET", options.target, "A target of the settings file")->required();
	// An option bound to a vector takes all the values that follow it by default. Turning that off
	// makes each --set take one, so in "--set a=1 game" the last word is still the target.
	command.add_option("--set", options.assignments, "Set a widget (repeatable)")
		->type_name("KEY=VALUE")
		->allow_extra_args(false);
}

// Turns the parsed options into a request on the standard streams. The lock wait is not among the
// options, so it keeps its default.
int runPanel(const GlobalOptions &global, const PanelOptions &options, const PluginList &plugins) {
	PanelRequest request;
	std::string message;
	if (!resolveSettingsPath(global.configFile, request.settingsPath, message)) {
		std::cerr << "tarvex-detect: " << message << '\n';
		return kExitSettingsError;
	}
	request.target = options.target;
	request.assignments = options.assignments;
	request.json = global.json;
	return runPanelRequest(request, Scan::everyModule(plugins), std::cout, std::cerr);
}

} // namespace

// The extern declaration in panel.h gives this constant external linkage; a const at namespace
// scope would otherwise be private to its file.
const CommandRow kPanelCommand = {
	"panel", "Show and change a target's engine options",
	"Builds the engine's option panel for the target (the engine's own, or its\n"
	"extra options as check boxes), loads the target's settings into it, prints\n"
	"its widgets and changes nothing. With --set it applies each to the widget of\n"
	"that key (check boxes take true or false, pop-ups an entry's label, its unique\n"
	"beginning or its tag), lets the panel save, and writes the keys the set widgets\n"
	"decide; the settings the panel only loaded stay as the file has them, unless\n"
	"keeping an older form of one would undo the change.",
	CommandNeeds::kPluginEditingSettings, kExitSuccess, withOptions<PanelOptions, definePanel, runPanel>};

} // namespace TarvexDetect
