#ifndef ENGINES_BBVS_DETECTION_TABLES_H
#define ENGINES_BBVS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor bbvsGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription bbvsGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
