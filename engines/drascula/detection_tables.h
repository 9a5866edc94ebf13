#ifndef ENGINES_DRASCULA_DETECTION_TABLES_H
#define ENGINES_DRASCULA_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Drascula {

static const PlainGameDescriptor drasculaGames[] = {
	{"drascula", "Drascula: The Vampire Strikes Back"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const ADGameDescription drasculaGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

// Offered for every copy, whatever the target records.
static const ExtraOptionInfo drasculaExtraOptions[] = {
	{"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false},
	{nullptr, nullptr, nullptr, false}
};

} // namespace Drascula

#endif
