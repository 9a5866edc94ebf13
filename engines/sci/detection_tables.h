#ifndef ENGINES_SCI_DETECTION_TABLES_H
#define ENGINES_SCI_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Sci {

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor sciGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription sciGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace Sci

#endif
