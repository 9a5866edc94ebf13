/*
 * Holds the tables behind Adrift detection: two lists of identifiers and titles, the digests of
 * known files, and the header bytes that detectGameVersion compares. The game lists and the digest
 * table end with a row of nulls that must stay last; the version table has none, as it is walked
 * by its array size.
 */
#ifndef ENGINES_GLK_ADRIFT_DETECTION_TABLES_H
#define ENGINES_GLK_ADRIFT_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace Adrift {

const PlainGameDescriptor ADRIFT_GAME_LIST[] = {
	{"Adrift", "Adrift IF Game"},
	{"3monkeys", "Three Monkeys, One Cage"},
	{"akron", "Akron"},
	{"compendiumforum", "compendiumforum"},
	{"compendiumforum2", "compendiumforum2"},
	{"sophia", "sophia"},
	{nullptr, nullptr},
};

// findGame marks a game found only here as kUnstableGame, so moving a row to ADRIFT_GAME_LIST
// drops that mark.
const PlainGameDescriptor ADRIFT_EXTRA_LIST[] = {
	{"1hgamonkeytoomany", "1hgamonkeytoomany"},
	{"axeofkolt", "axeofkolt"},
	{"castlecoris", "castlecoris"},
	{"cybercow", "cybercow"},
	{"fistoffire", "fistoffire"},
	{"hangover", "hangover"},
	{"jaft", "jaft"},
	{"magneticmoon", "magneticmoon"},
	{"mystman", "mystman"},
	{"rtc", "rtc"},
	{"rtcc", "rtcc"},
	{"sixsilverbullets", "sixsilverbullets"},
	{"spacedetective1", "spacedetective1"},
	{"spacedetective2", "spacedetective2"},
	{"spacedetective3", "spacedetective3"},
	{"spacedetective4", "spacedetective4"},
	{"spacedetective5", "spacedetective5"},
	{"spacedetective6", "spacedetective6"},
	{"spacedetective7", "spacedetective7"},
	{"starshipquest", "starshipquest"},
	{"tcom1", "tcom1"},
	{"tcom2", "tcom2"},
	{"thetest", "thetest"},
	{"tingalan", "tingalan"},
	{nullptr, nullptr},
};

const GlkDigestEntry ADRIFT_GAMES[] = {
	{"3monkeys", "", "dec34c282511b1eadfe231dbbb49f625", 79286, Common::kLangEnglish},
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

// The first eight bytes of every Adrift story file.
const uint8_t ADRIFT_SIGNATURE[8] = {0x3C, 0x42, 0x3F, 0xC9, 0x6A, 0x87, 0xC2, 0xCF};

// Bytes 8 to 13 of the header for each format version.
struct AdriftVersionEntry {
	uint8_t bytes8to11[4];
	uint8_t bytes12to13[2];
	int version;
};

// The rows for 500 differ only in bytes 12 and 13, those for 390 and 380 only in byte 10. No two
// rows are equal, so their order does not matter.
const AdriftVersionEntry ADRIFT_VERSIONS[] = {
	{{0x92, 0x45, 0x3E, 0x61}, {0x30, 0x30}, 500},
	{{0x92, 0x45, 0x3E, 0x61}, {0x51, 0x36}, 500},
	{{0x93, 0x45, 0x3E, 0x61}, {0x39, 0xFA}, 400},
	{{0x94, 0x45, 0x37, 0x61}, {0x39, 0xFA}, 390},
	{{0x94, 0x45, 0x36, 0x61}, {0x39, 0xFA}, 380},
};

} // namespace Adrift
} // namespace Glk

#endif
