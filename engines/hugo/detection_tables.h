#ifndef ENGINES_HUGO_DETECTION_TABLES_H
#define ENGINES_HUGO_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Hugo {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct HugoGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor hugoGames[] = {
	{nullptr, nullptr}
};

static const HugoGameRecord hugoGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

} // namespace Hugo

#endif
