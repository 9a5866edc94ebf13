/*
 * Supplies the Hugo detector with its known games: one table pairs ids with titles, the other ties
 * a file's digest and size to an id. Both are namespace-scope constants, so each source file
 * including this header gets its own copy; compare ids by text, not by address.
 */
#ifndef ENGINES_GLK_HUGO_DETECTION_TABLES_H
#define ENGINES_GLK_HUGO_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace Hugo {

// The generic entry stands first and detectionRules passes on its address, so add games after it
// and before the null row.
const PlainGameDescriptor HUGO_GAME_LIST[] = {
	{"hugo", "Hugo IF Game"},
	{"acs", "acs"},
	{"annoyotron2", "annoyotron2"},
	{"cb2", "cb2"},
	{"cryptozookeeper", "cryptozookeeper"},
	{"hugoclock", "hugoclock"},
	{"adv350h", "adv350h"},
	{"distress", "distress"},
	{"down", "down"},
	{"dragonhunt", "dragonhunt"},
	{"eastofeastwood", "eastofeastwood"},
	{"fallacyofdawn", "fallacyofdawn"},
	{"futureboy", "futureboy"},
	{"guiltybastards", "guiltybastards"},
	{"halloweenhorror1", "halloweenhorror1"},
	{"halloweenhorror2", "halloweenhorror2"},
	{"hammurabi", "hammurabi"},
	{"htgessay", "htgessay"},
	{"hugozork", "hugozork"},
	{"ish", "ish"},
	{"ndrift", "ndrift"},
	{"nextday", "nextday"},
	{"nmnl", "nmnl"},
	{"partyarty", "partyarty"},
	{"paxless", "paxless"},
	{"pirateadv", "pirateadv"},
	{"pantomime", "pantomime"},
	{"pom", "pom"},
	{"renga", "renga"},
	{"retronemesis", "retronemesis"},
	{"scavhunt", "scavhunt"},
	{"spinning", "spinning"},
	{"spur", "spur"},
	{"squest", "squest"},
	{"teleporttest", "teleporttest"},
	{"tetrish", "tetrish"},
	{"tradingpunches", "tradingpunches"},
	{"travellingswordsman", "travellingswordsman"},
	{"tripkey", "tripkey"},
	{"wfte", "wfte"},
	{"worldbuilder", "worldbuilder"},
	{nullptr, nullptr},
};

// The id acs is also in HUGO_GAME_LIST, which is where findGame looks for it.
const GlkDigestEntry HUGO_GAMES[] = {
	{"acs", "Text Only", "37682bc8cbcc6706b8bd81d0d0b6745e", 371811, Common::kLangEnglish},
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

} // namespace Hugo
} // namespace Glk

#endif
