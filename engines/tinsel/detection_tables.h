#ifndef ENGINES_TINSEL_DETECTION_TABLES_H
#define ENGINES_TINSEL_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct TinselGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
	uint32_t engineData[2];
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField tinselEngineFields[] = {
	AD_ENGINE_FIELD(TinselGameRecord, gameType),
	AD_ENGINE_FIELD(TinselGameRecord, features),
	AD_ENGINE_FIELD_AT(TinselGameRecord, engineData, 0),
	AD_ENGINE_FIELD_AT(TinselGameRecord, engineData, 1),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor tinselGames[] = {
	{"dw", "Discworld"},
	{"dw2", "Discworld 2: Missing Presumed ...!?"},
	{"noir", "Discworld Noir"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const TinselGameRecord tinselGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, {}}
};

#endif
