#ifndef ENGINES_SHERLOCK_DETECTION_TABLES_H
#define ENGINES_SHERLOCK_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct SherlockGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField sherlockEngineFields[] = {
	AD_ENGINE_FIELD(SherlockGameRecord, gameType),
	AD_ENGINE_FIELD(SherlockGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor sherlockGames[] = {
	{"scalpel", "The Case of the Serrated Scalpel"},
	{"rosetattoo", "The Case of the Rose Tattoo"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const SherlockGameRecord sherlockGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const ADExtraGuiOptionsMap sherlockOptionsList[] = {
	{"0", {"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false}},
	{"1", {"Pixellated scene transitions", "When changing scenes, a randomized pixel transition is done", "fade_style", true}},
	{"2", {"Don't show hotspots when moving mouse", "Only show hotspot names after you actually click on a hotspot or action button", "help_style", false}},
	{"3", {"Show character portraits", "Show portraits for the characters when conversing", "portraits_on", true}},
	{"4", {"Slide dialogs into view", "Slide UI dialogs into view, rather than simply showing them immediately", "window_style", true}},
	{"5", {"Transparent windows", "Show windows with a partially transparent background", "transparent_windows", true}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// Numbered channels rather than bits: 3 is not the union of 1 and 2.
static const DebugChannelInfo sherlockDebugChannels[] = {
	{1, "scripts", "Script debug level"},
	{2, "AdLib", "AdLib driver debugging"},
	{3, "MT32", "MT32 driver debugging"},
	{4, "Music", "Music debugging"},
	{0, nullptr, nullptr}
};

#endif
