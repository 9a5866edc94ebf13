#ifndef ENGINES_TWINE_DETECTION_TABLES_H
#define ENGINES_TWINE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor twineGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription twineGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
