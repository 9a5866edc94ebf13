#ifndef ENGINES_NEVERHOOD_DETECTION_TABLES_H
#define ENGINES_NEVERHOOD_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor neverhoodGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription neverhoodGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
