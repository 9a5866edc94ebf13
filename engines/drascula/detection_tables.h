#ifndef ENGINES_DRASCULA_DETECTION_TABLES_H
#define ENGINES_DRASCULA_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Drascula {

// Detection tables arrive with the table-driven modules; until then this module detects nothing.
static const PlainGameDescriptor drasculaGames[] = {
	{nullptr, nullptr}
};

static const ADGameDescription drasculaGameDescriptions[] = {
	AD_TABLE_END_MARKER
};

} // namespace Drascula

#endif
