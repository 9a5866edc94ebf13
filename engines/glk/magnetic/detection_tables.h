/*
 * Constant tables for the Magnetic Scrolls detector, each closed by a row with a null in place of
 * its id or name.
 */
#ifndef ENGINES_GLK_MAGNETIC_DETECTION_TABLES_H
#define ENGINES_GLK_MAGNETIC_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace Magnetic {

// The first four bytes of every Magnetic Scrolls story file.
const char MAGNETIC_SIGNATURE[] = "MaSc";

const PlainGameDescriptor MAGNETIC_GAME_LIST[] = {
	{"magnetic", "Magnetic Scrolls Game"},
	{"corruption", "Corruption"},
	{"fish", "Fish!"},
	{"guild", "The Guild of Thieves"},
	{"jinxter", "Jinxter"},
	{"myth", "Myth"},
	{"pawn", "The Pawn"},
	{"wonderland", "Wonderland"},
	{nullptr, nullptr},
};

const GlkDigestEntry MAGNETIC_GAMES[] = {
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

// The header that declares this array extern must be included first: a const array is otherwise
// local to its source file, and the default argument of gms_gameid_lookup_game could not link to
// it.
const MagneticVersionEntry MAGNETIC_VERSIONS[] = {
	{0x2100, 0x427e, "Corruption v1.11 (Amstrad CPC)"},
	{0, 0, nullptr},
};

} // namespace Magnetic
} // namespace Glk

#endif
