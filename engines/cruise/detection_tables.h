#ifndef ENGINES_CRUISE_DETECTION_TABLES_H
#define ENGINES_CRUISE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor cruiseGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription cruiseGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
