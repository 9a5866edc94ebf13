#ifndef ENGINES_BURIED_DETECTION_TABLES_H
#define ENGINES_BURIED_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor buriedGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription buriedGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
