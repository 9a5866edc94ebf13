#ifndef ENGINES_HADESCH_DETECTION_TABLES_H
#define ENGINES_HADESCH_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor hadeschGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription hadeschGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
