#ifndef COMMON_PLATFORM_H
#define COMMON_PLATFORM_H

// Platform codes as the detection tables store them. The numeric values are
// fixed; the text codes and abbreviations are this host's.

#include "common/str.h"

namespace Common {

enum Platform : int32_t {
	kPlatformUnknown = -1,
	kPlatformDOS = 0,
	kPlatformAmiga = 1,
	kPlatformAtari8Bit = 2,
	kPlatformAtariST = 3,
	kPlatformMacintosh = 4,
	kPlatformFMTowns = 5,
	kPlatformWindows = 6,
	kPlatformNES = 7,
	kPlatformC64 = 8,
	kPlatformCoCo3 = 9,
	kPlatformLinux = 10,
	kPlatformAcorn = 11,
	kPlatformSegaCD = 12,
	kPlatform3DO = 13,
	kPlatformPCEngine = 14,
	kPlatformApple2 = 15,
	kPlatformApple2GS = 16,
	kPlatformPC98 = 17,
	kPlatformWii = 18,
	kPlatformPSX = 19,
	kPlatformPS2 = 20,
	kPlatformXbox = 21,
	kPlatformCDi = 22,
	kPlatformIOS = 23,
	kPlatformOS2 = 24,
	kPlatformBeOS = 25,
	kPlatformPocketPC = 26,
	kPlatformMegaDrive = 27,
	kPlatformSaturn = 28,
	kPlatformPippin = 29,
	kPlatformMacintoshII = 30,
	kPlatformShockwave = 31
};

// Text code (or one of its aliases) to value, ignoring case; kPlatformUnknown when unknown.
TARVEX_API Platform parsePlatform(const String &code);
// Value to text code; null for unknown values.
TARVEX_API const char *getPlatformCode(Platform id);
// Value to the short form used in target names; null for unknown values.
TARVEX_API const char *getPlatformAbbrev(Platform id);
// Value to its name; "Unknown" for unknown values.
TARVEX_API const char *getPlatformDescription(Platform id);

inline const char *getPlatformCode(int32_t id) { return getPlatformCode(static_cast<Platform>(id)); }
inline const char *getPlatformAbbrev(int32_t id) { return getPlatformAbbrev(static_cast<Platform>(id)); }
inline const char *getPlatformDescription(int32_t id) { return getPlatformDescription(static_cast<Platform>(id)); }

} // namespace Common

#endif
