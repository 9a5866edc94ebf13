#ifndef ENGINES_QUEEN_DETECTION_TABLES_H
#define ENGINES_QUEEN_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

namespace Queen {

static const PlainGameDescriptor queenGames[] = {
	{"queen", "Flight of the Amazon Queen"},
	{nullptr, nullptr}
};

// Every release names its one data file: "queen.1", or "queen.1c" for a
// rebuilt file that carries its own resource table. Several floppy releases
// share a digest and differ only in size.
static const ADGameDescription queenGameDescriptions[] = {
	{"queen", "Demo", {{"queen.1", 0, "f7a1a37ac93bf763b1569231237cb4d8", 563335}, AD_LISTEND},
	 Common::kLangEnglish, Common::kPlatformAmiga, kGameFlagDemo, GUIO_NOSPEECH},
	{"queen", "Floppy", {{"queen.1", 0, "f5e827645d3c887be3bdf4729d847756", 22677657}, AD_LISTEND},
	 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, GUIO_NOSPEECH},
	{"queen", "Floppy", {{"queen.1", 0, "f5e827645d3c887be3bdf4729d847756", 22157304}, AD_LISTEND},
	 Common::kLangFrench, Common::kPlatformDOS, kGameFlagNone, GUIO_NOSPEECH},
	{"queen", "Talkie", {{"queen.1", 0, "b6302bccf70463de3d5faf0f0628f742", 190787021}, AD_LISTEND},
	 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1},
	{"queen", "Talkie", {{"queen.1c", 0, "a0749bb8b72e537ead1a63a3dde1443d", 54108887}, AD_LISTEND},
	 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1},
	{"queen", "Interview", {{"queen.1c", 0, "246dd55f475c9ea6524c556227fd0383", 1889658}, AD_LISTEND},
	 Common::kLangRussian, Common::kPlatformDOS, kGameFlagDemo, GUIO_NOSPEECH},
	AD_TABLE_END_MARKER
};

static const ADExtraGuiOptionsMap queenOptionsList[] = {
	{"0", {"Alternative intro", "Use an alternative game intro (CD version only)", "alt_intro", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

} // namespace Queen

#endif
