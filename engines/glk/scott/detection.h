#ifndef ENGINES_GLK_SCOTT_DETECTION_H
#define ENGINES_GLK_SCOTT_DETECTION_H

// Scott Adams format games (".saga", ".dat", or a Blorb holding a SAAI executable).

#include "engines/glk/detection.h"

namespace Glk {
namespace Scott {

class ScottMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
};

} // namespace Scott
} // namespace Glk

#endif
