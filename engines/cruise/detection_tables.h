#ifndef ENGINES_CRUISE_DETECTION_TABLES_H
#define ENGINES_CRUISE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor cruiseGames[] = {
	{"cruise", "Cruise for a Corpse"},
	{nullptr, nullptr}
};

// Known releases; none is listed yet, so the module detects nothing.
static const ADGameDescription cruiseGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
