#ifndef ENGINES_GLK_TADS_DETECTION_TABLES_H
#define ENGINES_GLK_TADS_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace TADS {

const PlainGameDescriptor TADS2_GAME_LIST[] = {
	{"tads2", "TADS 2 Game"},
	{"1893", "1893: A World's Fair Mystery"},
	{"ditchday", "Ditch Day Drifter"},
	{nullptr, nullptr},
};

const PlainGameDescriptor TADS3_GAME_LIST[] = {
	{"tads3", "TADS 3 Game"},
	{"allhope", "All Hope Abandon"},
	{"verla", "No Quiero Verla"},
	{nullptr, nullptr},
};

const GlkDigestEntry TADS_GAMES[] = {
	{"1893", "", "f4a361e9af20b3c8617188e5d9a42134", 70848900, Common::kLangEnglish},
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

// "TADS2 bin", line feed, carriage return, 0x1A.
const char TADS2_SIGNATURE[] = "TADS2 bin\x0A\x0D\x1A";
// "T3-image", carriage return, line feed, 0x1A.
const char TADS3_SIGNATURE[] = "T3-image\x0D\x0A\x1A";

} // namespace TADS
} // namespace Glk

#endif
