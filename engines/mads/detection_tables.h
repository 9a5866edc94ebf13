#ifndef ENGINES_MADS_DETECTION_TABLES_H
#define ENGINES_MADS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct MADSGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField madsEngineFields[] = {
	AD_ENGINE_FIELD(MADSGameRecord, gameType),
	AD_ENGINE_FIELD(MADSGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor madsGames[] = {
	{"dragonsphere", "Dragonsphere"},
	{"nebular", "Rex Nebular and the Cosmic Gender Bender"},
	{"phantom", "Return of the Phantom"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const MADSGameRecord madsGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const ADExtraGuiOptionsMap madsOptionsList[] = {
	{"0", {"Easy mouse interface", "Shows object names when hovering the mouse over them", "EasyMouse", true}},
	{"1", {"Animated inventory items", "Animated inventory items", "InvObjectsAnimated", true}},
	{"2", {"Animated game interface", "Animated game interface", "TextWindowAnimated", true}},
	{"3", {"Naughty game mode", "Naughty game mode", "NaughtyMode", true}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

static const DebugChannelInfo madsDebugChannels[] = {
	{1, "Path", "Pathfinding debug level"},
	{2, "scripts", "Game scripts"},
	{4, "graphics", "Graphics handling"},
	{0, nullptr, nullptr}
};

#endif
