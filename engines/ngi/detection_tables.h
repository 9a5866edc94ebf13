#ifndef ENGINES_NGI_DETECTION_TABLES_H
#define ENGINES_NGI_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct NGIGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField ngiEngineFields[] = {
	AD_ENGINE_FIELD(NGIGameRecord, gameType),
	AD_ENGINE_FIELD(NGIGameRecord, features),
	AD_ENGINE_FIELDS_END
};

// The generic identifier comes first.
static const PlainGameDescriptor ngiGames[] = {
	{"ngi", "Nikita Game Interface game"},
	{"fullpipe", "Full Pipe"},
	{"mdream", "Magic Dream"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const NGIGameRecord ngiGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const DebugChannelInfo ngiDebugChannels[] = {
	{1, "path", "Pathfinding"},
	{2, "drawing", "Drawing"},
	{4, "loading", "Scene loading"},
	{8, "animation", "Animation"},
	{64, "behavior", "Behavior"},
	{16, "memory", "Memory management"},
	{32, "events", "Event handling"},
	{128, "inventory", "Inventory"},
	{256, "scenelogic", "Scene Logic"},
	{512, "interactions", "Interactions"},
	{1024, "xml", "XML"},
	{0, nullptr, nullptr}
};

#endif
