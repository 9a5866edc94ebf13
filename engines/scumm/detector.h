#ifndef ENGINES_SCUMM_DETECTOR_H
#define ENGINES_SCUMM_DETECTOR_H

// The SCUMM detection module.
//
// It does not use the host's table matcher. For one directory it maps the
// files (three levels deep, descending only into the directories of
// scummDirectoryGlobs), walks the file-name patterns, and for every file a
// pattern names hashes its first 1 MiB (for a cartridge or disk image: the
// index file generated from it). A known digest names the game and variant;
// an unknown one goes to heuristics over the file's first bytes and its
// neighbours. Every accepted candidate is reported; nothing is ranked.
//
// The module reads the tables it is given, so tests can hand in small
// synthetic ones; the plugin's module uses the built-in tables.

#include "common/fs.h"
#include "common/hashmap.h"
#include "common/list.h"
#include "engines/metaengine.h"
#include "engines/scumm/detection.h"

#include <memory>
#include <vector>

namespace Common {
class SeekableReadStream;
}

namespace Scumm {

// The tables one detector works from.
struct DetectionTables {
	const GameSettings *settings;
	const KnownFileDigest *digests;
	int digestCount;
	const DetectionFilePattern *patterns;
	const SteamIndexEntry *steamEntries;
	const PlainGameDescriptor *games;
	const ObsoleteGameId *obsoleteIds;
};

extern const DetectionTables builtInDetectionTables;

// One file of the game directory. md5 stays empty until a digest has been
// computed; digestEntry is the known-digest row found for it, if any.
// The file's first bytes are read once, when first hashed or tested, and
// serve every settings row tested against the file.
struct DetectorDesc {
	Common::FSNode node;
	Common::String md5;
	const KnownFileDigest *digestEntry = nullptr;

	static constexpr uint32_t kHeadBytes = 6;
	bool headRead = false;
	bool opened = false; // whether the file could be opened when its head was read
	uint8_t head[kHeadBytes] = {};
	uint32_t headLength = 0;
};

typedef Common::HashMap<Common::String, DetectorDesc, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> DescMap;

// One accepted match: a settings row the detector may adjust, with the
// language and the variant text to report.
struct DetectionCandidate {
	GameSettings settingsCopy = {};
	int32_t language = Common::UNK_LANG;
	const char *extra = nullptr;
};

typedef Common::List<DetectionCandidate> DetectionCandidates;

} // namespace Scumm

class ScummMetaEngineDetection : public MetaEngineDetection {
public:
	explicit ScummMetaEngineDetection(const Scumm::DetectionTables &tables = Scumm::builtInDetectionTables) : _tables(tables) {}

	const char *getName() const override { return "SCUMM [all games]"; }
	const char *getEngineId() const override { return "scumm"; }
	const char *getOriginalCopyright() const override;

	PlainGameList getSupportedGames() const override;
	PlainGameDescriptor findGame(const char *gameId) const override;
	DetectedGames detectGames(const Common::FSList &fslist) const override;
	const ExtraOptionList getExtraGuiOptions(const Common::String &target) const override;
	const DebugChannelInfo *getDebugChannels() const override { return Scumm::scummDebugChannels; }

	// The steps of detectGames, open to tests.

	// Adds the listed files, and those of matching subdirectories down to
	// `depth` levels, to the map; a later file of the same name wins.
	static void composeFileMap(Scumm::DescMap &fileMap, const Common::FSList &fslist, int depth);
	// The file name a pattern stands for. A Steam pattern the table does not
	// serve and an unknown method are broken tables: both end in `error`.
	Common::String generateFilenameForDetection(const char *pattern, int32_t genMethod, int32_t platform) const;
	// The known-digest row of a digest, by bisection; null when unknown.
	const Scumm::KnownFileDigest *findKnownDigest(const Common::String &md5) const;
	// Whether the file (found under `file`, opened as `stream`) fits the
	// settings row, judged by its first bytes and its neighbours in the map.
	static bool testGame(const Scumm::GameSettings &game, const Scumm::DescMap &fileMap,
	                     const Common::String &file, Common::SeekableReadStream &stream);
	// The language the directory's files imply for a game, or the default.
	static int32_t detectGameLanguage(const Common::FSList &fslist, uint8_t gameNumber, int32_t defaultLanguage);
	// The candidates of one directory, in the order they were accepted.
	void detectCandidates(const Common::FSList &fslist, Scumm::DetectionCandidates &results) const;
	DetectedGame toDetectedGame(const Scumm::DetectionCandidate &candidate) const;

private:
	void digestFile(Scumm::DetectorDesc &desc, const Common::String &file, const Scumm::DetectionFilePattern &pattern,
	                const Common::FSList &fslist, Scumm::DetectionCandidate &candidate,
	                Scumm::DetectionCandidates &results) const;
	void matchByPattern(Scumm::DetectorDesc &desc, const Common::String &file,
	                    const Scumm::DetectionFilePattern &pattern, const Common::FSList &fslist,
	                    const Scumm::DescMap &fileMap, Scumm::DetectionCandidate &candidate,
	                    Scumm::DetectionCandidates &results) const;
	const Scumm::GameSettings *findSettingsForDigest(const Scumm::KnownFileDigest &digest) const;
	// The names the patterns stand for, and the patterns standing for each
	// name in table order; made on the first detection.
	struct PatternNames {
		std::vector<Common::String> names;
		Common::HashMap<Common::String, std::vector<uint32_t>, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> byName;
	};
	const PatternNames &patternNames() const;

	const Scumm::DetectionTables &_tables;
	mutable std::unique_ptr<PatternNames> _patternNames;
};

#endif
