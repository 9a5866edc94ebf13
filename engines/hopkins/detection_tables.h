#ifndef ENGINES_HOPKINS_DETECTION_TABLES_H
#define ENGINES_HOPKINS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor hopkinsGames[] = {
	{"hopkins", "Hopkins FBI"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription hopkinsGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const char *const hopkinsDirectoryGlobs[] = {
	"voice",
	"link",
	nullptr
};

// One setting under two codes with different defaults, so that the code a
// release carries chooses the default it starts with.
static const ADExtraGuiOptionsMap hopkinsOptionsList[] = {
	{"1", {"Gore Mode", "Enable Gore Mode when available", "enable_gore", false}},
	{"0", {"Gore Mode", "Enable Gore Mode when available", "enable_gore", true}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

static const DebugChannelInfo hopkinsDebugChannels[] = {
	{1, "Path", "Pathfinding debug level"},
	{2, "Graphics", "Graphics debug level"},
	{0, nullptr, nullptr}
};

#endif
