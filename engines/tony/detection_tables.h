#ifndef ENGINES_TONY_DETECTION_TABLES_H
#define ENGINES_TONY_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor tonyGames[] = {
	{"tony", "Tony Tough and the Night of Roasted Moths"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription tonyGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
