#ifndef ENGINES_MYST3_DETECTION_TABLES_H
#define ENGINES_MYST3_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Myst3 {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct Myst3GameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor myst3Games[] = {
	{nullptr, nullptr}
};

static const Myst3GameRecord myst3GameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

} // namespace Myst3

#endif
