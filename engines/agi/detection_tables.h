#ifndef ENGINES_AGI_DETECTION_TABLES_H
#define ENGINES_AGI_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

namespace Agi {

// A row of the AGI table, also the shape of the fallback's record.
struct AgiGameRecord {
	ADGameDescription desc;
	int32_t gameCode;
	// 0 pre-AGI titles, 1 booter disk images, 2 and 3 the AGI generations.
	int32_t interpreterKind;
	uint32_t featureFlags;
	// Major digit in bits 12-15, the minor part's last three digits below (2.917 is 0x2917).
	uint16_t interpreterVersion;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField agiEngineFields[] = {
	AD_ENGINE_FIELD(AgiGameRecord, gameCode),
	AD_ENGINE_FIELD(AgiGameRecord, interpreterKind),
	AD_ENGINE_FIELD(AgiGameRecord, featureFlags),
	AD_ENGINE_FIELD(AgiGameRecord, interpreterVersion),
	AD_ENGINE_FIELDS_END
};

// Which game the engine runs (gameCode).
enum AgiGameCode : int32_t {
	kGameCodeAgiDemo = 0,
	kGameCodeBC = 1,
	kGameCodeDDP = 2,
	kGameCodeGoldRush = 3,
	kGameCodeKQ1 = 4,
	kGameCodeKQ2 = 5,
	kGameCodeKQ3 = 6,
	kGameCodeKQ4 = 7,
	kGameCodeLSL1 = 8,
	kGameCodeMH1 = 9,
	kGameCodeMH2 = 10,
	kGameCodeMixedUp = 11,
	kGameCodePQ1 = 12,
	kGameCodeSQ1 = 13,
	kGameCodeSQ2 = 14,
	kGameCodeXmasCard = 15,
	kGameCodeFanmade = 16,
	kGameCodeGetOuttaSQ = 17,
	kGameCodeMickey = 18,
	kGameCodeWinnie = 19,
	kGameCodeTroll = 20
};

enum AgiInterpreterKind : int32_t {
	kInterpreterPreAgi = 0,
	kInterpreterBooter = 1,
	kInterpreterV2 = 2,
	kInterpreterV3 = 3
};

static const PlainGameDescriptor agiGames[] = {
	{"agi", "Sierra AGI game"},
	{"agi-fanmade", "Fanmade AGI game"},
	{"agidemo", "AGI Demo"},
	{"bc", "The Black Cauldron"},
	{"caitlyn", "Caitlyn's Destiny"},
	{"ddp", "Donald Duck's Playground"},
	{"goldrush", "Gold Rush!"},
	{"kq1", "King's Quest I: Quest for the Crown"},
	{"kq2", "King's Quest II: Romancing the Throne"},
	{"kq3", "King's Quest III: To Heir Is Human"},
	{"kq4", "King's Quest IV: The Perils of Rosella"},
	{"lsl1", "Leisure Suit Larry in the Land of the Lounge Lizards"},
	{"mickey", "Mickey's Space Adventure"},
	{"mixedup", "Mixed-Up Mother Goose"},
	{"mh1", "Manhunter 1: New York"},
	{"mh2", "Manhunter 2: San Francisco"},
	{"pq1", "Police Quest I: In Pursuit of the Death Angel"},
	{"serguei1", "Serguei's Destiny 1"},
	{"serguei2", "Serguei's Destiny 2"},
	{"sq0", "Space Quest 0: Replicated"},
	{"sq1", "Space Quest I: The Sarien Encounter"},
	{"sq2", "Space Quest II: Vohaul's Revenge"},
	{"sqx", "Space Quest X: The Lost Chapter"},
	{"tetris", "AGI Tetris"},
	{"troll", "Troll's Tale"},
	{"winnie", "Winnie the Pooh in the Hundred Acre Wood"},
	{"xmascard", "Xmas Card"},
	{nullptr, nullptr}
};

static const ADExtraGuiOptionsMap agiOptionsList[] = {
	{GUIO_GAMEOPTION1, {"Use original save/load screens", "Use the original save/load screens instead of the Tarvex ones", "originalsaveload", false}},
	{GUIO_GAMEOPTION2, {"Use an alternative palette", "Use an alternative palette, common for all Amiga games. This was the old behavior", "altamigapalette", false}},
	{GUIO_GAMEOPTION3, {"Mouse support", "Enables mouse support. Allows to use mouse for movement and in game menus.", "mousesupport", true}},
	{GUIO_GAMEOPTION4, {"Use Hercules hires font", "Uses Hercules hires font, when font file is available.", "herculesfont", false}},
	{GUIO_GAMEOPTION5, {"Pause when entering commands", "Shows a command prompt window and pauses the game (like in SCI) instead of a real-time prompt.", "commandpromptwindow", false}},
	{GUIO_GAMEOPTION6, {"Add speed menu", "Add game speed menu (similar to PC version)", "apple2gs_speedmenu", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

static const AgiGameRecord agiGameDescriptions[] = {
	// Language, flags and GUI options of this release are not known; they stay unset.
	{
		{"kq1", "2.0C 1987-03-26", {{"logdir", 0, "d4c4739d4ac63f7dbd29255425077d48", -1}, AD_LISTEND},
		 Common::UNK_LANG, Common::kPlatformMacintosh, kGameFlagNone, ""},
		kGameCodeKQ1, kInterpreterV2, 0, 0x2440
	},

	{AD_TABLE_END_MARKER, 0, 0, 0, 0}
};

} // namespace Agi

#endif
