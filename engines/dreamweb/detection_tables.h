#ifndef ENGINES_DREAMWEB_DETECTION_TABLES_H
#define ENGINES_DREAMWEB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor dreamwebGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription dreamwebGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
