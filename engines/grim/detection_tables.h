#ifndef ENGINES_GRIM_DETECTION_TABLES_H
#define ENGINES_GRIM_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Grim {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct GrimGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField grimEngineFields[] = {
	AD_ENGINE_FIELD(GrimGameRecord, gameType),
	AD_ENGINE_FIELD(GrimGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor grimGames[] = {
	{"grim", "Grim Fandango"},
	{"monkey4", "Escape From Monkey Island"},
	{nullptr, nullptr}
};

// Targets created before the demo became a variant of the game name it by
// its own identifier.
static const ObsoleteGameId grimObsoleteGameIds[] = {
	{"grimdemo", "grim", Common::kPlatformWindows},
	{nullptr, nullptr, -1}
};

// Releases are added here as their files and digests are recorded.
static const GrimGameRecord grimGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const ADExtraGuiOptionsMap grimOptionsList[] = {
	{"0", {"Load user patch (unsupported)", "Load an user patch. Please note that the Tarvex team doesn't provide support for using such patches.", "datausr_load", false}},
	{"1", {"Show FPS", "Show the current FPS-rate, while you play.", "show_fps", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

// The engine's debugger shows only the names.
static const DebugChannelInfo grimDebugChannels[] = {
	{1, "info", ""},
	{2, "warning", ""},
	{4, "error", ""},
	{8, "engine", ""},
	{16, "lua", ""},
	{32, "bitmaps", ""},
	{64, "models", ""},
	{128, "actors", ""},
	{256, "costumes", ""},
	{512, "chores", ""},
	{1024, "fonts", ""},
	{2048, "keyframes", ""},
	{8192, "movie", ""},
	{16384, "sound", ""},
	{32768, "scripts", ""},
	{65536, "sets", ""},
	{131072, "textobjects", ""},
	{262144, "patchr", ""},
	{524288, "lipsync", ""},
	{1048576, "sprites", ""},
	{0, nullptr, nullptr}
};

} // namespace Grim

#endif
