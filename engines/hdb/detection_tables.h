#ifndef ENGINES_HDB_DETECTION_TABLES_H
#define ENGINES_HDB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor hdbGames[] = {
	{"hdb", "Hyperspace Delivery Boy!"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription hdbGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const ADExtraGuiOptionsMap hdbOptionsList[] = {
	{"0", {"Enable cheat mode", "Debug info and level selection becomes available", "hypercheat", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

#endif
