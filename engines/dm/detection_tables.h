#ifndef ENGINES_DM_DETECTION_TABLES_H
#define ENGINES_DM_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace DM {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct DMGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
	uint32_t engineData[22];
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor dmGames[] = {
	{nullptr, nullptr}
};

static const DMGameRecord dmGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, {}}
};

} // namespace DM

#endif
