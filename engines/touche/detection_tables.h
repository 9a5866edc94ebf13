#ifndef ENGINES_TOUCHE_DETECTION_TABLES_H
#define ENGINES_TOUCHE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor toucheGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription toucheGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
