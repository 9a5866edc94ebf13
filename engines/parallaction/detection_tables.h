#ifndef ENGINES_PARALLACTION_DETECTION_TABLES_H
#define ENGINES_PARALLACTION_DETECTION_TABLES_H

#include "common/gui-options.h"
#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct ParallactionGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField parallactionEngineFields[] = {
	AD_ENGINE_FIELD(ParallactionGameRecord, gameType),
	AD_ENGINE_FIELD(ParallactionGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor parallactionGames[] = {
	{"nippon", "Nippon Safes Inc."},
	{"bra", "The Big Red Adventure"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const ParallactionGameRecord parallactionGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const char parallactionDefaultGuiOptions[] = {Common::kGuiCode06, '\0'};

static const DebugChannelInfo parallactionDebugChannels[] = {
	{8, "dialogue", "Dialogues debug level"},
	{4, "parser", "Parser debug level"},
	{1, "disk", "Disk debug level"},
	{2, "walk", "Walk debug level"},
	{16, "gfx", "Gfx debug level"},
	{32, "exec", "Execution debug level"},
	{64, "input", "Input debug level"},
	{128, "audio", "Audio debug level"},
	{256, "menu", "Menu debug level"},
	{512, "inventory", "Inventory debug level"},
	{0, nullptr, nullptr}
};

#endif
