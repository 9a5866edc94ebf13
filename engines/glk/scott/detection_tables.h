/*
 * Titles and digests for the Scott Adams format detector. A digest row carries no title, only an
 * id, which is the key to the title list; both tables end at a row with a null id.
 */
#ifndef ENGINES_GLK_SCOTT_DETECTION_TABLES_H
#define ENGINES_GLK_SCOTT_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace Scott {

// The detection rules hold the address of the first row, so the order is not free. A title may
// simply repeat its id, as "desert" does. New rows go before the closing nulls.
const PlainGameDescriptor SCOTT_GAME_LIST[] = {
	{"adventureland", "Adventureland"},
	{"pirateadventure", "Pirate Adventure"},
	{"missionimpossible", "Mission Impossible"},
	{"voodoocastle", "Voodoo Castle"},
	{"thecount", "The Count"},
	{"strangeodyssey", "Strange Odyssey"},
	{"mysteryfunhouse", "Mystery Fun House"},
	{"pyramidofdoom", "Pyramid of Doom"},
	{"ghosttown", "Ghost Town"},
	{"savageisland1", "Savage Island, Part 1"},
	{"savageisland2", "Savage Island, Part 2"},
	{"goldenvoyage", "The Golden Voyage"},
	{"claymorguesorcerer", "Sorcerer of Claymorgue Castle"},
	{"pirateisle", "Return to Pirate's Isle"},
	{"buckaroobanzai", "Buckaroo Banzai"},
	{"marveladventure", "marveladventure"},
	{"scottsampler", "scottsampler"},
	{"goldenbaton", "The Golden Baton"},
	{"timemachine", "The Time Machine"},
	{"arrowofdeath1", "Arrow of Death, Part 1"},
	{"arrowofdeath2", "Arrow of Death, Part 2"},
	{"pulsar7", "Escape from Pulsar 7"},
	{"circus", "Circus"},
	{"feasibility", "Feasibility Experiment"},
	{"akyrz", "The Wizard of Akyrz"},
	{"perseus", "Perseus and Andromeda"},
	{"10indians", "Ten Little Indians"},
	{"waxworks11", "Waxworks"},
	{"desert", "desert"},
	{"jamesbondadv", "jamesbondadv"},
	{"burglarsadv", "burglarsadv"},
	{"underseaconquest", "underseaconquest"},
	{"gammaworld", "gammaworld"},
	{"marooned", "marooned"},
	{"minersadv", "minersadv"},
	{"romulanadv", "romulanadv"},
	{"topsecretadv", "topsecretadv"},
	{nullptr, nullptr},
};

// The id must also stand in the list above for a title to be found: "adventureland" leads to
// "Adventureland".
const GlkDigestEntry SCOTT_GAMES[] = {
	{"adventureland", "", "7c6f495d757a54e73d259efc718d8024", 15896, Common::kLangEnglish},
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

} // namespace Scott
} // namespace Glk

#endif
