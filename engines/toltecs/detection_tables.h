#ifndef ENGINES_TOLTECS_DETECTION_TABLES_H
#define ENGINES_TOLTECS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor toltecsGames[] = {
	{"toltecs", "3 Skulls of the Toltecs"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription toltecsGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
