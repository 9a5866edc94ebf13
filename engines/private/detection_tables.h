#ifndef ENGINES_PRIVATE_DETECTION_TABLES_H
#define ENGINES_PRIVATE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor privateGames[] = {
	{"private-eye", "Private Eye"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const ADGameDescription privateGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const char *const privateDirectoryGlobs[] = {
	"support",
	"intro",
	nullptr
};

static const DebugChannelInfo privateDebugChannels[] = {
	{1, "functions", "Function execution debug channel"},
	{2, "code", "Code execution debug channel"},
	{4, "script", "Script execution debug channel"},
	{0, nullptr, nullptr}
};

#endif
