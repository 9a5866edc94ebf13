#ifndef ENGINES_MADE_DETECTION_TABLES_H
#define ENGINES_MADE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct MadeGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
	uint32_t engineData[2];
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField madeEngineFields[] = {
	AD_ENGINE_FIELD(MadeGameRecord, gameType),
	AD_ENGINE_FIELD(MadeGameRecord, features),
	AD_ENGINE_FIELD_AT(MadeGameRecord, engineData, 0),
	AD_ENGINE_FIELD_AT(MadeGameRecord, engineData, 1),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor madeGames[] = {
	{"manhole", "manhole"},
	{"rtz", "rtz"},
	{"lgop2", "lgop2"},
	{"rodney", "rodney"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const MadeGameRecord madeGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, {}}
};

#endif
