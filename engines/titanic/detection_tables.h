#ifndef ENGINES_TITANIC_DETECTION_TABLES_H
#define ENGINES_TITANIC_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor titanicGames[] = {
	{"titanic", "Starship Titanic"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription titanicGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
