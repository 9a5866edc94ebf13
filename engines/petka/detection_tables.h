#ifndef ENGINES_PETKA_DETECTION_TABLES_H
#define ENGINES_PETKA_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor petkaGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription petkaGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
