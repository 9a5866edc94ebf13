#ifndef ENGINES_ADL_DETECTION_TABLES_H
#define ENGINES_ADL_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

namespace Adl {

// A row of the Apple II adventure table: the common record, then which game
// and which release of it the engine is to run.
struct AdlGameRecord {
	ADGameDescription desc;
	int32_t adlGameCode;
	int32_t adlVariantCode;
};

static const PlainGameDescriptor adlGames[] = {
	{"hires0", "Hi-Res Adventure #0: Mission Asteroid"},
	{"hires1", "Hi-Res Adventure #1: Mystery House"},
	{"hires2", "Hi-Res Adventure #2: Wizard and the Princess"},
	{"hires3", "Hi-Res Adventure #3: Cranston Manor"},
	{"hires4", "Hi-Res Adventure #4: Ulysses and the Golden Fleece"},
	{"hires5", "Hi-Res Adventure #5: Time Zone"},
	{"hires6", "Hi-Res Adventure #6: The Dark Crystal"},
	{nullptr, nullptr}
};

// "color" stands under two codes with different defaults, so that each
// release picks its default by the code its row carries.
static const ADExtraGuiOptionsMap adlOptionsList[] = {
	{GUIO_GAMEOPTION4, {"TV emulation", "Emulate composite output to an NTSC TV", "ntsc", true}},
	{GUIO_GAMEOPTION1, {"Color graphics", "Use color graphics instead of monochrome", "color", false}},
	{GUIO_GAMEOPTION3, {"Color graphics", "Use color graphics instead of monochrome", "color", true}},
	{GUIO_GAMEOPTION2, {"Show scanlines", "Darken every other scanline to mimic the look of a CRT", "scanlines", false}},
	{GUIO_GAMEOPTION5, {"Always use sharp monochrome text", "Do not emulate NTSC artifacts for text", "monotext", true}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// The plain-file releases; copies on disk images are recognised separately.
static const AdlGameRecord adlGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

} // namespace Adl

#endif
