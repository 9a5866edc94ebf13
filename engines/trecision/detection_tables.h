#ifndef ENGINES_TRECISION_DETECTION_TABLES_H
#define ENGINES_TRECISION_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor trecisionGames[] = {
	{"nl", "Nightlong: Union City Conspiracy"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription trecisionGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
