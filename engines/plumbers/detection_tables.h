#ifndef ENGINES_PLUMBERS_DETECTION_TABLES_H
#define ENGINES_PLUMBERS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor plumbersGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription plumbersGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
