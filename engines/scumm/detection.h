#ifndef ENGINES_SCUMM_DETECTION_H
#define ENGINES_SCUMM_DETECTION_H

// The record types of the SCUMM module's own tables, and the tables.
//
// The SCUMM module does not use the host's table matcher: its detector walks
// file-name patterns, hashes the index file each names and looks the digest
// up in knownFileDigests; the settings row of the game and variant then
// says everything else about the edition. Every table ends with a sentinel
// row. A null string and "" are different values: a generic gameId, an
// empty variant and empty GUI options are "", an absent value is null.

#include "common/language.h"
#include "common/platform.h"
#include "engines/game.h"

#include <cstdint>

namespace Scumm {

// Engine feature bits of GameSettings::features. The detector reads the
// first two and sets the third; the other bits of the tables pass through.
enum GameFeatures : uint32_t {
	FeatureDemo = 1u << 0,
	FeatureColour256 = 1u << 8,
	// The game's data lies inside one Macintosh container file.
	FeatureMacContainer = 1u << 16
};

// One edition of one game. A gameId of "" marks a generic row (per HE
// version defaults) that matches any identifier during digest lookup; a
// null variant matches any variant there.
struct GameSettings {
	const char *gameId;
	const char *variant;
	const char *targetTag;
	uint8_t gameNumber;
	uint8_t version;
	uint8_t heVersion;
	int32_t musicFlags;
	uint32_t features;
	int32_t platform;
	const char *guiOptions;
};

// One known index file: the digest of its first 1 MiB and the edition it
// belongs to. gameId may differ in letter case from the settings table.
struct KnownFileDigest {
	const char *md5;
	const char *gameId;
	const char *variant;
	const char *extra;
	int32_t fileSize;
	int32_t language;
	int32_t platform;
};

// How a pattern becomes the name of a file to look for.
enum NameGenMethod : int32_t {
	NameByDisk = 0,       // pattern formatted with disk 0
	NameByDiskSteam = 1,  // the Steam executable serving the pattern
	NameByRoom = 2,       // pattern formatted with room 0
	NameByRoomSteam = 3,  // as NameByDiskSteam
	NameHeMac = 4,        // "%s (0)"
	NameHeMacBare = 5,    // "%s 0"
	NameHePc = 6,         // "%s.he0"
	NameHePcAlt = 7,      // as NameHePc
	NameAsIs = 8          // the pattern itself
};

// One way to find a game's index file. With a variant, only the settings
// row of that variant is considered for the pattern.
struct DetectionFilePattern {
	const char *gameId;
	const char *pattern;
	int32_t genMethod;
	int32_t language;
	int32_t platform;
	const char *variant;
};

// Where the index file of a re-release lies inside its executable.
struct SteamIndexEntry {
	uint8_t gameNumber;
	int32_t platform;
	const char *pattern;
	const char *indexName;
	const char *exeName;
	int32_t start;
	int32_t length;
};

extern const GameSettings gameSettingsTable[];
// Sorted in ascending byte order of md5 for bisection over
// knownFileDigestCount rows; the sentinel row after them is never read.
extern const KnownFileDigest knownFileDigests[];
extern const int knownFileDigestCount;
extern const DetectionFilePattern detectionFilePatterns[];
// Searches stop at the first row whose length is 0.
extern const SteamIndexEntry steamIndexEntries[];
extern const PlainGameDescriptor scummGameList[];
extern const ObsoleteGameId obsoleteGameIds[];
// Subdirectory names the file search descends into (wildcards, ignoring case).
extern const char *const scummDirectoryGlobs[];
extern const char *const speechFileExtensions[];

// The six extra game options, in the order they are offered.
extern const ExtraOptionInfo showObjectLineOption;
extern const ExtraOptionInfo nesClassicPaletteOption;
extern const ExtraOptionInfo smoothScrollOption;
extern const ExtraOptionInfo trimFmTownsOption;
extern const ExtraOptionInfo macV3LowQualityMusicOption;
extern const ExtraOptionInfo macV3CorrectFontSpacingOption;

extern const DebugChannelInfo scummDebugChannels[];

} // namespace Scumm

#endif
