#ifndef ENGINES_MUTATIONOFJB_DETECTION_TABLES_H
#define ENGINES_MUTATIONOFJB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor mutationofjbGames[] = {
	{"mutationofjb", "Mutation of J.B."},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const ADGameDescription mutationofjbGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const char *const mutationofjbDirectoryGlobs[] = {
	"data",
	nullptr
};

#endif
