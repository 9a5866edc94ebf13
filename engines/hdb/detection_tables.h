#ifndef ENGINES_HDB_DETECTION_TABLES_H
#define ENGINES_HDB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor hdbGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription hdbGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
