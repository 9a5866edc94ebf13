#ifndef ENGINES_GLK_JACL_DETECTION_H
#define ENGINES_GLK_JACL_DETECTION_H

// JACL games (".j2", ".jac"). The first listed game doubles as the name of unlisted files.

#include "engines/glk/detection.h"

namespace Glk {
namespace JACL {

class JACLMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
};

} // namespace JACL
} // namespace Glk

#endif
