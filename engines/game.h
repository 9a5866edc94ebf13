#ifndef ENGINES_GAME_H
#define ENGINES_GAME_H

// Game records the host exchanges with detection modules.

#include "common/array.h"
#include "common/hashmap.h"
#include "common/language.h"
#include "common/platform.h"
#include "common/str.h"

// One game identifier and its title. Lists end with an entry of two nulls.
struct TARVEX_API PlainGameDescriptor {
	const char *gameId;
	const char *description;

	static PlainGameDescriptor empty() { return PlainGameDescriptor{nullptr, nullptr}; }
	static PlainGameDescriptor of(const char *gameId, const char *description) { return PlainGameDescriptor{gameId, description}; }
};

typedef Common::Array<PlainGameDescriptor> PlainGameList;

// The entry of `list` with this identifier, compared ignoring ASCII case
// (a user or an old settings file may spell it otherwise), or null.
TARVEX_API const PlainGameDescriptor *findPlainGameDescriptor(const char *gameId, const PlainGameDescriptor *list);

// An identifier that older versions stored, and the one that replaced it.
struct TARVEX_API ObsoleteGameId {
	const char *from;
	const char *to;
	int32_t platform;
};

namespace Engines {
// The entry for a current identifier (compared ignoring ASCII case), or for
// an obsolete one (compared exactly) through its replacement; an empty
// descriptor when neither is listed.
TARVEX_API PlainGameDescriptor findGameID(const char *gameId, const PlainGameDescriptor *gameIds, const ObsoleteGameId *obsoleteList = nullptr);
}

// One extra game option as the options dialog shows it.
struct TARVEX_API ExtraOptionInfo {
	const char *label;
	const char *tooltip;
	const char *configKey;
	bool defaultValue;
};

typedef Common::Array<ExtraOptionInfo> ExtraOptionList;

// A list of the options of a constant array that ends with a null configKey.
TARVEX_API ExtraOptionList makeExtraOptionList(const ExtraOptionInfo *options);

// One debug channel of an engine; lists end with a null name.
struct TARVEX_API DebugChannelInfo {
	uint32_t channel;
	const char *name;
	const char *description;
};

// Size and leading-bytes digest of one file.
struct TARVEX_API FileProperties {
	int64_t size = -1;
	Common::String md5;
	// How many leading bytes the digest covers: the module's length, or the
	// size when the file is shorter or wholly digested; -1 when the module
	// does not say.
	int64_t md5Bytes = -1;

	// Neither size nor digest: the file is there by name but could not be read.
	bool unread() const { return size < 0 && md5.empty(); }
};

typedef Common::HashMap<Common::String, FileProperties, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> FilePropertiesMap;

// How a record was found. Records that a module builds itself are its own
// detection's; the table matcher says which of its rules found the copy.
enum class MatchKind : uint8_t {
	kOwn = 0,            // the engine's own detection: headers, signatures, its own tables
	kExact = 1,          // a compiled row whose files are all there with its digests and sizes
	kUnknownVariant = 2, // a row's files are all there by name, but a digest or size differs
	kFileNames = 3,      // a fallback that went by file names only; no digest was checked
	kRowsFile = 4        // a row of a rows file, all its files there with its digests and sizes
};

// "own", "exact", "unknown-variant", "file-names", "rows-file".
TARVEX_API const char *matchKindName(MatchKind kind);
// The kind a name stands for; false for a name matchKindName never gives.
TARVEX_API bool parseMatchKind(const char *name, MatchKind &kind);

enum GameSupportLevel {
	kStableGame = 0,
	kTestingGame = 1,
	kUnstableGame = 2,
	kWarningGame = 3,
	kUnsupportedGame = 4
};

// A game found in a directory, ready for the host to show and add.
class TARVEX_API DetectedGame {
public:
	// Provided, not defaulted, so that `DetectedGame()` does not zero the
	// record's inline map storage before constructing it.
	DetectedGame() {}
	DetectedGame(const Common::String &engineId, const PlainGameDescriptor &pgd);
	// An unsupported game gets kUnsupportedGame and cannot be added.
	DetectedGame(const Common::String &engineId, const Common::String &gameId, const Common::String &description,
	             int32_t language = Common::UNK_LANG, int32_t platform = Common::kPlatformUnknown,
	             const Common::String &extra = Common::String(), bool unsupported = false);

	void setGUIOptions(const Common::String &options) { guiOptions = options; }
	// Adds the codes of `options` not yet present, in order.
	void appendGUIOptions(const Common::String &options);
	const Common::String &getGUIOptions() const { return guiOptions; }
	void addExtraEntry(const Common::String &key, const Common::String &value);

	Common::String engineId;
	Common::String gameId;
	Common::String description;
	Common::String extra;
	int32_t language = Common::UNK_LANG;
	int32_t platform = Common::kPlatformUnknown;
	Common::String guiOptions;
	Common::String preferredTarget;
	GameSupportLevel gameSupportLevel = kStableGame;
	bool unsupported = false;
	// The copy matched a known one by name but not by content; matchedFiles
	// then lists every file's size and digest so a user can report it.
	bool hasUnknownFiles = false;
	FilePropertiesMap matchedFiles;
	bool canBeAdded = true;
	MatchKind matchKind = MatchKind::kOwn;
	// The rows file the matched row came from (kRowsFile, or an unknown
	// variant of such a row); empty otherwise.
	Common::String rowsFile;
	// Extra settings the host stores with the target, such as "filename",
	// kept in the order they were added.
	Common::Array<Common::String> extraEntryKeys;
	Common::HashMap<Common::String, Common::String, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> extraEntries;

	const Common::String &suggestedTarget() const { return preferredTarget; }
};

typedef Common::Array<DetectedGame> DetectedGames;

#endif
