#ifndef ENGINES_SLUDGE_DETECTION_TABLES_H
#define ENGINES_SLUDGE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct SludgeGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField sludgeEngineFields[] = {
	AD_ENGINE_FIELD(SludgeGameRecord, gameType),
	AD_ENGINE_FIELD(SludgeGameRecord, features),
	AD_ENGINE_FIELDS_END
};

// The generic identifier comes first: the fallback reports every game it
// recognises by signature under it.
static const PlainGameDescriptor sludgeGames[] = {
	{"sludge", "Sludge Game"},
	{"welcome", "Welcome Example"},
	{"verbcoin", "Verb Coin"},
	{"robinsrescue", "Robin's Rescue"},
	{"outoforder", "Out Of Order"},
	{"frasse", "Frasse and the Peas of Kejick"},
	{"interview", "The Interview"},
	{"life", "Life Flashes By"},
	{"tgttpoacs", "The Game That Takes Place on a Cruise Ship"},
	{"mandy", "Mandy Christmas Adventure"},
	{"cubert", "Cubert Badbone, P.I."},
	{"gjgagsas", "The Game Jam Game About Games, Secrets and Stuff"},
	{"tsotc", "The Secret of Tremendous Corporation"},
	{"nsc", "Nathan's Second Chance"},
	{"atw", "Above The Waves"},
	{"leptonsquest", "Lepton's Quest"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const SludgeGameRecord sludgeGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

#endif
