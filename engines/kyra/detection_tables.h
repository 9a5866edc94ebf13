#ifndef ENGINES_KYRA_DETECTION_TABLES_H
#define ENGINES_KYRA_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct KyraGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
	uint32_t engineData[4];
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor kyraGames[] = {
	{nullptr, nullptr}
};

static const KyraGameRecord kyraGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, {}}
};

#endif
