#ifndef TOOLS_TARVEX_DETECT_PANEL_H
#define TOOLS_TARVEX_DETECT_PANEL_H

// `panel`: a target's engine option panel, run as the options dialog runs
// it. The engine builds the panel (buildEngineOptionsWidgetStatic; for an
// engine without one, the host makes a check box per extra option the
// target offers), `load` fills it from the target's settings and the
// widgets are printed. Viewing changes nothing on disk. With --set, the
// settings file is locked (settings-lock.h) and read afresh, each --set
// changes the widget of its key as a user would, `save` writes the
// settings back, and the keys the --set concerns (those it changed, and
// those the set widgets decide) are written into the settings file in
// place, atomically: a key the panel merely loaded stays as the file has it
// (absent when absent), unless leaving it would undo the change when the
// panel next loads (an older form of a setting that the panel converts on
// saving). Nothing is written when no key changes or a --set is refused.

#include "scan/scan.h"
#include "tools/tarvex-detect/command.h"
#include "tools/tarvex-detect/settings-lock.h"

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace TarvexDetect {

struct PanelRequest {
	std::string settingsPath;
	std::string target;
	std::vector<std::string> assignments; // KEY=VALUE
	bool json = false;
	std::chrono::milliseconds lockWait = kSettingsLockWait;
};

// Exit status: 0; 5 when the settings file cannot be loaded, locked or
// written, or the target names no known engine; 64 when the file has no
// such target or a --set is refused.
int runPanelRequest(const PanelRequest &request, const Scan::ModuleList &modules, std::ostream &out, std::ostream &err);

extern const CommandRow kPanelCommand;

} // namespace TarvexDetect

#endif
