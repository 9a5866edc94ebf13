#ifndef ENGINES_ADL_DETECTION_TABLES_H
#define ENGINES_ADL_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Adl {

// A row of the Apple II adventure table: the common record, then which game
// and which release of it the engine is to run.
struct AdlGameRecord {
	ADGameDescription desc;
	int32_t adlGameCode;
	int32_t adlVariantCode;
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor adlGames[] = {
	{nullptr, nullptr}
};

static const AdlGameRecord adlGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

} // namespace Adl

#endif
