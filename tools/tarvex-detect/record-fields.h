#ifndef TOOLS_TARVEX_DETECT_RECORD_FIELDS_H
#define TOOLS_TARVEX_DETECT_RECORD_FIELDS_H

// What the JSON records and the text tables show alike, worked out once so
// that both say the same: a game's matched files in name order and those of
// them that could not be read, an engine's registry tag and the host's word
// for a plugin type.

#include "engines/game.h"
#include "engines/plugins.h"

#include <string>
#include <utility>
#include <vector>

namespace TarvexDetect {

// Matched files in name order, so that output does not depend on hashing.
std::vector<std::pair<std::string, FileProperties>> sortedFiles(const FilePropertiesMap &files);
// The names of the matched files that could not be read, in name order.
std::vector<std::string> unreadFiles(const FilePropertiesMap &files);

// The registry tag of an engine: its identifier in upper case.
std::string engineTag(const char *engineId);
// "engine-detection", as every module of the plugin is, "engine", "music"
// or "detection".
const char *pluginTypeName(PluginType type);

// The text, or an empty one for null.
std::string textOf(const char *value);

} // namespace TarvexDetect

#endif
