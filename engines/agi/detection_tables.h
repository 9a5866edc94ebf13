#ifndef ENGINES_AGI_DETECTION_TABLES_H
#define ENGINES_AGI_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Agi {

// A row of the AGI table, also the shape of the fallback's record.
struct AgiGameRecord {
	ADGameDescription desc;
	int32_t gameCode;
	// 0 pre-AGI titles, 1 booter disk images, 2 and 3 the AGI generations.
	int32_t interpreterKind;
	uint32_t featureFlags;
	// Major digit in bits 12-15, the minor part's last three digits below (2.917 is 0x2917).
	uint16_t interpreterVersion;
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor agiGames[] = {
	{nullptr, nullptr}
};

static const AgiGameRecord agiGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, 0, 0}
};

} // namespace Agi

#endif
