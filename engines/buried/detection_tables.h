#ifndef ENGINES_BURIED_DETECTION_TABLES_H
#define ENGINES_BURIED_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor buriedGames[] = {
	{"buried", "The Journeyman Project 2: Buried in Time"},
	{nullptr, nullptr}
};

static const char *const buriedDirectoryGlobs[] = {
	"win31",
	"manual",
	nullptr
};

// Known releases; none is listed yet, so the module detects nothing.
static const ADGameDescription buriedGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
