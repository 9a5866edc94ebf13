#ifndef ENGINES_STARTREK_DETECTION_TABLES_H
#define ENGINES_STARTREK_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct StarTrekGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField startrekEngineFields[] = {
	AD_ENGINE_FIELD(StarTrekGameRecord, gameType),
	AD_ENGINE_FIELD(StarTrekGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor startrekGames[] = {
	{"st25", "Star Trek: 25th Anniversary"},
	{"stjr", "Star Trek: Judgment Rites"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const StarTrekGameRecord startrekGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

#endif
