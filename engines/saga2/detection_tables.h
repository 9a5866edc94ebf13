#ifndef ENGINES_SAGA2_DETECTION_TABLES_H
#define ENGINES_SAGA2_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct Saga2GameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField saga2EngineFields[] = {
	AD_ENGINE_FIELD(Saga2GameRecord, gameType),
	AD_ENGINE_FIELD(Saga2GameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor saga2Games[] = {
	{"dino", "Dinotopia"},
	{"fta2", "Faery Tale Adventure II: Halls of the Dead"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const Saga2GameRecord saga2GameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const char *const saga2DirectoryGlobs[] = {
	"res",
	"win",
	nullptr
};

static const DebugChannelInfo saga2DebugChannels[] = {
	{1, "resources", "Debug the resources"},
	{2, "actors", "Debug the actors"},
	{4, "scripts", "Debug the scripts"},
	{8, "eventloop", "Debug the event loop"},
	{16, "init", "Debug the initialization process"},
	{32, "tiles", "Debug the tiles"},
	{64, "palettes", "Debug the palettes"},
	{128, "loading", "Debug the loading"},
	{256, "timers", "Debug the timers"},
	{512, "path", "Debug the pathfinding"},
	{1024, "tasks", "Debug the tasks"},
	{2048, "sound", "Debug the sound"},
	{4096, "saveload", "Debug the game saving/loading"},
	{8192, "sensors", "Debug the sensors"},
	{0, nullptr, nullptr}
};

#endif
