#ifndef ENGINES_TUCKER_DETECTION_TABLES_H
#define ENGINES_TUCKER_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor tuckerGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription tuckerGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
