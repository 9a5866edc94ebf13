#ifndef ENGINES_GRIFFON_DETECTION_TABLES_H
#define ENGINES_GRIFFON_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor griffonGames[] = {
	{"griffon", "The Griffon Legend"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription griffonGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
