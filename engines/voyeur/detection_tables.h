#ifndef ENGINES_VOYEUR_DETECTION_TABLES_H
#define ENGINES_VOYEUR_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor voyeurGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription voyeurGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
