#ifndef ENGINES_GLK_ARCHETYPE_DETECTION_H
#define ENGINES_GLK_ARCHETYPE_DETECTION_H

// Archetype games (".acx").

#include "engines/glk/detection.h"

namespace Glk {
namespace Archetype {

class ArchetypeMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
};

} // namespace Archetype
} // namespace Glk

#endif
