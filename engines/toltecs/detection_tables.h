#ifndef ENGINES_TOLTECS_DETECTION_TABLES_H
#define ENGINES_TOLTECS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor toltecsGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription toltecsGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
