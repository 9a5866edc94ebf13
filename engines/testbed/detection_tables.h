#ifndef ENGINES_TESTBED_DETECTION_TABLES_H
#define ENGINES_TESTBED_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor testbedGames[] = {
	{"testbed", "Testbed: The Backend Testing Framework"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription testbedGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
