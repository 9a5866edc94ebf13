#ifndef ENGINES_PRINCE_DETECTION_TABLES_H
#define ENGINES_PRINCE_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct PrinceGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField princeEngineFields[] = {
	AD_ENGINE_FIELD(PrinceGameRecord, gameType),
	AD_ENGINE_FIELD(PrinceGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor princeGames[] = {
	{"prince", "The Prince and the Coward"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const PrinceGameRecord princeGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const char *const princeDirectoryGlobs[] = {
	"all",
	nullptr
};

// The engine numbers its channels from 0, so the first has the value 0;
// the list still ends only at the entry without a name.
static const DebugChannelInfo princeDebugChannels[] = {
	{0, "script", "Prince Script debug channel"},
	{1, "engine", "Prince Engine debug channel"},
	{0, nullptr, nullptr}
};

#endif
