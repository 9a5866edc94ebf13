#ifndef ENGINES_TEENAGENT_DETECTION_TABLES_H
#define ENGINES_TEENAGENT_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor teenagentGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription teenagentGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
