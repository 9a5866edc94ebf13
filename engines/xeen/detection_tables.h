#ifndef ENGINES_XEEN_DETECTION_TABLES_H
#define ENGINES_XEEN_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct XeenGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField xeenEngineFields[] = {
	AD_ENGINE_FIELD(XeenGameRecord, gameType),
	AD_ENGINE_FIELD(XeenGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor xeenGames[] = {
	{"cloudsofxeen", "Might and Magic IV: Clouds of Xeen"},
	{"darksideofxeen", "Might and Magic V: Darkside of Xeen"},
	{"worldofxeen", "Might and Magic: World of Xeen"},
	{"swordsofxeen", "Might and Magic: Swords of Xeen"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const XeenGameRecord xeenGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

#endif
