#ifndef ENGINES_MUTATIONOFJB_DETECTION_TABLES_H
#define ENGINES_MUTATIONOFJB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor mutationofjbGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription mutationofjbGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
