#ifndef ENGINES_PEGASUS_DETECTION_TABLES_H
#define ENGINES_PEGASUS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor pegasusGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription pegasusGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
