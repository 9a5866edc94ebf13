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
