#ifndef ENGINES_AGOS_DETECTION_TABLES_H
#define ENGINES_AGOS_DETECTION_TABLES_H

#include "engines/advancedDetector.h"
#include "engines/game.h"

// A row of this engine's table: the common record, then values the engine's
// run time reads and detection does not.
struct AgosGameRecord {
	ADGameDescription desc;
	uint32_t gameType;
	uint32_t features;
	uint32_t engineData[2];
};

// The numbers a row appends to the common record, in the row's order; a
// row made at run time gives one word for each.
static const ADEngineField agosEngineFields[] = {
	AD_ENGINE_FIELD(AgosGameRecord, gameType),
	AD_ENGINE_FIELD(AgosGameRecord, features),
	AD_ENGINE_FIELD_AT(AgosGameRecord, engineData, 0),
	AD_ENGINE_FIELD_AT(AgosGameRecord, engineData, 1),
	AD_ENGINE_FIELDS_END
};

static const PlainGameDescriptor agosGames[] = {
	{"pn", "Personal Nightmare"},
	{"elvira1", "Elvira - Mistress of the Dark"},
	{"elvira2", "Elvira II - The Jaws of Cerberus"},
	{"waxworks", "Waxworks"},
	{"simon1", "Simon the Sorcerer 1"},
	{"simon2", "Simon the Sorcerer 2"},
	{"feeble", "The Feeble Files"},
	{"dimp", "Demon in my Pocket"},
	{"jumble", "Jumble"},
	{"puzzle", "NoPatience"},
	{"swampy", "Swampy Adventures"},
	{nullptr, nullptr}
};

// Identifiers that older versions stored per edition; targets that still
// carry one find the game they now belong to.
static const ObsoleteGameId agosObsoleteGameIds[] = {
	{"simon1acorn", "simon1", Common::kPlatformAcorn},
	{"simon1amiga", "simon1", Common::kPlatformAmiga},
	{"simon1cd32", "simon1", Common::kPlatformAmiga},
	{"simon1demo", "simon1", Common::kPlatformDOS},
	{"simon1dos", "simon1", Common::kPlatformDOS},
	{"simon1talkie", "simon1", Common::kPlatformDOS},
	{"simon1win", "simon1", Common::kPlatformWindows},
	{"simon2dos", "simon2", Common::kPlatformDOS},
	{"simon2talkie", "simon2", Common::kPlatformDOS},
	{"simon2mac", "simon2", Common::kPlatformMacintosh},
	{"simon2win", "simon2", Common::kPlatformWindows},
	{nullptr, nullptr, Common::kPlatformUnknown}
};

static const char *const agosDirectoryGlobs[] = {
	"execute",
	nullptr
};

static const AgosGameRecord agosGameDescriptions[] = {
	{AD_TABLE_END_MARKER, 0, 0, {}}
};

#endif
