#ifndef ENGINES_HOPKINS_DETECTION_TABLES_H
#define ENGINES_HOPKINS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor hopkinsGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription hopkinsGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
