#ifndef ENGINES_PINK_DETECTION_TABLES_H
#define ENGINES_PINK_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor pinkGames[] = {
	{"peril", "The Pink Panther: Passport to Peril"},
	{"pokus", "The Pink Panther: Hokus Pokus Pink"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const ADGameDescription pinkGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

static const char *const pinkDirectoryGlobs[] = {
	"install",
	nullptr
};

static const DebugChannelInfo pinkDebugChannels[] = {
	{1, "general", "General issues"},
	{2, "loading_resources", "Loading resources data"},
	{4, "loading_objects", "Serializing objects from Orb"},
	{8, "scripts", "Sequences"},
	{16, "actions", "Actions"},
	{0, nullptr, nullptr}
};

#endif
