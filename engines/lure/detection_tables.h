#ifndef ENGINES_LURE_DETECTION_TABLES_H
#define ENGINES_LURE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct LureGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField lureEngineFields[] = {
	AD_ENGINE_FIELD(LureGameRecord, gameType),
	AD_ENGINE_FIELD(LureGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor lureGames[] = {
	{"lure", "Lure of the Temptress"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const LureGameRecord lureGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const DebugChannelInfo lureDebugChannels[] = {
	{1, "scripts", "Scripts debugging"},
	{2, "animations", "Animations debugging"},
	{4, "hotspots", "Hotspots debugging"},
	{8, "fights", "Fights debugging"},
	{16, "sounds", "Sounds debugging"},
	{32, "strings", "Strings debugging"},
	{0, nullptr, nullptr}
};

#endif
