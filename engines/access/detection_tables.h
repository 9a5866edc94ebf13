#ifndef ENGINES_ACCESS_DETECTION_TABLES_H
#define ENGINES_ACCESS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct AccessGameRecord {
	ADGameDescription desc;
	// 1 for Amazon, 2 for Martian Memorandum.
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField accessEngineFields[] = {
	AD_ENGINE_FIELD(AccessGameRecord, gameType),
	AD_ENGINE_FIELD(AccessGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor accessGames[] = {
	{"amazon", "Amazon: Guardians of Eden"},
	{"martian", "Martian Memorandum"},
	{nullptr, nullptr}
};

static const AccessGameRecord accessGameDescriptions[] = {
	{
		{"amazon", nullptr, {{"c00.ap", 0, "dcabf69d5a0d911168cb73511ebaead0", 331481}, AD_LISTEND},
		 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagNone, ""},
		1, 0
	},
	{
		{"amazon", nullptr, {{"c00.ap", 0, "aeb429ff015596144c0df06886c84825", 303753}, AD_LISTEND},
		 Common::kLangSpanish, Common::kPlatformDOS, kGameFlagNone, ""},
		1, 0
	},
	{
		{"amazon", "Demo", {{"c25.ap", 0, "5baba0c052d22157499bfa05cb1ed5b7", 65458}, AD_LISTEND},
		 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagDemo, ""},
		1, 0
	},
	{
		{"amazon", "CD", {{"checksum.crc", 0, "bef85478132fec74cb5d9067f3a37d24", 8}, AD_LISTEND},
		 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagCd, ""},
		1, 0
	},
	{
		{"martian", nullptr, {{"r01.ap", 0, "c081daca9b0cfd710157cf946e343df6", 39352}, AD_LISTEND},
		 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagBit19, ""},
		2, 0
	},
	{
		{"martian", "Demo", {{"r01.rm", 0, "c2facf9c43047211289044ee39a2322a", 2313}, AD_LISTEND},
		 Common::kLangEnglish, Common::kPlatformDOS, kGameFlagDemo | kGameFlagBit19, ""},
		2, 0
	},

	{AD_TABLE_END_MARKER, 0, 0}
};

#endif
