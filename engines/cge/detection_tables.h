#ifndef ENGINES_CGE_DETECTION_TABLES_H
#define ENGINES_CGE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace CGE {

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor cgeGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription cgeGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace CGE

#endif
