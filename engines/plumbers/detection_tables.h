#ifndef ENGINES_PLUMBERS_DETECTION_TABLES_H
#define ENGINES_PLUMBERS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor plumbersGames[] = {
	{"plumbers", "Plumbers Don't Wear Ties!"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const ADGameDescription plumbersGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const DebugChannelInfo plumbersDebugChannels[] = {
	{1, "general", "General debug level"},
	{0, nullptr, nullptr}
};

#endif
