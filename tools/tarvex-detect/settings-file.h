#ifndef TOOLS_TARVEX_DETECT_SETTINGS_FILE_H
#define TOOLS_TARVEX_DETECT_SETTINGS_FILE_H

// The settings file that the commands which change settings (add, panel)
// edit: the one --config names, or $XDG_CONFIG_HOME/tarvex/tarvex.ini
// ($HOME/.config when XDG_CONFIG_HOME is unset or not an absolute path).
// It is edited as a document (common/ini-document.h), so everything the
// user wrote stays, and saved atomically. A command that changes it holds
// its lock (settings-lock.h) from reading the file afresh to saving it.

#include "common/ini-document.h"
#include "tools/tarvex-detect/settings-lock.h"

#include <chrono>
#include <string>

namespace TarvexDetect {

// False, with a message, when there is no --config and no home to put it in.
bool resolveSettingsPath(const std::string &configOption, std::string &path, std::string &message);

// Loads the file as a document and into the host's settings, so that the
// modules see it too. A missing file is an empty document when
// `missingIsEmpty`. A malformed file is refused with its line number.
bool loadSettings(const std::string &path, bool missingIsEmpty, Common::INIDocument &document, std::string &message);

// Writes the document atomically, first creating the file's directory (and
// its parents) when missing.
bool saveSettings(const std::string &path, const Common::INIDocument &document, std::string &message);

// Takes the file's lock, first creating the file's directory (and its
// parents) when missing, and removes the temporary files that writers
// killed while they held it left beside the file; false with a message
// naming the file and the reason.
bool lockSettings(const std::string &path, std::chrono::milliseconds wait, SettingsLock &lock, std::string &message);

} // namespace TarvexDetect

#endif
