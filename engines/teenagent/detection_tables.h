#ifndef ENGINES_TEENAGENT_DETECTION_TABLES_H
#define ENGINES_TEENAGENT_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor teenagentGames[] = {
	{"teenagent", "Teen Agent"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription teenagentGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
