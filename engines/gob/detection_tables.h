#ifndef ENGINES_GOB_DETECTION_TABLES_H
#define ENGINES_GOB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Gob {

// The engine's game codes.
enum GameType : int32_t {
	kGameTypeGob1 = 1,
	kGameTypeGob2 = 2,
	kGameTypeGob3 = 3,
	kGameTypeWoodruff = 4,
	kGameTypeBargon = 5,
	kGameTypeWeen = 6,
	kGameTypeLostInTime = 7,
	kGameTypeInca2 = 8,
	kGameTypeDynasty = 9,
	// Also the generic player record.
	kGameTypeUrban = 10,
	kGameTypePlaytoons = 11,
	kGameTypeBambou = 12,
	kGameTypeFascination = 13,
	kGameTypeGeisha = 14,
	kGameTypeAdi2 = 15,
	kGameTypeAdi4 = 16,
	kGameTypeAdibou2 = 17,
	kGameTypeAdibou1 = 18,
	kGameTypeAbracadabra = 19,
	kGameTypeBabaYaga = 20,
	kGameTypeLittleRed = 21,
	// A Once Upon A Time game not yet told apart by its archives.
	kGameTypeOnceUponATime = 22,
	kGameTypeAJWorld = 23,
	kGameTypeCrousti = 24
};

