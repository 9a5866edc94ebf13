#ifndef ENGINES_SUPERNOVA_DETECTION_TABLES_H
#define ENGINES_SUPERNOVA_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor supernovaGames[] = {
	{"msn1", "Mission Supernova 1"},
	{"msn2", "Mission Supernova 2"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription supernovaGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
