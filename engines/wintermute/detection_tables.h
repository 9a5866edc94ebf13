#ifndef ENGINES_WINTERMUTE_DETECTION_TABLES_H
#define ENGINES_WINTERMUTE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Wintermute {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct WintermuteGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor wintermuteGames[] = {
	{nullptr, nullptr}
};

static const WintermuteGameRecord wintermuteGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

} // namespace Wintermute

#endif
