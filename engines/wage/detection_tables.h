#ifndef ENGINES_WAGE_DETECTION_TABLES_H
#define ENGINES_WAGE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor wageGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription wageGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
