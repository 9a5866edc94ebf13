#ifndef ENGINES_CRYO_DETECTION_TABLES_H
#define ENGINES_CRYO_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor cryoGames[] = {
	{"losteden", "Lost Eden"},
	{nullptr, nullptr}
};

// Known releases; none is listed yet, so the module detects nothing.
static const ADGameDescription cryoGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
