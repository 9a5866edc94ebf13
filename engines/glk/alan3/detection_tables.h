/*
 * Supplies the Alan 3 signature, the list of ids with titles, and a digest table. The lists are
 * closed by null rows, which must stay last.
 */
#ifndef ENGINES_GLK_ALAN3_DETECTION_TABLES_H
#define ENGINES_GLK_ALAN3_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace Alan3 {

// The first four bytes of every Alan 3 game file.
const char ALAN3_SIGNATURE[] = "ALAN";

const PlainGameDescriptor ALAN3_GAME_LIST[] = {
	{"alan3", "Alan3 Game"},
	{"christmasparty", "christmasparty"},
	{"deadleaves", "deadleaves"},
	{"enterthedark", "enterthedark"},
	{"fishmess", "fishmess"},
	{"forbidden", "forbidden"},
	{"hwmurders", "hwmurders"},
	{"misguided", "misguided"},
	{"room206", "room206"},
	{"tedpaladin", "tedpaladin"},
	{"thesealedroom", "thesealedroom"},
	{"waldospie", "waldospie"},
	{"wyldkyndproject", "wyldkyndproject"},
	{nullptr, nullptr},
};

// This table holds no digests yet keeps its closing row, so a search of it ends at once.
const GlkDigestEntry ALAN3_GAMES[] = {
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

} // namespace Alan3
} // namespace Glk

#endif
