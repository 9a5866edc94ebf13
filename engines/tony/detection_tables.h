#ifndef ENGINES_TONY_DETECTION_TABLES_H
#define ENGINES_TONY_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor tonyGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription tonyGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
