#ifndef ENGINES_TOUCHE_DETECTION_TABLES_H
#define ENGINES_TOUCHE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor toucheGames[] = {
	{"touche", "Touche: The Adventures of the Fifth Musketeer"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record. The copy
// the file-name fallback reports follows the end row, where the matcher
// never walks.
static const ADGameDescription toucheGameDescriptions[] = {
	AD_TABLE_END_MARKER,
	// Only its game, language and platform are on record; the rest stays null.
	{"touche", nullptr, {AD_LISTEND}, Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, nullptr}
};

// Every copy has the game's one data file, whatever its digest.
static const ADFileBasedFallback toucheFileBasedFallback[] = {
	{&toucheGameDescriptions[1], {"touche.dat", nullptr}},
	{nullptr, {nullptr}}
};

#endif
