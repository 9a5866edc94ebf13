#ifndef ENGINES_GNAP_DETECTION_TABLES_H
#define ENGINES_GNAP_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor gnapGames[] = {
	{"gnap", "Gnap"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription gnapGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const DebugChannelInfo gnapDebugChannels[] = {
	{1, "basic", "Basic debug level"},
	{0, nullptr, nullptr}
};

#endif
