#ifndef ENGINES_GLK_GLULX_DETECTION_H
#define ENGINES_GLK_GLULX_DETECTION_H

// Glulx games (".ulx", or a Blorb holding a GLUL executable).

#include "engines/glk/detection.h"

namespace Glk {
namespace Glulx {

class GlulxMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
};

} // namespace Glulx
} // namespace Glk

#endif
