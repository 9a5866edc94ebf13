#ifndef ENGINES_DRAGONS_DETECTION_TABLES_H
#define ENGINES_DRAGONS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct DragonsGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField dragonsEngineFields[] = {
	AD_ENGINE_FIELD(DragonsGameRecord, gameType),
	AD_ENGINE_FIELD(DragonsGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor dragonsGames[] = {
	{"dragons", "Blazing Dragons"},
	{nullptr, nullptr}
};

// Releases are added here as their files and digests are recorded.
static const DragonsGameRecord dragonsGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const char *const dragonsDirectoryGlobs[] = {
	"resource",
	nullptr
};

#endif