// A row of the Gob table: the common record, then what the engine needs to start the game.
struct GobGameRecord {
	ADGameDescription desc;
	int32_t gobGameType;
	uint32_t gobFeatures;
	const char *startStack;
	const char *startScript;
	// Number of a non-interactive demo, 0 for a game.
	uint32_t demoNumber;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each. The start stack and
// script are texts, not numbers, and are not declared: such a row leaves
// them null.
static const ADEngineField gobEngineFields[] = {
	AD_ENGINE_FIELD(GobGameRecord, gobGameType),
	AD_ENGINE_FIELD(GobGameRecord, gobFeatures),
	AD_ENGINE_FIELD(GobGameRecord, demoNumber),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor gobGames[] = {
	{"gob1", "Gobliiins"},
	{"gob1cd", "Gobliiins CD"},
	{"gob2", "Gobliins 2"},
	{"gob2cd", "Gobliins 2 CD"},
	{"ween", "Ween: The Prophecy"},
	{"bargon", "Bargon Attack"},
	{"babayaga", "Once Upon A Time: Baba Yaga"},
	{"abracadabra", "Once Upon A Time: Abracadabra"},
	{"littlered", "Once Upon A Time: Little Red Riding Hood"},
	{"onceupon", "Once Upon A Time"},
	{"ajworld", "A.J.'s World of Discovery"},
	{"gob3", "Goblins Quest 3"},
	{"gob3cd", "Goblins Quest 3 CD"},
	{"crousti", "Croustibat"},
	{"lit1", "Lost in Time Part 1"},
	{"lit2", "Lost in Time Part 2"},
	{"lit", "Lost in Time"},
	{"inca2", "Inca II: Wiracocha"},
	{"woodruff", "The Bizarre Adventures of Woodruff and the Schnibble"},
	{"dynasty", "The Last Dynasty"},
	{"urban", "Urban Runner"},
	{"playtoons1", "Playtoons 1 - Uncle Archibald"},
	{"playtoons2", "Playtoons 2 - The Case of the Counterfeit Collaborator"},
	{"playtoons3", "Playtoons 3 - The Secret of the Castle"},
	{"playtoons4", "Playtoons 4 - The Mandarine Prince"},
	{"playtoons5", "Playtoons 5 - The Stone of Wakan"},
	{"playtnck1", "Playtoons Construction Kit 1 - Monsters"},
	{"playtnck2", "Playtoons Construction Kit 2 - Knights"},
	{"playtnck3", "Playtoons Construction Kit 3 - Far West"},
	{"bambou", "Playtoons Limited Edition - Bambou le sauveur de la jungle"},
	{"fascination", "Fascination"},
	{"geisha", "Geisha"},
	{"adi2", "ADI 2"},
	{"adi4", "ADI 4"},
	{"adibou2", "Adibou 2"},
	{"adibou1", "Adibou 1"},
	{nullptr, nullptr}
};

// Further releases are added here as their files and digests are recorded.
static const GobGameRecord gobGameDescriptions[] = {
	// Language, platform, size and start files of this release are not recorded.
	{{"gob1", "EGA", {{"intro.stk", 0, "c65e9cc8ba23a38456242e1f2b1caad4", -1}, AD_LISTEND},
	  Common::UNK_LANG, Common::kPlatformUnknown, 0, ""}, kGameTypeGob1, 6, nullptr, nullptr, 0},
	{AD_TABLE_END_MARKER, 0, 0, nullptr, nullptr, 0}
};

// A record that names no file: the answer of a fallback, never a table row.
constexpr GobGameRecord recordWithoutFiles(const char *gameId, const char *extra, Common::Platform platform,
                                           GameType type, uint32_t features) {
	return {{gameId, extra, {AD_LISTEND}, Common::UNK_LANG, platform, 0, ""}, type, features, nullptr, nullptr, 0};
}

// What the file-name fallback reports, one record per entry of
// gobFileBasedTable. The engine's feature bits of these copies are not known.
static const GobGameRecord gobFallbackRecords[] = {
	recordWithoutFiles("gob1", "unknown", Common::kPlatformDOS, kGameTypeGob1, 0),
	recordWithoutFiles("gob1cd", "unknown", Common::kPlatformDOS, kGameTypeGob1, 0),
	recordWithoutFiles("gob2", "unknown", Common::kPlatformDOS, kGameTypeGob2, 0),
	recordWithoutFiles("gob2", "unknown", Common::kPlatformDOS, kGameTypeGob2, 0),
	recordWithoutFiles("gob2mac", "unknown", Common::kPlatformMacintosh, kGameTypeGob2, 0),
	recordWithoutFiles("gob2cd", "unknown", Common::kPlatformDOS, kGameTypeGob2, 0),
	recordWithoutFiles("bargon", "", Common::kPlatformDOS, kGameTypeBargon, 0),
	recordWithoutFiles("gob3", "unknown", Common::kPlatformDOS, kGameTypeGob3, 0),
	recordWithoutFiles("gob3cd", "unknown", Common::kPlatformDOS, kGameTypeGob3, 0),
	recordWithoutFiles("woodruff", "unknown", Common::kPlatformDOS, kGameTypeWoodruff, 0),
	recordWithoutFiles("lostintime", "unknown", Common::kPlatformDOS, kGameTypeLostInTime, 0),
	recordWithoutFiles("lostintime", "unknown", Common::kPlatformMacintosh, kGameTypeLostInTime, 0),
	recordWithoutFiles("lostintime", "unknown", Common::kPlatformDOS, kGameTypeLostInTime, 0),
	recordWithoutFiles("urban", "unknown", Common::kPlatformDOS, kGameTypeUrban, 0),
	recordWithoutFiles("playtoons1", "unknown", Common::kPlatformDOS, kGameTypePlaytoons, 0),
	recordWithoutFiles("playtoons2", "unknown", Common::kPlatformDOS, kGameTypePlaytoons, 0),
	recordWithoutFiles("playtoons3", "unknown", Common::kPlatformDOS, kGameTypePlaytoons, 0),
	recordWithoutFiles("playtoons4", "unknown", Common::kPlatformDOS, kGameTypePlaytoons, 0),
	recordWithoutFiles("playtoons5", "unknown", Common::kPlatformDOS, kGameTypePlaytoons, 0),
	recordWithoutFiles("playtoons construction kit", "unknown", Common::kPlatformDOS, kGameTypePlaytoons, 0),
	recordWithoutFiles("bambou", "unknown", Common::kPlatformDOS, kGameTypeBambou, 0),
	recordWithoutFiles("fascination", "unknown", Common::kPlatformDOS, kGameTypeFascination, 0),
	recordWithoutFiles("geisha", "unknown", Common::kPlatformDOS, kGameTypeGeisha, 0),
	recordWithoutFiles("littlered", "unknown", Common::kPlatformDOS, kGameTypeLittleRed, 0),
	recordWithoutFiles("littlered", "unknown", Common::kPlatformAmiga, kGameTypeLittleRed, 0),
	recordWithoutFiles("onceupon", "unknown", Common::kPlatformUnknown, kGameTypeOnceUponATime, 0),
	recordWithoutFiles("adi2", "", Common::kPlatformDOS, kGameTypeAdi2, 0),
	recordWithoutFiles("adi4", "", Common::kPlatformDOS, kGameTypeAdi4, 0),
	recordWithoutFiles("coktelplayer", "unknown", Common::kPlatformDOS, kGameTypeUrban, 0)
};

// Tried by the host's file-name fallback, which prefers the entry naming the most files.
static const ADFileBasedFallback gobFileBasedTable[] = {
	{&gobFallbackRecords[0].desc, {"intro.stk", "disk1.stk", "disk2.stk", "disk3.stk", "disk4.stk", nullptr}},
	{&gobFallbackRecords[1].desc, {"intro.stk", "gob.lic", nullptr}},
	{&gobFallbackRecords[2].desc, {"intro.stk", nullptr}},
	{&gobFallbackRecords[3].desc, {"intro.stk", "disk2.stk", "disk3.stk", nullptr}},
	{&gobFallbackRecords[4].desc, {"intro.stk", "disk2.stk", "disk3.stk", "musmac1.mid", nullptr}},
	{&gobFallbackRecords[5].desc, {"intro.stk", "gobnew.lic", nullptr}},
	{&gobFallbackRecords[6].desc, {"intro.stk", "scaa.imd", "scba.imd", "scbf.imd", nullptr}},
	{&gobFallbackRecords[7].desc, {"intro.stk", "imd.itk", nullptr}},
	{&gobFallbackRecords[8].desc, {"intro.stk", "mus_gob3.lic", nullptr}},
	{&gobFallbackRecords[9].desc, {"intro.stk", "woodruff.itk", nullptr}},
	{&gobFallbackRecords[10].desc, {"intro.stk", "commun1.itk", nullptr}},
	{&gobFallbackRecords[11].desc, {"intro.stk", "commun1.itk", "musmac1.mid", nullptr}},
	{&gobFallbackRecords[12].desc, {"intro.stk", "commun1.itk", "lost.lic", nullptr}},
	{&gobFallbackRecords[13].desc, {"intro.stk", "cd1.itk", "objet1.itk", nullptr}},
	{&gobFallbackRecords[14].desc, {"playtoon.stk", "archi.stk", nullptr}},
	{&gobFallbackRecords[15].desc, {"playtoon.stk", "spirou.stk", nullptr}},
	{&gobFallbackRecords[16].desc, {"playtoon.stk", "chato.stk", nullptr}},
	{&gobFallbackRecords[17].desc, {"playtoon.stk", "manda.stk", nullptr}},
	{&gobFallbackRecords[18].desc, {"playtoon.stk", "wakan.stk", nullptr}},
	{&gobFallbackRecords[19].desc, {"playtoon.stk", "dan.itk", nullptr}},
	{&gobFallbackRecords[20].desc, {"intro.stk", "bambou.itk", nullptr}},
	{&gobFallbackRecords[21].desc, {"disk0.stk", "disk1.stk", "disk2.stk", "disk3.stk", nullptr}},
	{&gobFallbackRecords[22].desc, {"disk1.stk", "disk2.stk", "disk3.stk", nullptr}},
	{&gobFallbackRecords[23].desc, {"intro.stk", "stk2.stk", "stk3.stk", nullptr}},
	{&gobFallbackRecords[24].desc, {"intro.stk", "stk2.stk", "stk3.stk", "mod.babayaga", nullptr}},
	{&gobFallbackRecords[25].desc, {"stk1.stk", "stk2.stk", "stk3.stk", nullptr}},
	{&gobFallbackRecords[26].desc, {"adi2.stk", nullptr}},
	{&gobFallbackRecords[27].desc, {"adif41.stk", "adim41.stk", nullptr}},
	{&gobFallbackRecords[28].desc, {"coktelplayer.scn", nullptr}},
	{nullptr, {nullptr}}
};
static_assert(sizeof(gobFileBasedTable) / sizeof(gobFileBasedTable[0]) == 29 + 1, "29 entries and the end entry");
static_assert(sizeof(gobFallbackRecords) / sizeof(gobFallbackRecords[0]) == 29, "one record per entry");

// The Once Upon A Time games share their file names; their archives tell
// them apart. Indexed by game, then by platform.
enum OnceUponATimeGame { kOnceUponATimeAbracadabra = 0, kOnceUponATimeBabaYaga = 1, kOnceUponATimeGameCount = 2 };
enum OnceUponATimePlatform { kOnceUponATimeDOS = 0, kOnceUponATimeAmiga = 1, kOnceUponATimeAtariST = 2, kOnceUponATimePlatformCount = 3 };

static const GobGameRecord onceUponATimeRecords[kOnceUponATimeGameCount][kOnceUponATimePlatformCount] = {
	{
		recordWithoutFiles("abracadabra", "", Common::kPlatformDOS, kGameTypeAbracadabra, 6),
		recordWithoutFiles("abracadabra", "", Common::kPlatformAmiga, kGameTypeAbracadabra, 2),
		recordWithoutFiles("abracadabra", "", Common::kPlatformAtariST, kGameTypeAbracadabra, 2)
	},
	{
		recordWithoutFiles("babayaga", "", Common::kPlatformDOS, kGameTypeBabaYaga, 6),
		recordWithoutFiles("babayaga", "", Common::kPlatformAmiga, kGameTypeBabaYaga, 2),
		recordWithoutFiles("babayaga", "", Common::kPlatformAtariST, kGameTypeBabaYaga, 2)
	}
};

// Opened in this order; all three are needed.
static const char *const onceUponATimeArchives[] = {"stk1.stk", "stk2.stk", "stk3.stk", nullptr};

// The animations only one game of the series carries.
static const char *const abracadabraAnimations[] = {
	"arai.anm", "crab.anm", "crap.anm", "drag.anm", "guep.anm",
	"loup.anm", "mous.anm", "rhin.anm", "saut.anm", "scor.anm", nullptr
};
static const char *const babaYagaAnimations[] = {
	"abei.anm", "arai.anm", "drag.anm", "fauc.anm", "gren.anm",
	"rena.anm", "sang.anm", "serp.anm", "tort.anm", "vaut.anm", nullptr
};

// The start of the town data tells its byte order, and so the platform:
// big-endian copies ran on the Amiga (which has the music module) and the
// Atari ST.
static const char *const onceUponATimeTownFile = "ville.dec";
static const char *const onceUponATimeAmigaMusic = "mod.babayaga";
static const uint8_t onceUponATimeTownBigEndian[6] = {0x00, 0x00, 0x00, 0x01, 0x00, 0x07};
static const uint8_t onceUponATimeTownLittleEndian[6] = {0x00, 0x00, 0x01, 0x00, 0x07, 0x00};

static const DebugChannelInfo gobDebugChannels[] = {
	{1, "FuncOpcodes", "Script FuncOpcodes debug level"},
	{2, "DrawOpcodes", "Script DrawOpcodes debug level"},
	{4, "GoblinOpcodes", "Script GoblinOpcodes debug level"},
	{8, "Sound", "Sound output debug level"},
	{16, "Expression", "Expression parser debug level"},
	{32, "Gameflow", "Gameflow debug level"},
	{64, "FileIO", "File Input/Output debug level"},
	{128, "SaveLoad", "Saving/Loading debug level"},
	{256, "Graphics", "Graphics debug level"},
	{512, "Video", "IMD/VMD video debug level"},
	{1024, "Hotspots", "Hotspots debug level"},
	{2048, "Demo", "Demo script debug level"},
	{0, nullptr, nullptr}
};

} // namespace Gob

#endif
