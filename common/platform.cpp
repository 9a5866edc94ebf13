/*
 * Translates between platform values and their text forms through one constant table, searched
 * from the top. Text is compared with two columns of each row, while a value goes through a shared
 * lookup by id, after which each getter picks its own column. Nothing here changes at run time, so
 * calls need no order. The strings handed out are literals or table entries pointing to literals,
 * so callers must not free them.
 */
#include "common/platform.h"

namespace Common {

namespace {

// Rows are found by `id`, not by position, so their order need not follow the enum. Codes and
// aliases must stay distinct across rows, ignoring case, because the first match hides any later
// one.
struct PlatformEntry {
	Platform id;
	const char *code;
	const char *alias;
	const char *abbrev;
	const char *description;
};

// `code` is what settings store; `alias` is a second accepted spelling;
// `abbrev` goes into suggested target names.
const PlatformEntry kPlatforms[] = {
	{kPlatformDOS, "pc", "dos", "pc", "DOS"},
	{kPlatformAmiga, "amiga", "ami", "amiga", "Amiga"},
	{kPlatformAtari8Bit, "atari8bit", "atari8", "atr8", "Atari 8-bit"},
	{kPlatformAtariST, "atari", "atarist", "st", "Atari ST"},
	{kPlatformMacintosh, "macintosh", "mac", "mac", "Macintosh"},
	{kPlatformFMTowns, "fmtowns", "towns", "fmt", "FM-Towns"},
	{kPlatformWindows, "windows", "win", "win", "Windows"},
	{kPlatformNES, "nes", "nes", "nes", "NES"},
	{kPlatformC64, "c64", "c64", "c64", "Commodore 64"},
	{kPlatformCoCo3, "coco3", "coco3", "coco3", "CoCo3"},
	{kPlatformLinux, "linux", "linux", "linux", "Linux"},
	{kPlatformAcorn, "acorn", "acorn", "acorn", "Acorn"},
	{kPlatformSegaCD, "segacd", "sega", "sega", "Sega CD"},
	{kPlatform3DO, "3do", "3do", "3do", "3DO"},
	{kPlatformPCEngine, "pce", "pcengine", "pce", "PC-Engine"},
	{kPlatformApple2, "apple2", "apple2", "apple2", "Apple II"},
	{kPlatformApple2GS, "apple2gs", "apple2gs", "2gs", "Apple IIgs"},
	{kPlatformPC98, "pc98", "pc98", "pc98", "PC-98"},
	{kPlatformWii, "wii", "wii", "wii", "Nintendo Wii"},
	{kPlatformPSX, "playstation", "psx", "psx", "PlayStation"},
	{kPlatformPS2, "playstation2", "ps2", "ps2", "PlayStation 2"},
	{kPlatformXbox, "xbox", "xbox", "xbox", "Xbox"},
	{kPlatformCDi, "cdi", "cdi", "cdi", "Philips CD-i"},
	{kPlatformIOS, "ios", "ios", "ios", "Apple iOS"},
	{kPlatformOS2, "os2", "os2", "os2", "OS/2"},
	{kPlatformBeOS, "beos", "beos", "beos", "BeOS"},
	{kPlatformPocketPC, "ppc", "pocketpc", "ppc", "PocketPC"},
	{kPlatformMegaDrive, "megadrive", "genesis", "md", "Mega Drive"},
	{kPlatformSaturn, "saturn", "saturn", "saturn", "Sega Saturn"},
	{kPlatformPippin, "pippin", "pippin", "pippin", "Pippin"},
	{kPlatformMacintoshII, "macintosh2", "mac2", "mac2", "Macintosh II"},
	{kPlatformShockwave, "shockwave", "shockwave", "shockwave", "Shockwave"},
};

const PlatformEntry *findPlatform(Platform id) {
	for (const PlatformEntry &entry : kPlatforms)
		if (entry.id == id)
			return &entry;
	// Reached for kPlatformUnknown (-1), which has no row, and for integers cast to the enum that
	// match none, such as 32.
	return nullptr;
}

} // namespace

// "PSX" misses the code "playstation" but matches the alias, giving kPlatformPSX. Abbreviations
// are not consulted, so "md" gives kPlatformUnknown.
Platform parsePlatform(const String &code) {
	for (const PlatformEntry &entry : kPlatforms)
		if (code.equalsIgnoreCase(entry.code) || code.equalsIgnoreCase(entry.alias))
			return entry.id;
	return kPlatformUnknown;
}

// The alias is not preserved: "dos" parsed and converted back becomes "pc".
const char *getPlatformCode(Platform id) {
	const PlatformEntry *entry = findPlatform(id);
	return entry ? entry->code : nullptr;
}

const char *getPlatformAbbrev(Platform id) {
	const PlatformEntry *entry = findPlatform(id);
	return entry ? entry->abbrev : nullptr;
}

const char *getPlatformDescription(Platform id) {
	const PlatformEntry *entry = findPlatform(id);
	return entry ? entry->description : "Unknown";
}

} // namespace Common
