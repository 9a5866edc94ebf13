#ifndef ENGINES_GLK_HUGO_DETECTION_H
#define ENGINES_GLK_HUGO_DETECTION_H

// Hugo games (".hex").

#include "engines/glk/detection.h"

namespace Glk {
namespace Hugo {

class HugoMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
};

} // namespace Hugo
} // namespace Glk

#endif
