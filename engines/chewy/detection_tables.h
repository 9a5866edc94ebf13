#ifndef ENGINES_CHEWY_DETECTION_TABLES_H
#define ENGINES_CHEWY_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor chewyGames[] = {
	{"chewy", "Chewy: Esc from F5"},
	{nullptr, nullptr}
};

static const char *const chewyDirectoryGlobs[] = {
	"txt",
	nullptr
};

// Known releases; none is listed yet, so the module detects nothing.
static const ADGameDescription chewyGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
