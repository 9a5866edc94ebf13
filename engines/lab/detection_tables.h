#ifndef ENGINES_LAB_DETECTION_TABLES_H
#define ENGINES_LAB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor labGames[] = {
	{"lab", "Labyrinth of Time"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription labGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const char *const labDirectoryGlobs[] = {
	"game",
	"pict",
	"spict",
	"rooms",
	"h2",
	"intro",
	nullptr
};

#endif
