/*
 * Holds the Archetype ids with their titles, and the digest and size of one known file. Its id,
 * guesstheanimal, also stands in the title list. Null rows close both tables and must stay last.
 */
#ifndef ENGINES_GLK_ARCHETYPE_DETECTION_TABLES_H
#define ENGINES_GLK_ARCHETYPE_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace Archetype {

const PlainGameDescriptor ARCHETYPE_GAME_LIST[] = {
	{"archetype", "Archetype IF Game"},
	{"guesstheanimal", "Guess the Animal"},
	{"gorreven", "The Gorreven Papers"},
	{"starshipsolitaire", "Starship Solitaire"},
	{nullptr, nullptr},
};

const GlkDigestEntry ARCHETYPE_GAMES[] = {
	{"guesstheanimal", "", "f1c4d7ba35db9f217eacd84181b4bb33", 1266, Common::kLangEnglish},
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

} // namespace Archetype
} // namespace Glk

#endif
