#ifndef ENGINES_GLK_ADVSYS_DETECTION_H
#define ENGINES_GLK_ADVSYS_DETECTION_H

// AdvSys games: ".dat" files with the AdvSys header.

#include "engines/glk/detection.h"

namespace Glk {
namespace AdvSys {

class AdvSysMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
};

} // namespace AdvSys
} // namespace Glk

#endif
