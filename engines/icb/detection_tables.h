#ifndef ENGINES_ICB_DETECTION_TABLES_H
#define ENGINES_ICB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace ICB {

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor icbGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription icbGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace ICB

#endif
