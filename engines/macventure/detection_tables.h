#ifndef ENGINES_MACVENTURE_DETECTION_TABLES_H
#define ENGINES_MACVENTURE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace MacVenture {

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor macventureGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription macventureGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace MacVenture

#endif
