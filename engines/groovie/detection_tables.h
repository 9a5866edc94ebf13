#ifndef ENGINES_GROOVIE_DETECTION_TABLES_H
#define ENGINES_GROOVIE_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

namespace Groovie {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct GroovieGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField groovieEngineFields[] = {
	AD_ENGINE_FIELD(GroovieGameRecord, gameType),
	AD_ENGINE_FIELD(GroovieGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor groovieGames[] = {
	{"t7g", "The 7th Guest"},
	{"11h", "The 11th Hour: The Sequel to The 7th Guest"},
	{"clandestiny", "Clandestiny"},
	{"unclehenry", "Uncle Henry's Playhouse"},
	{"tlc", "Tender Loving Care"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const GroovieGameRecord groovieGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const char groovieDefaultGuiOptions[] = {Common::kGuiCode01, Common::kGuiCode04, Common::kGuiCode13, '\0'};

static const char *const groovieDirectoryGlobs[] = {
	"MIDI",
	nullptr
};

static const ADExtraGuiOptionsMap groovieOptionsList[] = {
	{"0", {"Fast movie speed", "Play movies at an increased speed", "fast_movie_speed", false}},
	AD_EXTRA_GUI_OPTIONS_TERMINATOR
};

static const DebugChannelInfo groovieDebugChannels[] = {
	{1, "Video", "Debug video and audio playback"},
	{2, "Resource", "Debug resource management"},
	{4, "Script", "Debug the scripts"},
	{8, "Unknown", "Report values of unknown data in files"},
	{16, "Hotspots", "Show the hotspots"},
	{32, "Cursor", "Debug cursor decompression / switching"},
	{64, "MIDI", "Debug MIDI / XMIDI files"},
	{128, "Scriptvars", "Print out any change to script variables"},
	{256, "Cell", "Debug the cell game (in the microscope)"},
	{512, "Fast", "Play videos quickly, with no sound (unstable)"},
	{0, nullptr, nullptr}
};

} // namespace Groovie

#endif
