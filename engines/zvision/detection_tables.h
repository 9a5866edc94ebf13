#ifndef ENGINES_ZVISION_DETECTION_TABLES_H
#define ENGINES_ZVISION_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct ZVisionGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField zvisionEngineFields[] = {
	AD_ENGINE_FIELD(ZVisionGameRecord, gameType),
	AD_ENGINE_FIELD(ZVisionGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor zvisionGames[] = {
	{"znemesis", "Zork Nemesis: The Forbidden Lands"},
	{"zgi", "Zork: Grand Inquisitor"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ZVisionGameRecord zvisionGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

#endif
