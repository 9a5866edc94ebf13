/*
 * Holds the data CGE2 detection works from: the game list, the option map, the known releases and
 * the file-name fallback. Polish 1.0 and 1.1 share both digests and the catalogue size, so only
 * the size of vol.dat, 34180164 or 34180367, tells them apart; the three English rows likewise
 * differ only there. A wrong size in a row would therefore blur two releases.
 */
#ifndef ENGINES_CGE2_DETECTION_TABLES_H
#define ENGINES_CGE2_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

namespace CGE2 {

static const PlainGameDescriptor cge2Games[] = {
	{"sfinx", "Sfinx"},
	{nullptr, nullptr}
};

// The option is tied to GUIO_GAMEOPTION1, which the six release rows and the fallback row carry,
// so an unknown copy is offered it too. It starts switched off.
static const ADExtraGuiOptionsMap cge2OptionsList[] = {
	{GUIO_GAMEOPTION1, {"Color Blind Mode", "Enable Color Blind Mode by default", "enable_color_blind", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// Every release is identified by its two volume files, catalogue and data.
static const ADGameDescription cge2GameDescriptions[] = {
	{"sfinx", "Freeware",
	 {{"vol.cat", 0, "21197b287d397c53261b6616bf0dd880", 129024}, {"vol.dat", 0, "de14291869a8eb7c2732ab783c7542ef", 34180844}, AD_LISTEND},
	 Common::kLangPolish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},
	{"sfinx", "Freeware v1.0",
	 {{"vol.cat", 0, "aa402aed24a72c53a4d1211c456b79dd", 129024}, {"vol.dat", 0, "5966ac26d91d664714349669f9dd09b5", 34180164}, AD_LISTEND},
	 Common::kLangPolish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},
	{"sfinx", "Freeware v1.1",
	 {{"vol.cat", 0, "aa402aed24a72c53a4d1211c456b79dd", 129024}, {"vol.dat", 0, "5966ac26d91d664714349669f9dd09b5", 34180367}, AD_LISTEND},
	 Common::kLangPolish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2},
	{"sfinx", "Freeware v0.3",
	 {{"vol.cat", 0, "f158e469dccbebc5a632eb848df89779", 129024}, {"vol.dat", 0, "d40a6b4ae173d6930be54ba56bee15d5", 34183430}, AD_LISTEND},
	 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2 GUIO_GAMEOPTION3},
	{"sfinx", "Freeware v1.0",
	 {{"vol.cat", 0, "f158e469dccbebc5a632eb848df89779", 129024}, {"vol.dat", 0, "d40a6b4ae173d6930be54ba56bee15d5", 34183443}, AD_LISTEND},
	 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2 GUIO_GAMEOPTION3},
	{"sfinx", "Freeware v1.1",
	 {{"vol.cat", 0, "f158e469dccbebc5a632eb848df89779", 129024}, {"vol.dat", 0, "d40a6b4ae173d6930be54ba56bee15d5", 34182773}, AD_LISTEND},
	 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1 GUIO_GAMEOPTION2 GUIO_GAMEOPTION3},

	AD_TABLE_END_MARKER
};

// A copy no row names; the fallback reports it only when its catalogue
// names "CGE.SAY".
static const ADGameDescription cge2FallbackRow = {
	"sfinx", "Unknown version", {AD_LISTEND},
	Common::UNK_LANG, Common::kPlatformDOS, kGameFlagNone, GUIO_GAMEOPTION1
};

// An entry pairs the row to report with the names that must be present, ended by null; the entry
// with a null row ends the table. A match here is provisional, since fallbackDetect still looks
// inside the volume.
static const ADFileBasedFallback cge2FileBasedTable[] = {
	{&cge2FallbackRow, {"vol.cat", "vol.dat", nullptr}},
	{nullptr, {nullptr}}
};

} // namespace CGE2

#endif
