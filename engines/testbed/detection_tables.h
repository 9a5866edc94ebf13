#ifndef ENGINES_TESTBED_DETECTION_TABLES_H
#define ENGINES_TESTBED_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor testbedGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription testbedGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
