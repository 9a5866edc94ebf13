#ifndef ENGINES_TRECISION_DETECTION_TABLES_H
#define ENGINES_TRECISION_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor trecisionGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription trecisionGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
