#ifndef ENGINES_CRYO_DETECTION_TABLES_H
#define ENGINES_CRYO_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor cryoGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription cryoGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
