#ifndef ENGINES_SWORD25_DETECTION_TABLES_H
#define ENGINES_SWORD25_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor sword25Games[] = {
	{nullptr, nullptr}
};

static const ADGameDescription sword25GameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
