#ifndef ENGINES_GLK_MAGNETIC_DETECTION_H
#define ENGINES_GLK_MAGNETIC_DETECTION_H

// Magnetic Scrolls games: ".mag" and ".rsc" files beginning "MaSc".

#include "engines/glk/detection.h"

namespace Glk {
namespace Magnetic {

// A game release known by the undo values of its story file.
struct MagneticVersionEntry {
	uint32_t undoBytes;
	uint32_t undoAddress;
	const char *name;
};

extern const MagneticVersionEntry MAGNETIC_VERSIONS[];

// The first row of the table (ended by a null name) with both values equal, or null.
const MagneticVersionEntry *gms_gameid_lookup_game(uint32_t undoBytes, uint32_t undoAddress,
                                                   const MagneticVersionEntry *table = MAGNETIC_VERSIONS);

class MagneticMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
};

} // namespace Magnetic
} // namespace Glk

#endif
