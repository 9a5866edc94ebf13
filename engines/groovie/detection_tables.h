#ifndef ENGINES_GROOVIE_DETECTION_TABLES_H
#define ENGINES_GROOVIE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Groovie {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct GroovieGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor groovieGames[] = {
	{nullptr, nullptr}
};

static const GroovieGameRecord groovieGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

} // namespace Groovie

#endif
