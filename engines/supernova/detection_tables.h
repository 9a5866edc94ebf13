#ifndef ENGINES_SUPERNOVA_DETECTION_TABLES_H
#define ENGINES_SUPERNOVA_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor supernovaGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription supernovaGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
