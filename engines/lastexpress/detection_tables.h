#ifndef ENGINES_LASTEXPRESS_DETECTION_TABLES_H
#define ENGINES_LASTEXPRESS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace LastExpress {

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor lastexpressGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription lastexpressGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace LastExpress

#endif
