#ifndef ENGINES_ADVANCEDDETECTOR_H
#define ENGINES_ADVANCEDDETECTOR_H

// The table matcher: detection of game copies from constant tables of
// known files (name, leading-bytes digest, size), with hooks for engines
// that recognise further copies themselves.

#include "common/hashmap.h"
#include "common/language.h"
#include "common/platform.h"
#include "engines/metaengine.h"

// One identifying file of a copy. A null md5 or a size of -1 accepts any content.
struct TARVEX_API ADFileEntry {
	const char *fileName;
	uint16_t fileType;
	const char *md5;
	int64_t fileSize;
};

enum : int { kADMaxFiles = 14 };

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

// An end row, for table initialisers.
#define AD_TABLE_END_MARKER \
	{ nullptr, nullptr, {{nullptr, 0, nullptr, 0}}, Common::UNK_LANG, Common::kPlatformUnknown, 0, nullptr }
#define AD_LISTEND {nullptr, 0, nullptr, 0}

typedef Common::HashMap<Common::String, Common::FSNode, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> FileNodeMap;

// One match: the row (null for none) with the properties of its files.
struct TARVEX_API ADDetectedGame {
	bool hasMismatchedFiles = false;
	FilePropertiesMap foundFileProps;
	const ADGameDescription *matchedRow = nullptr;

	ADDetectedGame() = default;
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

public:
	AdvancedMetaEngineDetection(const void *descs, uint32_t descItemSize, const PlainGameDescriptor *gameIds,
	                            const ADExtraGuiOptionsMap *extraGuiOptions = nullptr);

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

	// The row at an index of the table, or null past its end row.
	const ADGameDescription *rowAt(uint32_t index) const;

	// Every match of the table in the file map, in table order: full matches
	// and rows whose files are all present by name but differ in digest or
	// size. Each file is hashed once per call. Rows naming no file never match.
	virtual ADDetectedGames detectGame(const Common::FSNode &parent, const FileNodeMap &allFiles,
	                                   Common::Language language, Common::Platform platform,
	                                   const Common::String &extra) const;

	// Copies no row names; the default finds nothing.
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

	// Size and digest (of md5ByteLimit leading bytes) of a mapped file;
	// false when it is not in the map or cannot be read.
	bool getFileProperties(const FileNodeMap &allFiles, const ADGameDescription &game,
	                       const Common::String &fileName, FileProperties &fileProps) const;

	// The entry naming the most files among those whose files are all
	// present (the first on a tie); entries naming no file never match.
	ADDetectedGame detectGameFilebased(const FileNodeMap &allFiles, const ADFileBasedFallback *fileBasedFallback) const;

	// The suggested target of a row: see the rule in the source.
	static Common::String generatePreferredTarget(const ADGameDescription &row);
};

// A run-time engine, as the engine plugins of a full host provide it. This
// host has none of its own, but modules may hand fallbacks to one registered
// with the plugin manager.
class TARVEX_API AdvancedMetaEngine : public PluginObject {
public:
	// Whether this engine keeps the default fallbackDetectExtern, which
	// finds nothing, so that callers need not ask it. Where the compiler
	// cannot tell, the answer is false and the engine is simply asked.
	bool keepsDefaultFallbackDetectExtern() const;

	// The default finds nothing, so callers may call it unconditionally.
	virtual ADDetectedGame fallbackDetectExtern(uint32_t md5Bytes, const FileNodeMap &allFiles, const Common::FSList &fslist,
	                                            ADDetectedGameExtraInfo **extraInfo = nullptr) const;
};

#endif
