#ifndef ENGINES_SAGA2_DETECTION_TABLES_H
#define ENGINES_SAGA2_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct Saga2GameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor saga2Games[] = {
	{nullptr, nullptr}
};

static const Saga2GameRecord saga2GameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

#endif
