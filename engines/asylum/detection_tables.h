#ifndef ENGINES_ASYLUM_DETECTION_TABLES_H
#define ENGINES_ASYLUM_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor asylumGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription asylumGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
