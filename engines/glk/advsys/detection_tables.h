/*
 * Holds the AdvSys identifiers with their titles and the digests of known files, each table closed
 * by a row of nulls that must stay last because readers get no row count.
 */
#ifndef ENGINES_GLK_ADVSYS_DETECTION_TABLES_H
#define ENGINES_GLK_ADVSYS_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace AdvSys {

const PlainGameDescriptor ADVSYS_GAME_LIST[] = {
	{"advsys", "AdvSys Game"},
	{"bustedadvsys", "Busted!"},
	{"starshipcolumbus", "Starship Columbus"},
	{"elves87", "Elves '87"},
	{"keytotime", "The Key to Time"},
	{"onehand", "One Hand Clapping"},
	{"pirating", "Pirating"},
	{nullptr, nullptr},
};

const GlkDigestEntry ADVSYS_GAMES[] = {
	{"bustedadvsys", "", "2246a2686a07c714868680eaf980ece9", 79091, Common::kLangEnglish},
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

} // namespace AdvSys
} // namespace Glk

#endif
