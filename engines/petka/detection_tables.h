#ifndef ENGINES_PETKA_DETECTION_TABLES_H
#define ENGINES_PETKA_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor petkaGames[] = {
	{"petka_demo", "Red Comrades Demo"},
	{"petka1", "Red Comrades 1: Save the Galaxy"},
	{"petka2", "Red Comrades 2: For the Great Justice"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const ADGameDescription petkaGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const DebugChannelInfo petkaDebugChannels[] = {
	{1, "general", "General issues"},
	{2, "resources", "Resources"},
	{4, "message_system", "Engine message system"},
	{8, "dialogs", "Dialogs"},
	{0, nullptr, nullptr}
};

#endif
