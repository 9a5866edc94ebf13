#ifndef ENGINES_BLADERUNNER_DETECTION_TABLES_H
#define ENGINES_BLADERUNNER_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor bladerunnerGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription bladerunnerGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
