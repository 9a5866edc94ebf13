#ifndef ENGINES_ICB_DETECTION_TABLES_H
#define ENGINES_ICB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace ICB {

static const PlainGameDescriptor icbGames[] = {
	{"icb", "In Cold Blood"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription icbGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const char *const icbDirectoryGlobs[] = {
	"engine",
	"linc",
	"demo",
	nullptr
};

} // namespace ICB

#endif
