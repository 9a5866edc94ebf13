#ifndef TOOLS_TARVEX_DETECT_GLOBAL_OPTIONS_H
#define TOOLS_TARVEX_DETECT_GLOBAL_OPTIONS_H

// The options every command accepts, before or after its name: the output
// format, the settings and target, debug output, the plugin and the rows
// files. A command's own options belong to the command's file (command.h).

#include <optional>
#include <string>
#include <vector>

namespace TarvexDetect {

// When text output is coloured (--color).
enum class ColourChoice { kAuto, kAlways, kNever };

struct GlobalOptions {
	bool json = false;
	ColourChoice colour = ColourChoice::kAuto;

	std::string configFile;
	std::optional<std::string> target;
	std::optional<int> debugLevel;
	std::string debugFlags;
	std::string pluginPath;
	std::vector<std::string> rowsFiles; // --rows, in the order given
	bool noUserRows = false;
};

} // namespace TarvexDetect

#endif
