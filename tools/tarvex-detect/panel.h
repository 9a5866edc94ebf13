#ifndef TOOLS_TARVEX_DETECT_PANEL_H
#define TOOLS_TARVEX_DETECT_PANEL_H

// `panel`: a target's engine option panel, run as the options dialog runs
// it. The engine builds the panel (buildEngineOptionsWidgetStatic; for an
// engine without one, the host makes a check box per extra option the
// target offers), `load` fills it from the target's settings, the widgets
// are printed, each --set changes the widget of its key as a user would,
// and `save` writes the settings back. The keys save changed or removed in
// the target's domain are then written into the settings file in place,
// atomically; nothing is written when they are unchanged or a --set is
// refused.

#include "tools/tarvex-detect/cli.h"
#include "tools/tarvex-detect/scan.h"

#include <ostream>
#include <string>
#include <vector>

namespace TarvexDetect {

struct PanelRequest {
	std::string settingsPath;
	std::string target;
	std::vector<std::string> assignments; // KEY=VALUE
	bool json = false;
};

// Exit status: 0, or 1 when the settings, the target, its engine or a --set is refused.
int runPanelRequest(const PanelRequest &request, const ModuleList &modules, std::ostream &out, std::ostream &err);

int runPanel(const Options &options, const PluginList &plugins);

} // namespace TarvexDetect

#endif
