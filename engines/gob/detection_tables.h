#ifndef ENGINES_GOB_DETECTION_TABLES_H
#define ENGINES_GOB_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Gob {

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
	  Common::UNK_LANG, Common::kPlatformUnknown, 0, ""}, 1, 6, nullptr, nullptr, 0},
	{AD_TABLE_END_MARKER, 0, 0, nullptr, nullptr, 0}
};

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
