#ifndef ENGINES_AGS_DETECTION_TABLES_H
#define ENGINES_AGS_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/ags/detection.h"

namespace AGS {

// Generic identifiers first: "ags" for games no row lists, "ags-scan" for
// the target of a scan for unrecognised games.
static const PlainGameDescriptor GAME_NAMES[] = {
	{"ags", "Adventure Game Studio Game"},
	{"ags-scan", "AGS Game Scanner"},
	{"6da", "The 6 Day Assassin"},
	{"achristmastale", "A Christmas Tale"},
	{"blackwell1", "The Blackwell Legacy"},
	{"geminirue", "Gemini Rue"},
	{"kathyrain", "Kathy Rain"},
	{"primordia", "Primordia"},
	{"resonance", "Resonance"},
	{"whispersofamachine", "Whispers of a Machine"},
	{nullptr, nullptr}
};

// Every row names one game file, hashed over its first 5000 bytes.
static const AGSGameRecord GAME_DESCRIPTIONS[] = {
	// Language not known: unset. Flags from the variant text: a demo from before version 2.5.
	{
		{"achristmastale", "Pre 2.5 Demo", {{"tale.exe", 0, "094135f05cf14fc3903e0d3697911a4e", 1484122}, AD_LISTEND},
		 Common::UNK_LANG, Common::kPlatformUnknown, kGameFlagDemo | kGameFlagBit19, "\x27"},
		0, 0
	},

	{AD_TABLE_END_MARKER, 0, 0}
};

} // namespace AGS

#endif
