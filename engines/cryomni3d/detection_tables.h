#ifndef ENGINES_CRYOMNI3D_DETECTION_TABLES_H
#define ENGINES_CRYOMNI3D_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace CryOmni3D {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct CryOmni3DGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField cryomni3dEngineFields[] = {
	AD_ENGINE_FIELD(CryOmni3DGameRecord, gameType),
	AD_ENGINE_FIELD(CryOmni3DGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor cryomni3dGames[] = {
	{"versailles", "Versailles 1685"},
	{nullptr, nullptr}
};

// Subfolders that hold the game's files.
static const char *const cryomni3dDirectoryGlobs[] = {
	"*Versailles*",
	nullptr
};

// The engine offers no extra options; an empty map says so.
static const ADExtraGuiOptionsMap cryomni3dOptionsList[] = {
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// The row after the end row is never walked by the matcher: the file-name
// fallback reports it for copies no row lists.
static const CryOmni3DGameRecord cryomni3dGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0},

	{{"versailles", "", {AD_LISTEND}, Common::UNK_LANG, Common::kPlatformUnknown, kGameFlagBit19, ""}, 0, 0}
};

static const ADGameDescription *const cryomni3dUnknownRow = &cryomni3dGameDescriptions[1].desc;

// Two of the game's data files and its program, under each name the program
// is found under; entries are tried in this order.
static const ADFileBasedFallback cryomni3dFileBased[] = {
	{cryomni3dUnknownRow, {"11D_LEB1.HNM", "COFBOUM.HNM", "VERSAILL.PGM", nullptr}},
	{cryomni3dUnknownRow, {"11D_LEB1.HNM", "COFBOUM.HNM", "PROGRAM.Z", nullptr}},
	{cryomni3dUnknownRow, {"11D_LEB1.HNM", "COFBOUM.HNM", "VERSAILL.EXE", nullptr}},
	{cryomni3dUnknownRow, {"11D_LEB1.HNM", "COFBOUM.HNM", "Versailles", nullptr}},
	{nullptr, {nullptr}}
};

} // namespace CryOmni3D

#endif
