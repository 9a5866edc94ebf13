#ifndef ENGINES_TWINE_DETECTION_TABLES_H
#define ENGINES_TWINE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor twineGames[] = {
	{"lba", "Little Big Adventure"},
	{"lba2", "Little Big Adventure 2"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription twineGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
