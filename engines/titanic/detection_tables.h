#ifndef ENGINES_TITANIC_DETECTION_TABLES_H
#define ENGINES_TITANIC_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor titanicGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription titanicGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
