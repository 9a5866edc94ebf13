#ifndef ENGINES_TSAGE_DETECTION_TABLES_H
#define ENGINES_TSAGE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct TSageGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField tsageEngineFields[] = {
	AD_ENGINE_FIELD(TSageGameRecord, gameType),
	AD_ENGINE_FIELD(TSageGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor tsageGames[] = {
	{"ringworld", "Ringworld: Revenge of the Patriarch"},
	{"blueforce", "Blue Force"},
	{"ringworld2", "Return to Ringworld"},
	{"sherlock-logo", "The Lost Files of Sherlock Holmes (Logo)"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const TSageGameRecord tsageGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

#endif
