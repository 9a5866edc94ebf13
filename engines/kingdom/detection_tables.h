#ifndef ENGINES_KINGDOM_DETECTION_TABLES_H
#define ENGINES_KINGDOM_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor kingdomGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription kingdomGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
