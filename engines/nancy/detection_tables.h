#ifndef ENGINES_NANCY_DETECTION_TABLES_H
#define ENGINES_NANCY_DETECTION_TABLES_H

#include "engines/advancedDetector.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct NancyGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField nancyEngineFields[] = {
	AD_ENGINE_FIELD(NancyGameRecord, gameType),
	AD_ENGINE_FIELD(NancyGameRecord, features),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor nancyGames[] = {
	{"vampirediaries", "The Vampire Diaries"},
	{"nancy1", "Nancy Drew: Secrets Can Kill"},
	{"nancy2", "Nancy Drew: Stay Tuned for Danger"},
	{"nancy3", "Nancy Drew: Message in a Haunted Mansion"},
	{"nancy4", "Nancy Drew: Treasure in the Royal Tower"},
	{"nancy5", "Nancy Drew: The Final Scene"},
	{"nancy6", "Nancy Drew: Secret of the Scarlet Hand"},
	{nullptr, nullptr}
};

// Known copies are listed here by their files and digests; none is listed yet.
static const NancyGameRecord nancyGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0}
};

static const char *const nancyDirectoryGlobs[] = {
	"game",
	"iff",
	"cifTree",
	nullptr
};

static const DebugChannelInfo nancyDebugChannels[] = {
	{1, "Engine", "Engine debug level"},
	{2, "ActionRecord", "Action Record debug level"},
	{4, "Scene", "Scene debug level"},
	{0, nullptr, nullptr}
};

// The sound and subtitle settings every game of the engine starts from.
static const int kNancyMusicVolume = 137;
static const int kNancySpeechVolume = 137;
static const int kNancySfxVolume = 130;

#endif
