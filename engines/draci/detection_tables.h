#ifndef ENGINES_DRACI_DETECTION_TABLES_H
#define ENGINES_DRACI_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor draciGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription draciGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
