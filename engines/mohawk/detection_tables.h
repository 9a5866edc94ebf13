#ifndef ENGINES_MOHAWK_DETECTION_TABLES_H
#define ENGINES_MOHAWK_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct MohawkGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
	uint32_t engineData[2];
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField mohawkEngineFields[] = {
	AD_ENGINE_FIELD(MohawkGameRecord, gameType),
	AD_ENGINE_FIELD(MohawkGameRecord, features),
	AD_ENGINE_FIELD_AT(MohawkGameRecord, engineData, 0),
	AD_ENGINE_FIELD_AT(MohawkGameRecord, engineData, 1),
	AD_ENGINE_FIELDS_END
};

// Each identifier stands as its own title.
static const PlainGameDescriptor mohawkGames[] = {
	{"myst", "myst"},
	{"makingofmyst", "makingofmyst"},
	{"riven", "riven"},
	{"cstime", "cstime"},
	{"carmentq", "carmentq"},
	{"carmentqc", "carmentqc"},
	{"maggiesfa", "maggiesfa"},
	{"greeneggs", "greeneggs"},
	{"seussabc", "seussabc"},
	{"seussps", "seussps"},
	{"tortoise", "tortoise"},
	{"arthur", "arthur"},
	{"grandma", "grandma"},
	{"ruff", "ruff"},
	{"newkid", "newkid"},
	{"arthurrace", "arthurrace"},
	{"arthurbday", "arthurbday"},
	{"lilmonster", "lilmonster"},
	{"catinthehat", "catinthehat"},
	{"rugrats", "rugrats"},
	{"lbsampler", "lbsampler"},
	{"bearfight", "bearfight"},
	{"beardark", "beardark"},
	{"arthurcomp", "arthurcomp"},
	{"create", "create"},
	{"daniel", "daniel"},
	{"harryhh", "harryhh"},
	{"stellaluna", "stellaluna"},
	{"sheila", "sheila"},
	{"rugratsps", "rugratsps"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const MohawkGameRecord mohawkGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, {}}
};

// What the file-name fallback reports for a copy the table does not list.
// These rows stay outside the table and name no files: the matcher never
// walks them, and only the fallback entries below decide when one applies.
static const MohawkGameRecord mohawkFallbackRecords[] = {
	{{"myst", "unknown", {AD_LISTEND}, Common::UNK_LANG, Common::kPlatformWindows, kGameFlagNone, ""}, 0, 0, {}},
	{{"makingofmyst", "unknown", {AD_LISTEND}, Common::UNK_LANG, Common::kPlatformWindows, kGameFlagNone, ""}, 0, 0, {}},
	{{"myst", "unknown (Masterpiece Edition)", {AD_LISTEND}, Common::UNK_LANG, Common::kPlatformWindows, kGameFlagNone, ""}, 0, 0, {}},
	{{"riven", "unknown", {AD_LISTEND}, Common::UNK_LANG, Common::kPlatformWindows, kGameFlagNone, ""}, 0, 0, {}},
	{{"riven", "unknown (DVD)", {AD_LISTEND}, Common::UNK_LANG, Common::kPlatformWindows, kGameFlagNone, ""}, 0, 0, {}}
};

// The matcher prefers the entry naming the most files, so an edition that
// adds a file to its base game's set is told apart from that game.
static const ADFileBasedFallback mohawkFileBasedFallback[] = {
	{&mohawkFallbackRecords[0].desc, {"myst.dat", nullptr}},
	{&mohawkFallbackRecords[1].desc, {"making.dat", nullptr}},
	{&mohawkFallbackRecords[2].desc, {"myst.dat", "help.dat", nullptr}},
	{&mohawkFallbackRecords[3].desc, {"a_Data.MHK", nullptr}},
	{&mohawkFallbackRecords[4].desc, {"a_Data.MHK", "t_Data1.MHK", nullptr}},
	{nullptr, {nullptr}}
};

static const char *const mohawkDirectoryGlobs[] = {
	"all",
	"assets1",
	"data",
	"program",
	"95instal",
	"Rugrats Adventure Game",
	nullptr
};

// A language a multi-language edition can be played in; lists end with
// the language code -1.
struct MohawkGameLanguage {
	int32_t language;
	uint32_t reserved;
};

static const MohawkGameLanguage mystLanguages[] = {
	{Common::kLangEnglish, 0},
	{Common::kLangFrench, 0},
	{Common::kLangGerman, 0},
	{Common::kLangPolish, 0},
	{Common::kLangSpanish, 0},
	{Common::UNK_LANG, 0}
};

static const MohawkGameLanguage rivenLanguages[] = {
	{Common::kLangEnglish, 0},
	{Common::kLangFrench, 0},
	{Common::kLangGerman, 0},
	{Common::kLangItalian, 0},
	{Common::kLangJapanese, 0},
	{Common::kLangPolish, 0},
	{Common::kLangRussian, 0},
	{Common::kLangSpanish, 0},
	{Common::UNK_LANG, 0}
};

#endif
