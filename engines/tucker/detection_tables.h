#ifndef ENGINES_TUCKER_DETECTION_TABLES_H
#define ENGINES_TUCKER_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

static const PlainGameDescriptor tuckerGames[] = {
	{"tucker", "Bud Tucker in Double Trouble"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record. The
// non-interactive demo follows the end row, where the matcher never walks:
// it names no files and is reported by the fallback alone.
static const ADGameDescription tuckerGameDescriptions[] = {
	AD_TABLE_END_MARKER,
	{
		"tucker",
		"Non-Interactive Demo",
		{AD_LISTEND},
		Common::kLangEnglish,
		Common::kPlatformDOS,
		kGameFlagDemo | (1u << 0) | (1u << 3),
		GUIO_NOMIDI
	}
};

static const ADGameDescription &tuckerDemoRecord = tuckerGameDescriptions[1];

#endif
