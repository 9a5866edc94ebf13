#ifndef ENGINES_MORTEVIELLE_DETECTION_TABLES_H
#define ENGINES_MORTEVIELLE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct MortevielleGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField mortevielleEngineFields[] = {
	AD_ENGINE_FIELD(MortevielleGameRecord, gameType),
	AD_ENGINE_FIELD(MortevielleGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor mortevielleGames[] = {
	{"mortevielle", "Mortville Manor"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const MortevielleGameRecord mortevielleGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const DebugChannelInfo mortevielleDebugChannels[] = {
	{1, "core", "Core debugging"},
	{2, "graphics", "Graphics debugging"},
	{0, nullptr, nullptr}
};

#endif
