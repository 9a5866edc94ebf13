#ifndef ENGINES_ADVANCEDDETECTOR_H
#define ENGINES_ADVANCEDDETECTOR_H

// The table matcher: detection of game copies from constant tables of
// known files (name, leading-bytes digest, size), with hooks for engines
// that recognise further copies themselves.

#include "common/hashmap.h"
#include "common/language.h"
#include "common/platform.h"
#include "engines/engine-fields.h"
#include "engines/file-map-cache.h"
#include "engines/metaengine.h"

#include <vector>

// One identifying file of a copy. A null md5 or a size of -1 accepts any content.
struct TARVEX_API ADFileEntry {
	const char *fileName;
	uint16_t fileType;
	const char *md5;
	int64_t fileSize;
};

enum : int { kADMaxFiles = 14 };
// The most files a row names: the slot after them holds the end marker.
inline constexpr int kADMaxRowFiles = kADMaxFiles - 1;

// Flag bits 16 to 31 of a row are common to all engines; 0 to 15 belong to each engine.
enum ADGameFlags : uint32_t {
	kGameFlagNone = 0,
	kGameFlagBit17 = 1u << 17,
	kGameFlagTargetFromExtra = 1u << 18,
	kGameFlagBit19 = 1u << 19,
	kGameFlagUnsupported = 1u << 22,
	kGameFlagWarning = 1u << 23,
	kGameFlagMatchesEnglish = 1u << 24,
	kGameFlagMacFiles = 1u << 25,
	kGameFlagExtraIsTitle = 1u << 26,
	kGameFlagBit27 = 1u << 27,
	kGameFlagBit28 = 1u << 28,
	kGameFlagCd = 1u << 29,
	kGameFlagDemo = 1u << 30
};

// One known copy of a game: a table row. Engines may append fields of their
// own; tables are then walked by the engine's row size. A table ends with a
// row whose gameId is null.
struct TARVEX_API ADGameDescription {
	const char *gameId;
	const char *extra;
	ADFileEntry files[kADMaxFiles];
	int32_t language;
	int32_t platform;
	uint32_t flags;
	const char *guiOptions;
};

// How many files a row names: those before the first null name.
TARVEX_API int rowFileCount(const ADGameDescription &row);

// An end row, for table initialisers.
#define AD_TABLE_END_MARKER \
	{ nullptr, nullptr, {{nullptr, 0, nullptr, 0}}, Common::UNK_LANG, Common::kPlatformUnknown, 0, nullptr }
#define AD_LISTEND {nullptr, 0, nullptr, 0}

// The mapped node of a file name, or null. The map keys names with
// characters outside ASCII in their "xn--" form, as tables write them; a
// name is found in that form and in its on-disk (UTF-8) form alike.
TARVEX_API const Common::FSNode *findMappedFile(const FileNodeMap &allFiles, const Common::String &name);
// The same for a name from a table; no String is made unless the name
// holds characters outside ASCII. A null name is the empty one.
TARVEX_API const Common::FSNode *findMappedFile(const FileNodeMap &allFiles, const char *name);

// One match: the row (null for none) with the properties of its files.
struct TARVEX_API ADDetectedGame {
	bool hasMismatchedFiles = false;
	FilePropertiesMap foundFileProps;
	const ADGameDescription *matchedRow = nullptr;
	// Which rule found the copy; a fallback's answer is its engine's own
	// detection unless it says otherwise (a file-name fallback does).
	MatchKind kind = MatchKind::kOwn;
	// The rows file of the matched row, when it came from one (owned by the
	// row source, valid as long as the row).
	const char *rowsFile = nullptr;
	// Set on the answer of AdvancedMetaEngine's default fallbackDetectExtern
	// alone: the engine offers no fallback of its own.
	bool fromDefaultFallback = false;

	// Provided, not defaulted: `ADDetectedGame()` then does not zero the
	// whole record (its map's inline pool included) before constructing it.
	ADDetectedGame() {}
	explicit ADDetectedGame(const ADGameDescription *row) : matchedRow(row) {}
};

typedef Common::Array<ADDetectedGame> ADDetectedGames;

// Naming that a fallback may return with its match.
struct TARVEX_API ADDetectedGameExtraInfo {
	Common::String displayName;
	Common::String targetId;
};

