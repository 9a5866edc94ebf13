#ifndef ENGINES_MYST3_DETECTION_TABLES_H
#define ENGINES_MYST3_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

namespace Myst3 {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct Myst3GameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField myst3EngineFields[] = {
	AD_ENGINE_FIELD(Myst3GameRecord, gameType),
	AD_ENGINE_FIELD(Myst3GameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor myst3Games[] = {
	{"myst3", "Myst III Exile"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const Myst3GameRecord myst3GameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const char myst3DefaultGuiOptions[] = {
	Common::kGuiCodeNoMidi, Common::kGuiCode04, Common::kGuiCodeNoSpeech, Common::kGuiCode01, Common::kGuiCodeGameOption1, '\0'
};

static const char *const myst3DirectoryGlobs[] = {
	"bin",
	"M3Data",
	"MYST3BIN",
	"TEXT",
	nullptr
};

static const ADExtraGuiOptionsMap myst3OptionsList[] = {
	{"0", {"Widescreen mod", "Enable widescreen rendering in fullscreen mode.", "widescreen_mod", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

static const DebugChannelInfo myst3DebugChannels[] = {
	{1, "Variable", "Track Variable Accesses"},
	{2, "SaveLoad", "Track Save/Load Function"},
	{8, "Script", "Track Script Execution"},
	{4, "Node", "Track Node Changes"},
	{0, nullptr, nullptr}
};

} // namespace Myst3

#endif
