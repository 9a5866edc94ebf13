/*
 * Holds the constant tables of the dreamweb detection module: its games, release rows, extra
 * options and debug channels, each closed by an end entry.
 */
#ifndef ENGINES_DREAMWEB_DETECTION_TABLES_H
#define ENGINES_DREAMWEB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor dreamwebGames[] = {
	{"dreamweb", "DreamWeb"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription dreamwebGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

// The last value of each option is its default: the original screens start switched off, the
// bright palette switched on.
static const ADExtraGuiOptionsMap dreamwebOptionsList[] = {
	{"0", {"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false}},
	{"1", {"Use bright palette mode", "Display graphics using the game's bright palette", "bright_palette", true}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

static const DebugChannelInfo dreamwebDebugChannels[] = {
	{1, "Animation", "Animation Debug Flag"},
	{2, "SaveLoad", "Track Save/Load Function"},
	{0, nullptr, nullptr}
};

#endif
