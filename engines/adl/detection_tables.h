#ifndef ENGINES_ADL_DETECTION_TABLES_H
#define ENGINES_ADL_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

namespace Adl {

// A row of the Apple II adventure tables: the common record, then which game
// and which release of it the engine is to run.
struct AdlGameRecord {
	ADGameDescription desc;
	int32_t adlGameCode;
	int32_t adlVariantCode;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField adlEngineFields[] = {
	AD_ENGINE_FIELD(AdlGameRecord, adlGameCode),
	AD_ENGINE_FIELD(AdlGameRecord, adlVariantCode),
	AD_ENGINE_FIELDS_END
};

// The engine's codes of the games, and of the releases of hires1.
enum AdlGameCode : int32_t {
	kAdlGameHires0 = 1,
	kAdlGameHires1 = 2,
	kAdlGameHires2 = 3,
	kAdlGameHires3 = 4,
	kAdlGameHires4 = 5,
	kAdlGameHires5 = 6,
	kAdlGameHires6 = 7
};

enum AdlVariantCode : int32_t {
	kAdlVariantNone = 0,
	kAdlVariantHires1B = 1,
	kAdlVariantHires1Malibu = 2,
	kAdlVariantHires1MalibuB = 3,
	kAdlVariantHires1PublicDomain = 4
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

// Copies on disk images. A file entry names a disk without its ending; its
// size is that of the decoded sector image and its digest covers the image's
// first 16384 bytes. fileType carries the disk's number for the engine.
static const AdlGameRecord adlDiskTable[] = {
	{
		{"hires1", "On-Line Systems [A]", {{"mysthous", 0, "629b9d034cbf8d8e3a612398f53a8dfc", 116480}, AD_LISTEND},
		 Common::kLangEnglish, Common::kPlatformApple2, kGameFlagNone, ""},
		kAdlGameHires1, kAdlVariantNone
	},
	{AD_TABLE_END_MARKER, 0, 0}
};

// The endings a disk of each platform may have, in the order they are tried.
struct DiskImageExtension {
	int32_t platform;
	const char *extension;
};

static const DiskImageExtension diskImageExtensions[] = {
	{Common::kPlatformApple2, ".woz"},
	{Common::kPlatformApple2, ".nib"},
	{Common::kPlatformApple2, ".dsk"},
	{Common::kPlatformApple2, ".d13"},
	{Common::kPlatformAtari8Bit, ".xfd"},
	{Common::kPlatformDOS, ".img"},
	{Common::kPlatformUnknown, nullptr}
};

} // namespace Adl

#endif
