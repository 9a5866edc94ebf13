#ifndef ENGINES_AGOS_DETECTION_TABLES_H
#define ENGINES_AGOS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct AgosGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
	uint32_t engineData[2];
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor agosGames[] = {
	{nullptr, nullptr}
};

static const AgosGameRecord agosGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, {}}
};

#endif
