#ifndef ENGINES_LILLIPUT_DETECTION_TABLES_H
#define ENGINES_LILLIPUT_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

namespace Lilliput {

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct LilliputGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField lilliputEngineFields[] = {
	AD_ENGINE_FIELD(LilliputGameRecord, gameType),
	AD_ENGINE_FIELD(LilliputGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor lilliputGames[] = {
	{"robin", "Adventures of Robin Hood"},
	{"rome", "Rome: Pathway to Power"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const LilliputGameRecord lilliputGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const DebugChannelInfo lilliputDebugChannels[] = {
	{1, "Engine", "Engine debug level"},
	{2, "Script", "Script debug level"},
	{4, "Sound", "Sound debug level"},
	{8, "EngineTBC", "Engine debug level"},
	{16, "ScriptTBC", "Script debug level"},
	{0, nullptr, nullptr}
};

} // namespace Lilliput

#endif
