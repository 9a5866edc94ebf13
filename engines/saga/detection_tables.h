#ifndef ENGINES_SAGA_DETECTION_TABLES_H
#define ENGINES_SAGA_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct SagaGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
	uint32_t engineData[6];
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField sagaEngineFields[] = {
	AD_ENGINE_FIELD(SagaGameRecord, gameType),
	AD_ENGINE_FIELD(SagaGameRecord, features),
	AD_ENGINE_FIELD_AT(SagaGameRecord, engineData, 0),
	AD_ENGINE_FIELD_AT(SagaGameRecord, engineData, 1),
	AD_ENGINE_FIELD_AT(SagaGameRecord, engineData, 2),
	AD_ENGINE_FIELD_AT(SagaGameRecord, engineData, 3),
	AD_ENGINE_FIELD_AT(SagaGameRecord, engineData, 4),
	AD_ENGINE_FIELD_AT(SagaGameRecord, engineData, 5),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor sagaGames[] = {
	{"ite", "Inherit the Earth: Quest for the Orb"},
	{"ihnm", "I Have No Mouth and I Must Scream"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const SagaGameRecord sagaGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, {}}
};

static const char *const sagaDirectoryGlobs[] = {
	"music",
	nullptr
};

#endif
