#ifndef ENGINES_DM_DETECTION_TABLES_H
#define ENGINES_DM_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace DM {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct DMGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
	uint32_t engineData[22];
};

static const PlainGameDescriptor dmGames[] = {
	{"dm", "Dungeon Master"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const DMGameRecord dmGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, {}}
};

// The engine offers no extra options; the map is there but empty.
static const ADExtraGuiOptionsMap dmOptionsList[] = {
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

} // namespace DM

#endif
