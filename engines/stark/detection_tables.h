#ifndef ENGINES_STARK_DETECTION_TABLES_H
#define ENGINES_STARK_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Stark {

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor starkGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription starkGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace Stark

#endif
