#ifndef ENGINES_ULTIMA_DETECTION_TABLES_H
#define ENGINES_ULTIMA_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct UltimaGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField ultimaEngineFields[] = {
	AD_ENGINE_FIELD(UltimaGameRecord, gameType),
	AD_ENGINE_FIELD(UltimaGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor ultimaGames[] = {
	{"ultima4", "Ultima IV - Quest of the Avatar"},
	{"ultima4_enh", "Ultima IV - Quest of the Avatar - Enhanced"},
	{"ultima6", "Ultima VI - The False Prophet"},
	{"ultima6_enh", "Ultima VI - The False Prophet - Enhanced"},
	{"ultima8", "Ultima VIII - Pagan"},
	{"remorse", "Crusader: No Remorse"},
	{"regret", "Crusader: No Regret"},
	{"martiandreams", "Worlds of Ultima: Martian Dreams"},
	{"martiandreams_enh", "Worlds of Ultima: Martian Dreams - Enhanced"},
	{"thesavageempire", "Worlds of Ultima: The Savage Empire"},
	{"thesavageempire_enh", "Worlds of Ultima: The Savage Empire - Enhanced"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const UltimaGameRecord ultimaGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

#endif
