#ifndef ENGINES_GLK_ADRIFT_DETECTION_H
#define ENGINES_GLK_ADRIFT_DETECTION_H

// Adrift story files (".taf", or a Blorb holding an ADRI executable).

#include "engines/glk/detection.h"

namespace Glk {
namespace Adrift {

class AdriftMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
	// The filter, table and rules detectGames applies.
	static const DigestSystem &detectionRules();
	// The file format version from the first 14 bytes of a story file; 0 when they are no Adrift header.
	static int detectGameVersion(const uint8_t *header);
};

} // namespace Adrift
} // namespace Glk

#endif
