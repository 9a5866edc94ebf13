/*
 * Supplies the Alan 2 signature, the list of ids with titles, and a digest table. Most titles
 * simply repeat the id.
 */
#ifndef ENGINES_GLK_ALAN2_DETECTION_TABLES_H
#define ENGINES_GLK_ALAN2_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace Alan2 {

// The first four bytes of every Alan 2 game file.
const char ALAN2_SIGNATURE[] = "\x02\x08\x00\x00";

// The null row ends the list. It is passed on as a bare pointer in the rule set, without a count,
// so the row must stay last.
const PlainGameDescriptor ALAN2_GAME_LIST[] = {
	{"alan2", "Alan2 Game"},
	{"bugged", "bugged"},
	{"cc", "cc"},
	{"chasing", "chasing"},
	{"closet", "closet"},
	{"dinnertime", "dinnertime"},
	{"hebgb", "hebgb"},
	{"arthursnightout", "arthursnightout"},
	{"lostinnewyork", "lostinnewyork"},
	{"mazemapper", "mazemapper"},
	{"meanstory", "meanstory"},
	{"outofthestudy", "outofthestudy"},
	{"plsghints", "plsghints"},
	{"sardoria", "sardoria"},
	{"presidentadventures", "presidentadventures"},
	{"thechasing", "thechasing"},
	{"afteryou", "afteryou"},
	{"tgttos", "tgttos"},
	{"zeroone", "zeroone"},
	{nullptr, nullptr},
};

// With just the closing row present, no file can be matched by digest.
const GlkDigestEntry ALAN2_GAMES[] = {
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

} // namespace Alan2
} // namespace Glk

#endif
