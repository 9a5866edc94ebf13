#ifndef ENGINES_STARK_DETECTION_TABLES_H
#define ENGINES_STARK_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Stark {

static const PlainGameDescriptor starkGames[] = {
	{"tlj", "The Longest Journey"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription starkGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace Stark

#endif
