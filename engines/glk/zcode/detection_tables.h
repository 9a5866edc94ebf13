/*
 * Supplies the Z-code detector with constant tables: titles by game id, the ids of less supported
 * Infocom titles, and known releases. The game id links them: the ids in the unstable list and in
 * the release table also appear in the Infocom title list. The arrays carry no count and end with
 * a null entry, so a loop has to stop there and new rows go before it. Because the arrays are
 * const and defined in the header, each source that includes it gets its own copy.
 */
#ifndef ENGINES_GLK_ZCODE_DETECTION_TABLES_H
#define ENGINES_GLK_ZCODE_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/zcode/detection.h"

namespace Glk {
namespace ZCode {

// The Infocom titles.
const PlainGameDescriptor INFOCOM_GAME_LIST[] = {
	{"amfv", "A Mind Forever Voyaging"},
	{"ballyhoo", "Ballyhoo"},
	{"beyondzork", "Beyond Zork"},
	{"borderzone", "Border Zone"},
	{"bureaucracy", "Bureaucracy"},
	{"cutthroats", "Cutthroats"},
	{"deadline", "Deadline"},
	{"enchanter", "Enchanter"},
	{"hhgttg", "The Hitchhiker's Guide to the Galaxy"},
	{"hollywoodhijinx", "Hollywood Hijinx"},
	{"infidel", "Infidel"},
	{"journey", "Journey"},
	{"lgop", "Leather Goddesses of Phobos"},
	{"infocomsampler1", "Infocom Sampler 1"},
	{"infocomsampler2", "Infocom Sampler 2"},
	{"lurkinghorror", "The Lurking Horror"},
	{"milliways", "Milliways"},
	{"minizork1", "Mini-Zork I"},
	{"moonmist", "Moonmist"},
	{"nordbert", "Nord and Bert Couldn't Make Head or Tail of It"},
	{"planetfall", "Planetfall"},
	{"plunderedhearts", "Plundered Hearts"},
	{"questforexcalibur", "Arthur: The Quest for Excalibur"},
	{"seastalker", "Seastalker"},
	{"sherlockriddle", "Sherlock: The Riddle of the Crown Jewels"},
	{"shogun", "Shogun"},
	{"sorcerer", "Sorcerer"},
	{"spellbreaker", "Spellbreaker"},
	{"starcross", "Starcross"},
	{"stationfall", "Stationfall"},
	{"suspect", "Suspect"},
	{"suspended", "Suspended"},
	{"trinity", "Trinity"},
	{"wishbringer", "Wishbringer"},
	{"thewitness", "The Witness"},
	{"zork0", "Zork Zero"},
	{"zork1", "Zork I"},
	{"zork2", "Zork II"},
	{"zork3", "Zork III"},
	{"ztuu", "Zork: The Undiscovered Underground"},
	{nullptr, nullptr},
};

// Infocom titles whose support is less advanced than the others'.
const char *const INFOCOM_UNSTABLE_GAMES[] = {"questforexcalibur", "journey", "shogun", "zork0", nullptr};

// Other Z-code games; the first entry names unlisted files.
const PlainGameDescriptor ZCODE_GAME_LIST[] = {
	{"zcode", "Unknown Z-code game"},
	{"404life", "404 - Life not found"},
	{"905", "9:05"},
	{"vanyar", "Vanyar"},
	{nullptr, nullptr},
};

// No speech, then the codes 0x04, 0x02 and 0x01.
#define ZCODE_GUI_OPTIONS "\x03\x04\x02\x01"

// The GUI options macro is expanded inside the rows, so they must stand between its definition and
// the #undef below. The null id marks the end; the size and language beside it only fill the row.
const ZCodeDetectionEntry ZCODE_GAMES[] = {
	{"amfv", "R77-850814", "b7ffaed0ca4a90450f92b34066133377", 262016, Common::kLangEnglish, ZCODE_GUI_OPTIONS},
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG, nullptr},
};

#undef ZCODE_GUI_OPTIONS

} // namespace ZCode
} // namespace Glk

#endif
