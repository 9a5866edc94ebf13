#ifndef ENGINES_GLK_ALAN3_DETECTION_H
#define ENGINES_GLK_ALAN3_DETECTION_H

// Alan 3 games: ".a3c" files (the name compared with case) beginning "ALAN".

#include "engines/glk/detection.h"

namespace Glk {
namespace Alan3 {

class Alan3MetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
};

} // namespace Alan3
} // namespace Glk

#endif
