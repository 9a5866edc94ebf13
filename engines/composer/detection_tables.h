#ifndef ENGINES_COMPOSER_DETECTION_TABLES_H
#define ENGINES_COMPOSER_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct ComposerGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField composerEngineFields[] = {
	AD_ENGINE_FIELD(ComposerGameRecord, gameType),
	AD_ENGINE_FIELD(ComposerGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor composerGames[] = {
	{"babayaga", "Magic Tales: Baba Yaga and the Magic Geese"},
	{"darby", "Darby the Dragon"},
	{"gregory", "Gregory and the Hot Air Balloon"},
	{"imoking", "Magic Tales: Imo and the King"},
	{"liam", "Magic Tales: Liam Finds a Story"},
	{"littlesamurai", "Magic Tales: The Little Samurai"},
	{"magictales", "Magic Tales"},
	{"princess", "Magic Tales: The Princess and the Crab"},
	{"sleepingcub", "Magic Tales: Sleeping Cub's Test of Courage"},
	{nullptr, nullptr}
};

static const char *const composerDirectoryGlobs[] = {
	"data",
	"liam",
	"programs",
	"princess",
	"sleepcub",
	nullptr
};

// Known releases; none is listed yet, so the module detects nothing.
static const ComposerGameRecord composerGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

#endif
