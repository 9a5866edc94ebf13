#ifndef ENGINES_PRIVATE_DETECTION_TABLES_H
#define ENGINES_PRIVATE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor privateGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription privateGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
