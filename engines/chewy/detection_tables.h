#ifndef ENGINES_CHEWY_DETECTION_TABLES_H
#define ENGINES_CHEWY_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor chewyGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription chewyGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
