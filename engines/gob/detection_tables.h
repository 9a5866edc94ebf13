#ifndef ENGINES_GOB_DETECTION_TABLES_H
#define ENGINES_GOB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Gob {

// A row of the Gob table: the common record, then what the engine needs to start the game.
struct GobGameRecord {
	ADGameDescription desc;
	int32_t gobGameType;
	uint32_t gobFeatures;
	const char *startStack;
	const char *startScript;
	// Number of a non-interactive demo, 0 for a game.
	uint32_t demoNumber;
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor gobGames[] = {
	{nullptr, nullptr}
};

static const GobGameRecord gobGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, nullptr, nullptr, 0}
};

} // namespace Gob

#endif
