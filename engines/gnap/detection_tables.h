#ifndef ENGINES_GNAP_DETECTION_TABLES_H
#define ENGINES_GNAP_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor gnapGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription gnapGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
