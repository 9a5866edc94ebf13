#ifndef ENGINES_SKY_DETECTION_TABLES_H
#define ENGINES_SKY_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/game.h"

#include <cstdint>

namespace Sky {

// One release of the game: the entry count its "sky.dnr" declares and, where
// two releases share a count, the size of its "sky.dsk" (-1 for any size).
struct SkyVersion {
	uint32_t dnrEntryCount;
	int32_t diskSize;
	const char *editionText;
	int32_t buildNumber;
	const char *guiOptions;
};

static const PlainGameDescriptor skySetting = {"sky", "Beneath a Steel Sky"};

// Every known release; a row of zeros ends the table. The row with an exact
// disk size precedes the row of the same count that takes any other size.
static const SkyVersion skyVersionTable[] = {
	{232, -1, "floppy demo", 272, GUIO_NOSPEECH},
	{243, -1, "pc gamer demo", 109, GUIO_NOSPEECH},
	{247, -1, "floppy demo", 267, GUIO_NOSPEECH},
	{1404, -1, "floppy", 288, GUIO_NOSPEECH},
	{1413, -1, "floppy", 303, GUIO_NOSPEECH},
	{1445, 8830435, "floppy", 348, GUIO_NOSPEECH},
	{1445, -1, "floppy", 331, GUIO_NOSPEECH},
	{1711, -1, "cd demo", 365, ""},
	{5099, -1, "cd", 368, ""},
	{5097, -1, "cd", 372, ""},
	{0, 0, nullptr, 0, nullptr}
};

static const ExtraOptionInfo skyAltIntroOption = {
	"Floppy intro",
	"Use the floppy version's intro (CD version only)",
	"alt_intro",
	false
};

} // namespace Sky

#endif
