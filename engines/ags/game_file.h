#ifndef ENGINES_AGS_GAME_FILE_H
#define ENGINES_AGS_GAME_FILE_H

// The signatures of an Adventure Game Studio game file. A game data file
// (such as "ac2game.dat" or a ".ags" file) is a CLIB archive and starts with
// "CLIB" and the byte 0x1A; a game executable carries its data appended and
// ends with the twelve bytes "CLIB", 01 02 03 04, "SIGE". The test reads at
// most 5 bytes at the start and 12 at the end, so it is safe on any file.

#include "common/stream.h"

namespace AGS {

// True when the file carries either signature. The file must be open and at
// its start; it is left at an unspecified position.
bool isAgsGameFile(Common::SeekableReadStream &file);

} // namespace AGS

#endif
