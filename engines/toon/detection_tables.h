#ifndef ENGINES_TOON_DETECTION_TABLES_H
#define ENGINES_TOON_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor toonGames[] = {
	{"toon", "Toonstruck"},
	{nullptr, nullptr}
};

// Known copies: only rows whose files and digests are on record. The copy
// the file-name fallback reports follows the end row, where the matcher
// never walks.
static const ADGameDescription toonGameDescriptions[] = {
	AD_TABLE_END_MARKER,
	// Only its game, language and platform are on record; the rest stays null.
	{"toon", nullptr, {AD_LISTEND}, Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, nullptr}
};

// A copy none of whose digests is known is still recognised by three of
// its data files, one of them in the top directory and two in the
// subdirectories the scan opens.
static const ADFileBasedFallback toonFileBasedFallback[] = {
	{&toonGameDescriptions[1], {"local.pak", "arcaddbl.svl", "study.svl", nullptr}},
	{nullptr, {nullptr}}
};

#endif
