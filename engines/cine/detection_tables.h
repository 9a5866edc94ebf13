#ifndef ENGINES_CINE_DETECTION_TABLES_H
#define ENGINES_CINE_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct CineGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField cineEngineFields[] = {
	AD_ENGINE_FIELD(CineGameRecord, gameType),
	AD_ENGINE_FIELD(CineGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor cineGames[] = {
	{"fw", "Future Wars"},
	{"os", "Operation Stealth"},
	{nullptr, nullptr}
};

static const ADExtraGuiOptionsMap cineOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false}},
	{GUIO_GAMEOPTION2, {"Use transparent dialog boxes in 16 color scenes", "Use transparent dialog boxes in 16 color scenes even if the original game version did not support them", "transparentdialogboxes", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// Known releases; none is listed yet, so the module detects nothing.
static const CineGameRecord cineGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

#endif
