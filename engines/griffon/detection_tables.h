#ifndef ENGINES_GRIFFON_DETECTION_TABLES_H
#define ENGINES_GRIFFON_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor griffonGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription griffonGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
