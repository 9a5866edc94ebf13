#ifndef ENGINES_VOYEUR_DETECTION_TABLES_H
#define ENGINES_VOYEUR_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor voyeurGames[] = {
	{"voyeur", "Voyeur"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record.
static const ADGameDescription voyeurGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
