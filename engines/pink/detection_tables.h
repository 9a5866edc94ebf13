#ifndef ENGINES_PINK_DETECTION_TABLES_H
#define ENGINES_PINK_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor pinkGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription pinkGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
