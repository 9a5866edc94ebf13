#ifndef ENGINES_CGE2_DETECTION_TABLES_H
#define ENGINES_CGE2_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace CGE2 {

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor cge2Games[] = {
	{nullptr, nullptr}
};

static const ADGameDescription cge2GameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace CGE2

#endif
