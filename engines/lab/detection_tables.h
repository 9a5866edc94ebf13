#ifndef ENGINES_LAB_DETECTION_TABLES_H
#define ENGINES_LAB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor labGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription labGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
