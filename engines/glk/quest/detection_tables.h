/*
 * Titles and digests for the Quest detector, in tables closed by a row with a null id.
 */
#ifndef ENGINES_GLK_QUEST_DETECTION_TABLES_H
#define ENGINES_GLK_QUEST_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace Quest {

// The detection rules point at the first row, so the generic entry must stay there. Games without
// a separate title repeat their id.
const PlainGameDescriptor QUEST_GAME_LIST[] = {
	{"quest", "Quest Game"},
	{"adventureq", "adventureq"},
	{"attemptedassassination", "attemptedassassination"},
	{"beam", "beam"},
	{"bladesentinel", "bladesentinel"},
	{"gatheredindarkness", "gatheredindarkness"},
	{"hauntedhorror", "hauntedhorror"},
	{"lovesong", "lovesong"},
	{"magicworld", "magicworld"},
	{"redsaucemonday", "redsaucemonday"},
	{"worldsend", "worldsend"},
	{nullptr, nullptr},
};

const GlkDigestEntry QUEST_GAMES[] = {
	{"adventureq", "", "93a358f817066494dbdabf222fc20595", 6974, Common::kLangEnglish},
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

} // namespace Quest
} // namespace Glk

#endif
