#ifndef ENGINES_QUEEN_DETECTION_TABLES_H
#define ENGINES_QUEEN_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Queen {

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor queenGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription queenGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace Queen

#endif
