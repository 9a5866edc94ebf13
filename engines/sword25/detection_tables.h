#ifndef ENGINES_SWORD25_DETECTION_TABLES_H
#define ENGINES_SWORD25_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor sword25Games[] = {
	{"sword25", "Broken Sword 2.5"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription sword25GameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
