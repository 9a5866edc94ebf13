#ifndef ENGINES_AVALANCHE_DETECTION_TABLES_H
#define ENGINES_AVALANCHE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Avalanche {

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor avalancheGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription avalancheGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace Avalanche

#endif
