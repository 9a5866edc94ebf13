#ifndef ENGINES_DM_DETECTION_TABLES_H
#define ENGINES_DM_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace DM {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct DMGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
	uint32_t engineData[22];
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField dmEngineFields[] = {
	AD_ENGINE_FIELD(DMGameRecord, gameType),
	AD_ENGINE_FIELD(DMGameRecord, features),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 0),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 1),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 2),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 3),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 4),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 5),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 6),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 7),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 8),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 9),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 10),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 11),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 12),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 13),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 14),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 15),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 16),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 17),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 18),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 19),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 20),
	AD_ENGINE_FIELD_AT(DMGameRecord, engineData, 21),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor dmGames[] = {
	{"dm", "Dungeon Master"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const DMGameRecord dmGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, {}}
};

// The engine offers no extra options; the map is there but empty.
static const ADExtraGuiOptionsMap dmOptionsList[] = {
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

} // namespace DM

#endif
