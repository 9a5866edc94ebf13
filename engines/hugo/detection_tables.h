#ifndef ENGINES_HUGO_DETECTION_TABLES_H
#define ENGINES_HUGO_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Hugo {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct HugoGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField hugoEngineFields[] = {
	AD_ENGINE_FIELD(HugoGameRecord, gameType),
	AD_ENGINE_FIELD(HugoGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor hugoGames[] = {
	{"hugo1", "Hugo 1: Hugo's House of Horrors"},
	{"hugo2", "Hugo 2: Whodunit?"},
	{"hugo3", "Hugo 3: Jungle of Doom"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const HugoGameRecord hugoGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const DebugChannelInfo hugoDebugChannels[] = {
	{1, "Schedule", "Script Schedule debug level"},
	{2, "Engine", "Engine debug level"},
	{4, "Display", "Display debug level"},
	{8, "Mouse", "Mouse debug level"},
	{16, "Parser", "Parser debug level"},
	{32, "File", "File IO debug level"},
	{64, "Route", "Route debug level"},
	{128, "Inventory", "Inventory debug level"},
	{256, "Object", "Object debug level"},
	{512, "Music", "Music debug level"},
	{0, nullptr, nullptr}
};

} // namespace Hugo

#endif
