#ifndef ENGINES_KINGDOM_DETECTION_TABLES_H
#define ENGINES_KINGDOM_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor kingdomGames[] = {
	{"kingdom", "Kingdom: The Far Reaches"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription kingdomGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const DebugChannelInfo kingdomDebugChannels[] = {
	{1, "general", "General debug level"},
	{0, nullptr, nullptr}
};

#endif
