#ifndef ENGINES_BBVS_DETECTION_TABLES_H
#define ENGINES_BBVS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor bbvsGames[] = {
	{"bbvs", "Beavis and Butt-head in Virtual Stupidity"},
	{nullptr, nullptr}
};

static const char *const bbvsDirectoryGlobs[] = {
	"vnm",
	nullptr
};

// Known releases; none is listed yet, so the module detects nothing.
static const ADGameDescription bbvsGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
