#ifndef ENGINES_HADESCH_DETECTION_TABLES_H
#define ENGINES_HADESCH_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor hadeschGames[] = {
	{"hadesch", "Hades Challenge"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription hadeschGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

// The folders of the installed and CD copies are added with the releases
// that need them; until then the scan stays in the game directory.
static const char *const hadeschDirectoryGlobs[] = {
	nullptr
};

static const DebugChannelInfo hadeschDebugChannels[] = {
	{1, "general", "General issues"},
	{2, "resources", "Resources"},
	{4, "message_system", "Engine message system"},
	{8, "dialogs", "Dialogs"},
	{0, nullptr, nullptr}
};

#endif
