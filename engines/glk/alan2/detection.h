#ifndef ENGINES_GLK_ALAN2_DETECTION_H
#define ENGINES_GLK_ALAN2_DETECTION_H

// Alan 2 games: ".acd" files (the name compared with case) beginning 02 08 00 00.

#include "engines/glk/detection.h"

namespace Glk {
namespace Alan2 {

class Alan2MetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
};

} // namespace Alan2
} // namespace Glk

#endif
