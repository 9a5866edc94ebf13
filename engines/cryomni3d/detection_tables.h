#ifndef ENGINES_CRYOMNI3D_DETECTION_TABLES_H
#define ENGINES_CRYOMNI3D_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace CryOmni3D {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct CryOmni3DGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor cryomni3dGames[] = {
	{nullptr, nullptr}
};

static const CryOmni3DGameRecord cryomni3dGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

} // namespace CryOmni3D

#endif