// An extra game option switched on by the one-character game-option code
// `guiOption`; maps end with a null guiOption.
struct TARVEX_API ADExtraGuiOptionsMap {
	const char *guiOption;
	ExtraOptionInfo option;
};

#define AD_EXTRA_GUI_OPTIONS_TERMINATOR { nullptr, { nullptr, nullptr, nullptr, false } }

// A file-name fallback entry: report `reportedRow` when all names are present.
struct TARVEX_API ADFileBasedFallback {
	const ADGameDescription *reportedRow;
	const char *fileNames[10];
};

class TARVEX_API AdvancedMetaEngineDetection : public MetaEngineDetection {
protected:
	// Configuration: set by the module's constructor, never changed afterwards.
	const void *descriptorTable;
	uint32_t descriptorSize;
	const PlainGameDescriptor *gameIdList;
	const ADExtraGuiOptionsMap *extraOptionsMap;
	// Leading bytes covered by a row's digest; 0 is the whole file.
	uint32_t md5ByteLimit = 5000;
	// Bit 0: a requested extra text excludes rows with another one.
	uint32_t matcherFlags = 0;
	Common::String defaultGuiOptions;
	int scanDepth = 1;
	const char *const *directoryGlobList = nullptr;
	bool matchRelativePaths = false;
	// The numbers the engine appends to every row (engines/engine-fields.h);
	// null for a row type that is the plain record.
	const ADEngineField *engineFields = nullptr;

public:
	AdvancedMetaEngineDetection(const void *descs, uint32_t descItemSize, const PlainGameDescriptor *gameIds,
	                            const ADExtraGuiOptionsMap *extraGuiOptions = nullptr);
	~AdvancedMetaEngineDetection() override;

	PlainGameList getSupportedGames() const override;
	PlainGameDescriptor findGame(const char *gameId) const override;
	// Full matches naming the most files; else the fallback's answer; else
	// the partial matches, as unknown variants. When a game target is
	// active, its "language", "platform" and "extra" settings narrow the rows.
	DetectedGames detectGames(const Common::FSList &fslist) const override;
	const ExtraOptionList getExtraGuiOptions(const Common::String &target) const override;
	void registerDefaultSettings(const Common::String &target) const override;

	// Read access to the configuration, for the host and its tests.
	const void *getDescriptorTable() const { return descriptorTable; }
	uint32_t getDescriptorSize() const { return descriptorSize; }
	const PlainGameDescriptor *getGameIdList() const { return gameIdList; }
	const ADExtraGuiOptionsMap *getExtraOptionsMap() const { return extraOptionsMap; }
	uint32_t getMD5ByteLimit() const { return md5ByteLimit; }
	uint32_t getMatcherFlags() const { return matcherFlags; }
	const Common::String &getDefaultGuiOptions() const { return defaultGuiOptions; }
	int getScanDepth() const { return scanDepth; }
	const char *const *getDirectoryGlobList() const { return directoryGlobList; }
	bool getMatchRelativePaths() const { return matchRelativePaths; }
	const ADEngineField *getEngineFields() const { return engineFields; }

	// The first row, and the row after one, stepping the row size; null at
	// the end row. A walk over the table this way takes one step per row.
	const ADGameDescription *firstRow() const;
	const ADGameDescription *nextRow(const ADGameDescription *row) const;

	// Every match of the table in the file map, in table order, then of the
	// extra rows for this engine (engines/row-source.h): full matches
	// and rows whose files are all present by name but differ in digest or
	// size. Each file is hashed once per call. Rows naming no file never match.
	virtual ADDetectedGames detectGame(const Common::FSNode &parent, const FileNodeMap &allFiles,
	                                   Common::Language language, Common::Platform platform,
	                                   const Common::String &extra) const;

	// Copies no row names; the default finds nothing. Naming handed back in
	// `extraInfo` becomes the caller's, who deletes it.
	virtual ADDetectedGame fallbackDetect(const FileNodeMap &allFiles, const Common::FSList &fslist,
	                                      ADDetectedGameExtraInfo **extraInfo = nullptr) const;

	// Whether a copy that matched by name only may still be added.
	virtual bool canPlayUnknownVariants() const { return false; }

