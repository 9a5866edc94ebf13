#ifndef ENGINES_AVALANCHE_DETECTION_TABLES_H
#define ENGINES_AVALANCHE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Avalanche {

static const PlainGameDescriptor avalancheGames[] = {
	{"avalanche", "Lord Avalot d'Argent"},
	{nullptr, nullptr}
};

// Known releases; none is listed yet, so the module detects nothing.
static const ADGameDescription avalancheGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace Avalanche

#endif
