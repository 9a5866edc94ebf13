// The SCUMM module's constant tables: the settings of every edition, the
// digests of known index files, the file-name patterns that find a game's
// index file, the Steam executables' index ranges, the game list, the
// obsolete identifiers, and the small lists (directory patterns, speech
// extensions, extra options, debug channels). Pure data; every table ends
// with a sentinel row.
//
// Rules the order follows, because the detector relies on it:
// - gameSettingsTable: rows of one game stand together, the LucasArts games
//   first, then the HE games. A digest takes the first row whose identifier
//   and variant match, so the order decides which edition a digest gets.
//   The generic rows (gameId "") carry per-HE-version defaults: "HE 70" and
//   "HE CUP" stand after the "puttputt" rows, the others end the table.
// - knownFileDigests: ascending byte order of md5, for bisection over
//   knownFileDigestCount rows.
// - detectionFilePatterns: rows of one game stand together; the detector
//   walks the table from the top and reports its results in this order.
//
// The digest and pattern tables hold only the rows whose file names and
// digests are recorded.

#include "engines/scumm/detection.h"

#include "common/gui-options.h"

// GUI-option codes without a name of their own in the host.
#define GUIO_SCUMM_06 "\x06"
// These codes are macros, not constants, because a settings row builds its guiOptions by placing
// string literals side by side, and only literals join that way. The "zakloom" row writes four
// codes with no commas and gets one string. A comma slipped between two codes would start a new
// field instead. The escape is turned into a character before the literals are joined, so a
// following code that begins with a hex digit could not be swallowed by "\x0E".
#define GUIO_SCUMM_MUSIC_FMTOWNS "\x0E"
// The digits in the name are the hexadecimal ones of the escape, so the string holds a single
// character of value 19, not 13. The rows that carry it are "maniac" NES, the full "comi", the
// "unenc" edition of "freddi4", the "moonbase" demo and the generic "HE 101" row, so a change to
// the code reaches LucasArts and HE editions alike.
#define GUIO_SCUMM_13 "\x13"

