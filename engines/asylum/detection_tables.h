#ifndef ENGINES_ASYLUM_DETECTION_TABLES_H
#define ENGINES_ASYLUM_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

static const PlainGameDescriptor asylumGames[] = {
	{"asylum", "Sanitarium"},
	{nullptr, nullptr}
};

static const char *const asylumDirectoryGlobs[] = {
	"Data",
	"Vids",
	nullptr
};

// The demo's row sits after the end row: the matcher never walks it, only
// the file-name fallback reports it.
static const ADGameDescription asylumGameDescriptions[] = {
	AD_TABLE_END_MARKER,

	// Files, language and platform not known: no files, the other two unset.
	{"asylum", "Demo", {AD_LISTEND}, Common::UNK_LANG, Common::kPlatformUnknown, kGameFlagDemo | kGameFlagBit28, ""}
};

static const ADGameDescription *const asylumDemoRow = &asylumGameDescriptions[1];

static const ADFileBasedFallback asylumFileBased[] = {
	{asylumDemoRow, {"SNTRM.DAT", nullptr}},
	{nullptr, {nullptr}}
};

#endif
