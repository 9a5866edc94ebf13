#ifndef ENGINES_TOON_DETECTION_TABLES_H
#define ENGINES_TOON_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor toonGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription toonGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
