#ifndef ENGINES_LILLIPUT_DETECTION_TABLES_H
#define ENGINES_LILLIPUT_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Lilliput {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct LilliputGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor lilliputGames[] = {
	{nullptr, nullptr}
};

static const LilliputGameRecord lilliputGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

} // namespace Lilliput

#endif