	// The host record of a match: the row's GUI options, then the module's
	// defaults, then the language; the suggested target (see the rule in
	// the source); the fallback's naming when given.
	virtual DetectedGame toDetectedGame(const ADDetectedGame &adGame, ADDetectedGameExtraInfo *extraInfo = nullptr) const;

	// Adds the listed files, and those of subdirectories matching
	// directoryGlobList down to `depth` levels, to the map.
	void composeFileHashMap(FileNodeMap &allFiles, const Common::FSList &fslist, int depth,
	                        const Common::String &parentName = Common::String()) const;

	// The file map of a listing for this module's scanDepth,
	// directoryGlobList and matchRelativePaths, as composeFileHashMap builds
	// it. Inside a detection scope one map per listing and per settings is
	// built and shared by every module with those settings (valid until the
	// scope ends); settings whose patterns pick no subdirectory of the
	// listing share the map of its own files. Outside a scope the map is
	// built into `own`.
	const FileNodeMap &fileMapOf(const Common::FSList &fslist, FileNodeMap &own) const;

	// Size and digest (of md5ByteLimit leading bytes) of a mapped file, named
	// in either form findMappedFile takes; false when it is not in the map or
	// cannot be read (which is warned of, see Common::computeFileDigest).
	// Inside a detection scope both come from the scope's cache of file
	// properties.
	bool getFileProperties(const FileNodeMap &allFiles, const ADGameDescription &game,
	                       const Common::String &fileName, FileProperties &fileProps) const;

	// The entry naming the most files among those whose files are all
	// present (the first on a tie); entries naming no file never match.
	ADDetectedGame detectGameFilebased(const FileNodeMap &allFiles, const ADFileBasedFallback *fileBasedFallback) const;

	// The suggested target of a row: see the rule in the source.
	static Common::String generatePreferredTarget(const ADGameDescription &row);

	// This module's table in the name index (engines/name-index.h), entered
	// on the first call; the module leaves it when it goes.
	uint32_t indexedTable() const;

private:
	// A module's entry in the name index; a copy of a module enters afresh.
	struct IndexEntry {
		uint32_t table;
		IndexEntry();
		IndexEntry(const IndexEntry &);
		IndexEntry &operator=(const IndexEntry &);
		~IndexEntry();
	};
	// The extra rows' table in the name index, as of a generation of the extra rows.
	struct ExtraEntry {
		uint64_t generation = UINT64_MAX;
		uint32_t table = UINT32_MAX;
	};

	const FileMapKey &fileMapKey() const;
	uint32_t extraIndexedTable() const;

	mutable IndexEntry _indexEntry;
	mutable ExtraEntry _extraEntry;
	mutable const FileMapKey *_fileMapKey = nullptr;
};

// The digest lengths that the table matchers among `modules` use, for a
// detection scope to watch (Common::FileDigestCache::watchLengths), so that
// one pass over a file serves every module that hashes it.
TARVEX_API std::vector<uint32_t> matcherDigestLengths(const std::vector<const MetaEngineDetection *> &modules);

// A run-time engine, as the engine plugins of a full host provide it. This
// host has none of its own, but modules may hand fallbacks to one registered
// with the plugin manager (see engines/runtime-fallback.h).
class TARVEX_API AdvancedMetaEngine : public PluginObject {
public:
	// Copies the engine recognises although no table row names them. The
	// default finds nothing and marks its answer fromDefaultFallback, which
	// is how askFallbackDetectExtern tells an engine that offers no fallback
	// of its own from one that looked and found nothing.
	virtual ADDetectedGame fallbackDetectExtern(uint32_t md5Bytes, const FileNodeMap &allFiles, const Common::FSList &fslist,
	                                            ADDetectedGameExtraInfo **extraInfo = nullptr) const;

	// Asks fallbackDetectExtern (without extra information). `keptDefault`
	// becomes true when the answer came from the default, i.e. the engine
	// does not override it or hands back the default's answer; the match is
	// then empty.
	ADDetectedGame askFallbackDetectExtern(uint32_t md5Bytes, const FileNodeMap &allFiles, const Common::FSList &fslist,
	                                       bool &keptDefault) const;
};

#endif
