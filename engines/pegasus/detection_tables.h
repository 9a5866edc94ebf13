#ifndef ENGINES_PEGASUS_DETECTION_TABLES_H
#define ENGINES_PEGASUS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor pegasusGames[] = {
	{"pegasus", "The Journeyman Project: Pegasus Prime"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const ADGameDescription pegasusGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

#endif
