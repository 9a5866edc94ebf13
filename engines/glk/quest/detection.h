#ifndef ENGINES_GLK_QUEST_DETECTION_H
#define ENGINES_GLK_QUEST_DETECTION_H

// Quest games (".cas", ".asl").

#include "engines/glk/detection.h"

namespace Glk {
namespace Quest {

class QuestMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
};

} // namespace Quest
} // namespace Glk

#endif