namespace Scumm {

using namespace Common;

namespace {

// The driver flags are separate bits, so OR gathers several devices in the one musicFlags field.
// Being constexpr, the combinations are worked out at compile time, and the settings table can be
// filled without running code at start-up. This one serves the "SE Talkie" row of "monkey"; the
// row of the same variant under "monkey2" holds 0.
constexpr int32_t kAdLibMidiMt32 = MidiDriver::kMusicAdLib | MidiDriver::kMusicMidi | MidiDriver::kMusicPreferMT32;
// Shared by the full "V1" and "V2" editions of "maniac", and also the base of the next constant. A
// device added here therefore reaches the "VGA" edition of "indy3" as well. The two matching demo
// rows do not use it and hold 0.
constexpr int32_t kPcSpeakerPcjr = MidiDriver::kMusicPCSpeaker | MidiDriver::kMusicPCjr;
// Extends the PC speaker and PCjr pair by two more devices, four in all, so it has to stand below
// that constant. Only the "VGA" row of "indy3" uses it. If that row ever needs other devices, give
// it its own set rather than changing the shared pair, which the "maniac" rows depend on.
constexpr int32_t kPcSpeakerCmsPcjrAdLib = kPcSpeakerPcjr | MidiDriver::kMusicCMS | MidiDriver::kMusicAdLib;

} // namespace

// The rows that carry music flags or GUI options are recorded in full. In
// the others, these columns are derived:
// - gameNumber is the engine's number of the game (for "monkey", of the
//   edition); HE rows use 15 unless the game has a number of its own.
// - version follows from the index file the edition is found by: "00.LFL"
//   editions 0 to 3 (0 for the C64 and Apple II "maniac", 1 and 2 by the
//   V1 / V2 name, 3 for the 16- and 256-colour v3 editions), "000.LFL"
//   editions 4, editions found by other names 5 to 8, the HE games 6.
// - heVersion comes from an "HE nn" variant name ("HE 98.5" is 98 with the
//   feature bit 0x4000). A row without one takes the lowest HE version the
//   game's other rows carry, or 60 when they carry none.
// - features: FeatureColour256 on the 256-colour v3 editions, FeatureDemo
//   on the demos.
// - platform where the variant names one.
// - targetTag "v1" and "v2" on the V1 and V2 demos, as on their full
//   editions, so that the V1 demo's target is "maniac-v1-demo".
// What these rows do not record holds the neutral value, which changes no
// decision of the detector: musicFlags 0, no other feature bits, platform
// -1, guiOptions "".
const GameSettings gameSettingsTable[] = {
	{"maniac", "Apple II", nullptr, 6, 0, 0, MidiDriver::kMusicAppleIIGS, 0, kPlatformApple2GS, GUIO_NOSPEECH GUIO_NOMIDI},
	{"maniac", "C64", nullptr, 6, 0, 0, 0, 0, kPlatformC64, ""},
	{"maniac", "C64 Demo", nullptr, 6, 0, 0, MidiDriver::kMusicC64, FeatureDemo, kPlatformC64, GUIO_NOSPEECH GUIO_NOMIDI},
	{"maniac", "V1", "v1", 6, 1, 0, kPcSpeakerPcjr, 0, kPlatformDOS, GUIO_NOSPEECH GUIO_NOMIDI},
	{"maniac", "V1 Demo", "v1", 6, 1, 0, 0, FeatureDemo, kPlatformUnknown, ""},
	{"maniac", "NES", nullptr, 6, 1, 0, 0, 0, kPlatformNES, GUIO_NOSPEECH GUIO_NOMIDI GUIO_SCUMM_13},
	{"maniac", "V2", "v2", 6, 2, 0, kPcSpeakerPcjr, 0, kPlatformUnknown, GUIO_NOSPEECH GUIO_NOMIDI},
	{"maniac", "V2 Demo", "v2", 6, 2, 0, 0, FeatureDemo, kPlatformUnknown, ""},

	{"zak", "V1", nullptr, 14, 1, 0, 0, 0, kPlatformUnknown, ""},
	{"zak", "V2", nullptr, 14, 2, 0, 0, 0, kPlatformUnknown, ""},
	{"zak", "FM-TOWNS", nullptr, 14, 3, 0, 0, FeatureColour256, kPlatformFMTowns, ""},

	{"zakloom", "FM-TOWNS", nullptr, 14, 3, 0, MidiDriver::kMusicFMTowns, FeatureColour256 | 0x200, kPlatformFMTowns,
	 GUIO_NOSPEECH GUIO_NOMIDI GUIO_SCUMM_MUSIC_FMTOWNS GUIO_GAMEOPTION1},
	{"indyloom", "FM-TOWNS", nullptr, 14, 3, 0, 0, FeatureColour256, kPlatformFMTowns, ""},
	{"indyzak", "FM-TOWNS", nullptr, 14, 3, 0, 0, FeatureColour256, kPlatformFMTowns, ""},

	{"indy3", "EGA", nullptr, 3, 3, 0, 0, 0, kPlatformUnknown, ""},
	{"indy3", "No AdLib", nullptr, 3, 3, 0, 0, 0, kPlatformUnknown, ""},
	{"indy3", "VGA", "vga", 3, 3, 0, kPcSpeakerCmsPcjrAdLib, FeatureColour256 | 0x800, kPlatformDOS, GUIO_NOSPEECH GUIO_NOMIDI},
	{"indy3", "Steam", nullptr, 3, 3, 0, 0, FeatureColour256, kPlatformUnknown, ""},
	{"indy3", "FM-TOWNS", nullptr, 3, 3, 0, 0, FeatureColour256, kPlatformFMTowns, ""},

	{"loom", "EGA", nullptr, 5, 3, 0, 0, 0, kPlatformUnknown, ""},
	{"loom", "No AdLib", nullptr, 5, 3, 0, 0, 0, kPlatformUnknown, ""},
	{"loom", "PC-Engine", nullptr, 5, 3, 0, 0, FeatureColour256 | 0x8200, kPlatformPCEngine, GUIO_NOSPEECH GUIO_NOMIDI},
	{"loom", "FM-TOWNS", nullptr, 5, 3, 0, 0, FeatureColour256, kPlatformFMTowns, ""},
	{"loom", "VGA", nullptr, 5, 4, 0, 0, 0, kPlatformUnknown, ""},
	{"loom", "Steam", nullptr, 5, 4, 0, 0, 0, kPlatformUnknown, ""},

	{"pass", nullptr, nullptr, 11, 4, 0, 0, 0, kPlatformUnknown, ""},

	{"monkey", "VGA", nullptr, 8, 4, 0, 0, 0, kPlatformUnknown, ""},
	{"monkey", "EGA", nullptr, 7, 4, 0, 0, 0, kPlatformUnknown, ""},
	{"monkey", "No AdLib", nullptr, 7, 4, 0, 0, 0, kPlatformUnknown, ""},
	{"monkey", "Demo", nullptr, 7, 4, 0, 0, FeatureDemo, kPlatformUnknown, ""},
	{"monkey", "CD", nullptr, 9, 5, 0, 0, 0, kPlatformUnknown, ""},
	{"monkey", "Mac", nullptr, 9, 5, 0, 0, 0, kPlatformMacintosh, ""},
	{"monkey", "FM-TOWNS", nullptr, 9, 5, 0, 0, 0, kPlatformFMTowns, ""},
	{"monkey", "SEGA", nullptr, 9, 5, 0, 0, 0, kPlatformSegaCD, ""},
	{"monkey", "SE Talkie", nullptr, 9, 5, 0, kAdLibMidiMt32, 0x200, kPlatformUnknown, ""},

	{"monkey2", "", nullptr, 10, 5, 0, 0, 0, kPlatformUnknown, ""},
	{"monkey2", "Amiga", nullptr, 10, 5, 0, 0, 0, kPlatformAmiga, ""},
	{"monkey2", "FM-TOWNS", nullptr, 10, 5, 0, 0, 0, kPlatformFMTowns, ""},
	{"monkey2", "SE Talkie", nullptr, 10, 5, 0, 0, 0, kPlatformUnknown, ""},

	{"atlantis", "", nullptr, 4, 5, 0, 0, 0, kPlatformUnknown, ""},
	{"atlantis", "Steam", nullptr, 4, 5, 0, 0, 0, kPlatformUnknown, ""},
	{"atlantis", "Floppy", nullptr, 4, 5, 0, 0, 0, kPlatformUnknown, ""},
	{"atlantis", "Amiga", nullptr, 4, 5, 0, 0, 0, kPlatformAmiga, ""},
	{"atlantis", "FM-TOWNS", nullptr, 4, 5, 0, 0, 0, kPlatformFMTowns, ""},

	{"tentacle", "", nullptr, 13, 6, 0, 0, 0, kPlatformUnknown, ""},
	{"tentacle", "Floppy", nullptr, 13, 6, 0, 0, 0, kPlatformUnknown, ""},

	{"samnmax", "", nullptr, 12, 6, 0, 0, 0, kPlatformUnknown, ""},
	{"samnmax", "Floppy", nullptr, 12, 6, 0, 0, 0, kPlatformUnknown, ""},

	{"ft", "", nullptr, 2, 7, 0, 0, 0, kPlatformUnknown, ""},
	{"ft", "Demo", nullptr, 2, 7, 0, 0, FeatureDemo, kPlatformUnknown, ""},

	{"dig", "", nullptr, 1, 7, 0, 0, 0, kPlatformUnknown, ""},
	{"dig", "Demo", nullptr, 1, 7, 0, 0, FeatureDemo, kPlatformUnknown, ""},
	{"dig", "Steam", nullptr, 1, 7, 0, 0, 0, kPlatformUnknown, ""},

	{"comi", "", nullptr, 0, 8, 0, 0, 0, kPlatformWindows, GUIO_NOMIDI GUIO_SCUMM_13},
	{"comi", "Demo", nullptr, 0, 8, 0, 0, FeatureDemo, kPlatformUnknown, ""},

	{"activity", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"funpack", nullptr, nullptr, 19, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"fbpack", nullptr, nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"brstorm", nullptr, nullptr, 17, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"fbear", "HE 62", nullptr, 17, 6, 62, 0, 0, kPlatformUnknown, ""},
	{"fbear", "HE 70", nullptr, 17, 6, 70, 0, 0x10, kPlatformWindows, GUIO_SCUMM_06 GUIO_NOMIDI},

	{"puttmoon", "", nullptr, 18, 6, 70, 0, 0, kPlatformUnknown, ""},
	{"puttmoon", "Demo", nullptr, 15, 6, 70, 0, FeatureDemo, kPlatformUnknown, ""},
	{"puttmoon", "HE 70", nullptr, 18, 6, 70, 0, 0, kPlatformUnknown, ""},

	{"puttputt", "HE 60", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"puttputt", "HE 61", nullptr, 15, 6, 61, 0, 0, kPlatformUnknown, ""},
	{"puttputt", "HE 62", nullptr, 15, 6, 62, 0, 0, kPlatformUnknown, ""},
	{"puttputt", "Demo", nullptr, 16, 6, 60, 0, FeatureDemo, kPlatformUnknown, ""},

	{"", "HE 70", nullptr, 15, 6, 70, 0, 0, kPlatformUnknown, ""},
	{"", "HE CUP", nullptr, 37, 6, 200, 0, 0, kPlatformUnknown, GUIO_SCUMM_06 GUIO_NOMIDI GUIO_NOSPEECH},

	{"catalog", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"farm", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"freddi", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"airport", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},

	{"puttzoo", "", nullptr, 20, 6, 72, 0, 0, kPlatformUnknown, ""},
	{"puttzoo", "HE 72", nullptr, 20, 6, 72, 0, 0, kPlatformUnknown, ""},
	{"puttzoo", "HE 98.5", nullptr, 20, 6, 98, 0, 0x4000, kPlatformUnknown, ""},
	{"puttzoo", "HE 99", nullptr, 20, 6, 99, 0, 0, kPlatformUnknown, ""},
	{"puttzoo", "HE 100", nullptr, 20, 6, 100, 0, 0, kPlatformUnknown, ""},

	{"jungle", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"freddi2", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"pajama", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"balloon", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"dog", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"maze", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"water", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"putttime", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"socks", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"baseball", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"thinkerk", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"thinker1", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"spyfox", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},

	{"freddi3", "", nullptr, 21, 6, 99, 0, 0, kPlatformUnknown, ""},
	{"freddi3", "HE 99", nullptr, 21, 6, 99, 0, 0, kPlatformUnknown, ""},

	{"pajama2", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"chase", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"lost", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},

	{"puttrace", "HE 98", nullptr, 25, 6, 98, 0, 0, kPlatformUnknown, ""},
	{"puttrace", "HE 98.5", nullptr, 25, 6, 98, 0, 0x4000, kPlatformUnknown, ""},
	{"puttrace", "HE 99", nullptr, 25, 6, 99, 0, 0, kPlatformUnknown, ""},

	{"bluesabctime", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"BluesBirthday", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"BluesBirthday", "Red", nullptr, 22, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"BluesBirthday", "Yellow", nullptr, 23, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"soccer", "", nullptr, 29, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"blues123time", "", nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},

	{"freddi4", "", nullptr, 15, 6, 98, 0, 0, kPlatformUnknown, ""},
	{"freddi4", "unenc", nullptr, 15, 6, 98, 0, 0x4000, kPlatformUnknown, GUIO_SCUMM_06 GUIO_NOMIDI GUIO_SCUMM_13},

	{"football", nullptr, nullptr, 27, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"pajama3", nullptr, nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"puttcircus", nullptr, nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"spyfox2", nullptr, nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"mustard", nullptr, nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"FreddisFunShop", nullptr, nullptr, 26, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"SamsFunShop", nullptr, nullptr, 26, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"PuttsFunShop", nullptr, nullptr, 26, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"BluesTreasureHunt", nullptr, nullptr, 24, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"arttime", nullptr, nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"baseball2001", nullptr, nullptr, 32, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"readtime", nullptr, nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"SoccerMLS", nullptr, nullptr, 30, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"spyozon", nullptr, nullptr, 15, 6, 60, 0, 0, kPlatformUnknown, ""},

	{"freddicove", "", nullptr, 15, 6, 100, 0, 0, kPlatformUnknown, ""},
	{"freddicove", "unenc", nullptr, 15, 6, 100, 0, 0, kPlatformUnknown, ""},
	{"freddicove", "HE 100", nullptr, 15, 6, 100, 0, 0, kPlatformUnknown, ""},

	{"pjgames", nullptr, nullptr, 36, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"Soccer2004", nullptr, nullptr, 31, 6, 60, 0, 0, kPlatformUnknown, ""},

	{"moonbase", "1.0", nullptr, 35, 6, 100, 0, 0, kPlatformUnknown, ""},
	{"moonbase", "1.1", nullptr, 35, 6, 100, 0, 0, kPlatformUnknown, ""},
	{"moonbase", "Demo", nullptr, 35, 6, 100, 0, 0x8010 | FeatureDemo, kPlatformUnknown, GUIO_SCUMM_06 GUIO_NOMIDI GUIO_SCUMM_13},

	{"Baseball2003", nullptr, nullptr, 33, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"basketball", nullptr, nullptr, 34, 6, 60, 0, 0, kPlatformUnknown, ""},
	{"football2002", nullptr, nullptr, 28, 6, 60, 0, 0, kPlatformUnknown, ""},

	{"", "HE 71", nullptr, 15, 6, 71, 0, 0, kPlatformUnknown, ""},
	{"", "HE 72", nullptr, 15, 6, 72, 0, 0, kPlatformUnknown, ""},
	{"", "HE 73", nullptr, 15, 6, 73, 0, 0, kPlatformUnknown, ""},
	{"", "HE 74", nullptr, 15, 6, 74, 0, 0, kPlatformUnknown, ""},
	{"", "HE 80", nullptr, 15, 6, 80, 0, 0, kPlatformUnknown, ""},
	{"", "HE 85", nullptr, 15, 6, 85, 0, 0, kPlatformUnknown, ""},
	{"", "HE 90", nullptr, 15, 6, 90, 0, 0, kPlatformUnknown, ""},
	{"", "HE 95", nullptr, 15, 6, 95, 0, 0, kPlatformUnknown, ""},
	{"", "HE 98", nullptr, 15, 6, 98, 0, 0, kPlatformUnknown, ""},
	{"", "HE 98.5", nullptr, 15, 6, 98, 0, 0x4000, kPlatformUnknown, ""},
	{"", "HE 99", nullptr, 15, 6, 99, 0, 0, kPlatformUnknown, ""},
	{"", "HE 100", nullptr, 15, 6, 100, 0, 0, kPlatformUnknown, ""},
	{"", "HE 101", nullptr, 15, 6, 100, 0, 0x10, kPlatformUnknown, GUIO_SCUMM_06 GUIO_NOMIDI GUIO_SCUMM_13},

	{nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, kPlatformUnknown, nullptr}
};

// Digests are lower-case hexadecimal, and in byte order digits come before letters, so "2cb4..."
// stands before "356f..." and "fe60..." comes last. A row put in the wrong place can hide itself
// and its neighbours from the bisection. The variant picks the settings row: "BluesABCTime" with
// "HE CUP" has no row of its own and falls to the generic one with heVersion 200, while
// "FreddisFunShop" with "HE 99L" is taken by its game's null-variant row. A fileSize of -1 cannot
// be a real size, so do not compare it as one.
const KnownFileDigest knownFileDigests[] = {
	{"0354ee0d14cde1264ec762261c04c14a", "loom", "Steam", "Steam", 585728, kLangEnglish, kPlatformWindows},
	{"04401d747f1a2c1c4b388daff71ed378", "ft", "", "", 535405461, kLangGerman, kPlatformMacintosh},
	{"057c9b456dedcc4d71b991a3072a20b3", "monkey", "SEGA", "", 9465, kLangJapanese, kPlatformSegaCD},
	{"16542a7342a918bfe4ba512007d36c47", "FreddisFunShop", "HE 99L", "", -1, kLangEnglishUS, kPlatformUnknown},
	{"17f7296f63c78642724f057fd8e736a7", "maniac", "NES", "", 2082, kLangEnglishGB, kPlatformNES},
	{"2cb46375dd5cdfd023e2f07e0a21b530", "maniac", "C64", "Demo", -1, kLangEnglish, kPlatformC64},
	{"356fb5f680b68251333016175935d126", "BluesABCTime", "HE CUP", "Preview", 4133436, UNK_LANG, kPlatformUnknown},
	{"fe60d6b5ff51b0553ac59963123b5777", "comi", "", "", 76791, UNK_LANG, kPlatformWindows},
	{nullptr, nullptr, nullptr, nullptr, 0, UNK_LANG, kPlatformUnknown}
};

// The element count less the sentinel: the eight digests above plus the sentinel make nine
// elements, so this is 8. It follows the table by itself when rows are added. Dropping the
// sentinel without dropping the "- 1" would shut the last real digest out of the search. The
// division has to be done here, below the definition, because the header declares the array
// without a size and sizeof cannot be applied to it elsewhere.
const int knownFileDigestCount = sizeof(knownFileDigests) / sizeof(knownFileDigests[0]) - 1;

// Room and disk number are both 0 when a pattern is expanded: "%02d.LFL" gives "00.LFL",
// "%03d.LFL" gives "000.LFL", "monkey.%03d" gives "monkey.000" and "dig.la%d" gives "dig.la0". For
// the HE methods "activity" becomes "activity.he0" and "Blues-ArtTime" becomes "Blues-ArtTime
// (0)". One name can serve many games: seven of them list "00.LFL", so a name alone does not
// settle which game was found. A Steam row needs a partner in steamIndexEntries with the same
// pattern text and platform, so change the two together.
const DetectionFilePattern detectionFilePatterns[] = {
	{"maniac", "%02d.LFL", NameByRoom, UNK_LANG, kPlatformUnknown, nullptr},
	{"maniac", "%02d.MAN", NameByRoom, UNK_LANG, kPlatformUnknown, "V1 Demo"},
	{"maniac", "maniac1.d64", NameAsIs, UNK_LANG, kPlatformC64, "C64"},
	{"maniac", "maniac1.dsk", NameAsIs, UNK_LANG, kPlatformApple2GS, "Apple II"},
	{"maniac", "maniacdemo.d64", NameAsIs, UNK_LANG, kPlatformC64, "C64 Demo"},
	{"maniac", "Maniac Mansion (E).prg", NameAsIs, kLangEnglishGB, kPlatformNES, "NES"},
	{"maniac", "Maniac Mansion (F).prg", NameAsIs, kLangFrench, kPlatformNES, "NES"},
	{"maniac", "Maniac Mansion (SW).prg", NameAsIs, kLangSwedish, kPlatformNES, "NES"},
	{"maniac", "Maniac Mansion (U).prg", NameAsIs, kLangEnglishUS, kPlatformNES, "NES"},
	{"maniac", "Maniac Mansion (G).prg", NameAsIs, kLangGerman, kPlatformNES, "NES"},
	{"maniac", "Maniac Mansion (I).prg", NameAsIs, kLangItalian, kPlatformNES, "NES"},
	{"maniac", "Maniac Mansion (Sp).prg", NameAsIs, kLangSpanish, kPlatformNES, "NES"},

	{"zak", "%02d.LFL", NameByRoom, UNK_LANG, kPlatformUnknown, nullptr},
	{"zak", "zak1.d64", NameAsIs, UNK_LANG, kPlatformC64, "V1"},

	{"indy3", "%02d.LFL", NameByRoom, UNK_LANG, kPlatformUnknown, nullptr},
	{"indy3", "%02d.LFL", NameByRoomSteam, UNK_LANG, kPlatformWindows, "Steam"},
	{"indy3", "%02d.LFL", NameByRoomSteam, UNK_LANG, kPlatformMacintosh, "Steam"},

	{"indyloom", "%02d.LFL", NameByRoom, UNK_LANG, kPlatformUnknown, nullptr},
	{"indyzak", "%02d.LFL", NameByRoom, UNK_LANG, kPlatformUnknown, nullptr},
	{"zakloom", "%02d.LFL", NameByRoom, UNK_LANG, kPlatformUnknown, nullptr},

	{"loom", "%02d.LFL", NameByRoom, UNK_LANG, kPlatformUnknown, nullptr},
	{"loom", "%03d.LFL", NameByRoom, UNK_LANG, kPlatformUnknown, "VGA"},
	{"loom", "%03d.LFL", NameByRoomSteam, UNK_LANG, kPlatformWindows, "Steam"},
	{"loom", "%03d.LFL", NameByRoomSteam, UNK_LANG, kPlatformMacintosh, "Steam"},

	{"pass", "%03d.LFL", NameByRoom, UNK_LANG, kPlatformUnknown, nullptr},

	{"monkey", "%03d.LFL", NameByRoom, UNK_LANG, kPlatformUnknown, nullptr},
	{"monkey", "monkey.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"monkey", "monkey1.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"monkey", "monkeyk.%03d", NameByDisk, kLangJapanese, kPlatformFMTowns, "FM-TOWNS"},
	{"monkey", "game.%03d", NameByDisk, UNK_LANG, kPlatformSegaCD, "SEGA"},

	{"monkey2", "monkey2.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"monkey2", "mi2demo.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},

	{"atlantis", "atlantis.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"atlantis", "fate.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"atlantis", "playfate.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"atlantis", "indy4.%03d", NameByDisk, kLangJapanese, kPlatformFMTowns, "FM-TOWNS"},
	{"atlantis", "indydemo.%03d", NameByDisk, kLangJapanese, kPlatformFMTowns, "FM-TOWNS"},
	{"atlantis", "Fate of Atlantis Data", NameAsIs, UNK_LANG, kPlatformMacintosh, nullptr},
	{"atlantis", "atlantis.%03d", NameByDiskSteam, UNK_LANG, kPlatformWindows, "Steam"},
	{"atlantis", "atlantis.%03d", NameByDiskSteam, UNK_LANG, kPlatformMacintosh, "Steam"},

	{"tentacle", "tentacle.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"tentacle", "dottdemo.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"tentacle", "Day of the Tentacle Data", NameAsIs, UNK_LANG, kPlatformMacintosh, nullptr},
	{"tentacle", "Day of the Tentacle Demo Data", NameAsIs, UNK_LANG, kPlatformMacintosh, nullptr},

	{"samnmax", "samnmax.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"samnmax", "samnmax.sm%d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"samnmax", "Sam & Max Data", NameAsIs, UNK_LANG, kPlatformMacintosh, nullptr},
	{"samnmax", "Sam & Max Demo Data", NameAsIs, UNK_LANG, kPlatformMacintosh, nullptr},
	{"samnmax", "ramnmax.%03d", NameByDisk, kLangRussian, kPlatformUnknown, nullptr},
	{"samnmax", "samdemo.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"samnmax", "snmdemo.sm%d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"samnmax", "snmidemo.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"samnmax", "sdemo.sm%d", NameByDisk, kLangGerman, kPlatformUnknown, nullptr},

	{"dig", "dig.la%d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"dig", "thedig.la%d", NameByDisk, UNK_LANG, kPlatformUnknown, "Demo"},
	{"dig", "The Dig Data", NameAsIs, UNK_LANG, kPlatformMacintosh, nullptr},
	{"dig", "The Dig Demo Data", NameAsIs, UNK_LANG, kPlatformMacintosh, "Demo"},
	{"dig", "dig.la%d", NameByDiskSteam, UNK_LANG, kPlatformWindows, "Steam"},
	{"dig", "dig.la%d", NameByDiskSteam, UNK_LANG, kPlatformMacintosh, "Steam"},

	{"ft", "ft.la%d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},
	{"ft", "ft.%03d", NameByDisk, UNK_LANG, kPlatformUnknown, "Demo"},
	{"ft", "ftdemo.la%d", NameByDisk, UNK_LANG, kPlatformUnknown, "Demo"},
	{"ft", "Full Throttle Data", NameAsIs, UNK_LANG, kPlatformMacintosh, nullptr},
	{"ft", "Full Throttle Demo Data", NameAsIs, UNK_LANG, kPlatformMacintosh, "Demo"},
	{"ft", "Vollgas Data", NameAsIs, kLangGerman, kPlatformMacintosh, nullptr},
	{"ft", "Vollgas Demo Data", NameAsIs, kLangGerman, kPlatformMacintosh, "Demo"},

	{"comi", "comi.la%d", NameByDisk, UNK_LANG, kPlatformUnknown, nullptr},

	// The HE games, in the order of scummGameList. The "puttzoo" names with
	// accented letters are not listed: their methods are not known.
	{"activity", "activity", NameHePc, UNK_LANG, kPlatformUnknown, nullptr},
	{"activity", "Putt & Fatty's Actpack", NameHeMacBare, UNK_LANG, kPlatformMacintosh, nullptr},
	{"arttime", "Blues-ArtTime", NameHeMac, UNK_LANG, kPlatformMacintosh, nullptr},
	{"spyozon", "ozonepre.cup", NameAsIs, UNK_LANG, kPlatformUnknown, "HE CUP"},
	{"freddi", "FRITZI", NameHePc, kLangGerman, kPlatformUnknown, nullptr},
	{"spyfox", "game", NameHePcAlt, kLangEnglish, kPlatformIOS, nullptr},

	{nullptr, nullptr, NameAsIs, UNK_LANG, kPlatformUnknown, nullptr}
};

// A row is tied to the other tables by gameNumber (3 "indy3", 4 "atlantis", 5 "loom", 1 "dig"),
// platform and the unexpanded pattern, which has to be spelled as in detectionFilePatterns. start
// and length are byte counts: in "Loom.exe" the index begins at 187248 and its 8307 bytes end just
// before 195555. The two platforms of a game share the length and differ in start. Test length
// before anything else: gameNumber 0 is also the number of "comi", so it does not mark the end,
// and the strings of the last row are null.
const SteamIndexEntry steamIndexEntries[] = {
	{3, kPlatformWindows, "%02d.LFL", "00.LFL", "Indiana Jones and the Last Crusade.exe", 162056, 6295},
	{3, kPlatformMacintosh, "%02d.LFL", "00.LFL", "The Last Crusade", 150368, 6295},
	{4, kPlatformWindows, "atlantis.%03d", "ATLANTIS.000", "Indiana Jones and the Fate of Atlantis.exe", 224336, 12035},
	{4, kPlatformMacintosh, "atlantis.%03d", "ATLANTIS.000", "The Fate of Atlantis", 260224, 12035},
	{5, kPlatformWindows, "%03d.LFL", "000.LFL", "Loom.exe", 187248, 8307},
	{5, kPlatformMacintosh, "%03d.LFL", "000.LFL", "Loom", 170464, 8307},
	{1, kPlatformWindows, "dig.la%d", "DIG.LA0", "The Dig.exe", 340632, 16304},
	{1, kPlatformMacintosh, "dig.la%d", "DIG.LA0", "The Dig", 339744, 16304},
	{0, kPlatformUnknown, nullptr, nullptr, nullptr, 0, 0}
};

// One row per game, whatever the number of its editions: the eight "maniac" settings rows share a
// single title here. The generic settings rows have no entry, since they stand for no game.
// "Blues123Time" and "BluesABCTime" are written in lower case in gameSettingsTable, so identifiers
// taken from the two tables must be compared without regard to case. The HE part of
// detectionFilePatterns follows this order, so moving a game here means moving its pattern rows
// too. "catalog" has no separate title and repeats its identifier.
const PlainGameDescriptor scummGameList[] = {
	{"atlantis", "Indiana Jones and the Fate of Atlantis"},
	{"indy3", "Indiana Jones and the Last Crusade"},
	{"loom", "Loom"},
	{"maniac", "Maniac Mansion"},
	{"monkey", "The Secret of Monkey Island"},
	{"monkey2", "Monkey Island 2: LeChuck's Revenge"},
	{"pass", "Passport to Adventure"},
	{"samnmax", "Sam & Max Hit the Road"},
	{"tentacle", "Day of the Tentacle"},
	{"zak", "Zak McKracken and the Alien Mindbenders"},
	{"indyloom", "Indiana Jones and the Last Crusade & Loom"},
	{"indyzak", "Indiana Jones and the Last Crusade & Zak McKracken"},
	{"zakloom", "Zak McKracken & Loom"},
	{"ft", "Full Throttle"},
	{"dig", "The Dig"},
	{"comi", "The Curse of Monkey Island"},
	{"activity", "Putt-Putt & Fatty Bear's Activity Pack"},
	{"brstorm", "Bear Stormin'"},
	{"fbear", "Fatty Bear's Birthday Surprise"},
	{"fbpack", "Fatty Bear's Fun Pack"},
	{"funpack", "Putt-Putt's Fun Pack"},
	{"puttmoon", "Putt-Putt Goes to the Moon"},
	{"puttputt", "Putt-Putt Joins the Parade"},
	{"arttime", "Blue's Art Time Activities"},
	{"baseball2001", "Backyard Baseball 2001"},
	{"Baseball2003", "Backyard Baseball 2003"},
	{"basketball", "Backyard Basketball"},
	{"football2002", "Backyard Football 2002"},
	{"freddicove", "Freddi Fish 5: The Case of the Creature of Coral Cove"},
	{"moonbase", "Moonbase Commander"},
	{"pjgames", "Pajama Sam: Games to Play on Any Day"},
	{"readtime", "Blue's Reading Time Activities"},
	{"Soccer2004", "Backyard Soccer 2004"},
	{"SoccerMLS", "Backyard Soccer MLS Edition"},
	{"spyozon", "SPY Fox 3: Operation Ozone"},
	{"airport", "Let's Explore the Airport with Buzzy"},
	{"balloon", "Putt-Putt and Pep's Balloon-O-Rama"},
	{"baseball", "Backyard Baseball"},
	{"Blues123Time", "Blue's 123 Time Activities"},
	{"BluesABCTime", "Blue's ABC Time Activities"},
	{"BluesBirthday", "Blue's Birthday Adventure"},
	{"BluesTreasureHunt", "Blue's Treasure Hunt"},
	{"catalog", "catalog"},
	{"chase", "SPY Fox in Cheese Chase"},
	{"dog", "Putt-Putt and Pep's Dog on a Stick"},
	{"farm", "Let's Explore the Farm with Buzzy"},
	{"football", "Backyard Football"},
	{"freddi", "Freddi Fish and the Case of the Missing Kelp Seeds"},
	{"freddi2", "Freddi Fish 2: The Case of the Haunted Schoolhouse"},
	{"freddi3", "Freddi Fish 3: The Case of the Stolen Conch Shell"},
	{"freddi4", "Freddi Fish 4: The Case of the Hogfish Rustlers of Briny Gulch"},
	{"FreddisFunShop", "Freddi Fish's One-Stop Fun Shop"},
	{"jungle", "Let's Explore the Jungle with Buzzy"},
	{"lost", "Pajama Sam's Lost & Found"},
	{"maze", "Freddi Fish and Luther's Maze Madness"},
	{"mustard", "SPY Fox in Hold the Mustard"},
	{"pajama", "Pajama Sam in No Need to Hide When It's Dark Outside"},
	{"pajama2", "Pajama Sam 2: Thunder and Lightning Aren't So Frightening"},
	{"pajama3", "Pajama Sam 3: You Are What You Eat From Your Head to Your Feet"},
	{"puttcircus", "Putt-Putt Joins the Circus"},
	{"puttrace", "Putt-Putt Enters the Race"},
	{"PuttsFunShop", "Putt-Putt's One-Stop Fun Shop"},
	{"putttime", "Putt-Putt Travels Through Time"},
	{"puttzoo", "Putt-Putt Saves the Zoo"},
	{"SamsFunShop", "Pajama Sam's One-Stop Fun Shop"},
	{"soccer", "Backyard Soccer"},
	{"socks", "Pajama Sam's Sock Works"},
	{"spyfox", "SPY Fox in Dry Cereal"},
	{"spyfox2", "SPY Fox 2: Some Assembly Required"},
	{"thinker1", "Big Thinkers First Grade"},
	{"thinkerk", "Big Thinkers Kindergarten"},
	{"water", "Freddi Fish and Luther's Water Worries"},
	{nullptr, nullptr}
};

// Each row leads from an old identifier to the current one, with the platform the old one implied;
// kPlatformUnknown means it implied none. "digdemo" and "digdemoMac" both lead to "dig", but only
// the second fixes Macintosh. Several old names may share a target: six lead to "samnmax". No
// target is itself listed as an old name, so one lookup is enough; keep it so when adding rows.
// The variant is not carried over: "indy3ega" becomes plain "indy3", and the edition has to come
// from elsewhere.
const ObsoleteGameId obsoleteGameIds[] = {
	{"bluesabctimedemo", "bluesabctime", kPlatformUnknown},
	{"BluesBirthdayDemo", "BluesBirthday", kPlatformUnknown},
	{"comidemo", "comi", kPlatformUnknown},
	{"digdemo", "dig", kPlatformUnknown},
	{"digdemoMac", "dig", kPlatformMacintosh},
	{"dottdemo", "tentacle", kPlatformUnknown},
	{"fate", "atlantis", kPlatformUnknown},
	{"ftMac", "ft", kPlatformMacintosh},
	{"ftpcdemo", "ft", kPlatformUnknown},
	{"ftdemo", "ft", kPlatformMacintosh},
	{"game", "monkey", kPlatformUnknown},
	{"indy3ega", "indy3", kPlatformUnknown},
	{"indy3towns", "indy3", kPlatformFMTowns},
	{"indy4", "atlantis", kPlatformFMTowns},
	{"indydemo", "atlantis", kPlatformFMTowns},
	{"loomcd", "loom", kPlatformUnknown},
	{"loomTowns", "loom", kPlatformFMTowns},
	{"mi2demo", "monkey2", kPlatformUnknown},
	{"monkey1", "monkey", kPlatformUnknown},
	{"monkeyEGA", "monkey", kPlatformUnknown},
	{"monkeyVGA", "monkey", kPlatformUnknown},
	{"playfate", "atlantis", kPlatformUnknown},
	{"samnmax-alt", "samnmax", kPlatformUnknown},
	{"samnmaxMac", "samnmax", kPlatformMacintosh},
	{"samdemo", "samnmax", kPlatformUnknown},
	{"samdemoMac", "samnmax", kPlatformMacintosh},
	{"snmdemo", "samnmax", kPlatformUnknown},
	{"snmidemo", "samnmax", kPlatformUnknown},
	{"tentacleMac", "tentacle", kPlatformMacintosh},
	{"zakTowns", "zak", kPlatformFMTowns},
	{nullptr, nullptr, kPlatformUnknown}
};

// "rooms *" needs the space and matches folders such as "rooms 1", but not one called just
// "rooms". "Contents" and "MacOS" are the two nested levels of a Macintosh application bundle that
// lead to its executable, so both are needed to reach the Macintosh programs named in
// steamIndexEntries; without either one the descent would stop short. No count is exported, so the
// closing null is the only mark of the end.
const char *const scummDirectoryGlobs[] = {"rooms *", "Contents", "MacOS", nullptr};

// The extensions are bare and in lower case, without the dot, so code that builds a file name from
// them has to add it. As with the directory patterns, the closing null is the only end mark, and a
// new extension must go before it.
const char *const speechFileExtensions[] = {"sou", "sof", "sog", "so3", nullptr};

// The strings are, in turn, the label, the longer explanation and the key the choice is kept
// under; the boolean is the state that applies until the user chooses. Label and explanation can
// be reworded freely, but a changed key would no longer find choices already saved. Each option is
// an object of its own, not a table row, so that it can be offered separately to the games it
// suits. This one starts switched on.
const ExtraOptionInfo showObjectLineOption = {
	"Show Object Line",
	"Show the names of objects at the bottom of the screen",
	"object_labels",
	true
};

// Starts switched off, so the more neutral colours appear only when asked for. In
// gameSettingsTable the NES platform occurs on a single row, the one of "maniac", so no other game
// in the tables has a use for this option.
const ExtraOptionInfo nesClassicPaletteOption = {
	"Use NES Classic Palette",
	"Use a more neutral color palette that closely emulates the NES Classic",
	"mm_nes_classic_palette",
	false
};

// The explanation continues the label and makes no sense alone: read together they say that
// scrolling is smooth instead of moving in steps of 8 pixels. Keep the two in step when rewording
// either. Like the object line, and unlike the other four options, it starts switched on.
const ExtraOptionInfo smoothScrollOption = {
	"Enable smooth scrolling",
	"(instead of the normal 8-pixels steps scrolling)",
	"smooth_scroll",
	true
};

// The figures belong together: a picture 240 pixels high loses the lowest 40 and keeps 200, the
// height that aspect ratio correction works from. It starts switched off because trimming hides
// part of the picture. The FM-TOWNS rows of the settings table cover nine identifiers, with
// versions from 3 to 5.
const ExtraOptionInfo trimFmTownsOption = {
	"Trim FM-TOWNS games to 200 pixels height",
	"Cut the extra 40 pixels at the bottom of the screen, to make it standard 200 pixels height, allowing using 'aspect ratio correction'",
	"trim_fmtowns_to_200_pixels",
	false
};

// Starts switched off, so the fuller music plays unless the user asks for the single-channel form.
// The key begins with "mac_v3_", as does that of the font spacing option below, but the two are
// separate settings and either can be changed without the other.
const ExtraOptionInfo macV3LowQualityMusicOption = {
	"Play simplified music",
	"This music was presumably intended for low-end Macs, and uses only one channel.",
	"mac_v3_low_quality_music",
	false
};

// Starts switched off because, as the explanation admits, the corrected spacing departs from how
// the original drew its text; the default keeps to the original. Turning the default to true would
// change the look of the text for everyone who has never touched the setting.
const ExtraOptionInfo macV3CorrectFontSpacingOption = {
	"Use correct font spacing",
	"Draw text with correct font spacing. This arguably looks better, but doesn't match the original behavior.",
	"mac_v3_correct_font_spacing",
	false
};

// Each number is a single bit, so several channels fit in one mask: SCRIPTS and OPCODES together
// are 4 + 8 = 12. A new channel needs a bit that no other row uses, such as 4096; a value like 12
// would be mistaken for two channels at once. The rows are not in numeric order (64 stands before
// 32, and 256 before 128), so the position of a row says nothing about its bit. The last row can
// use 0 as its number because a value without bits cannot name a channel.
const DebugChannelInfo scummDebugChannels[] = {
	{4, "SCRIPTS", "Track script execution"},
	{8, "OPCODES", "Track opcode execution"},
	{64, "IMUSE", "Track iMUSE events"},
	{32, "RESOURCE", "Track resource loading/management"},
	{16, "VARS", "Track variable changes"},
	{256, "ACTORS", "Actor-related debug"},
	{128, "SOUND", "Sound related debug"},
	{512, "INSANE", "Track INSANE"},
	{1024, "SMUSH", "Track SMUSH"},
	{2048, "MOONBASEAI", "Track Moonbase AI"},
	{0, nullptr, nullptr}
};

} // namespace Scumm
