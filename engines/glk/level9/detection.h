#ifndef ENGINES_GLK_LEVEL9_DETECTION_H
#define ENGINES_GLK_LEVEL9_DETECTION_H

// Level 9 games (".l9", ".dat" of 1 to 65535 bytes). The files carry no
// signature: the scanner looks for game code, then the identification table
// names the game by length, checksum and CRC of its data. As identification
// needs a length the table holds, a file whose first bytes give none is
// neither read whole nor scanned. Only identified files are reported. The
// game list is derived from the identification table.

#include "engines/glk/detection.h"
#include "engines/glk/level9/game_detection.h"

namespace Glk {
namespace Level9 {

class Level9MetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	// The same over other identification and patch tables.
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games,
	                        const Level9GameEntry *table, const Level9PatchEntry *patches);
	// The names it reads, and the detection over its files of a routed listing.
	static StoryNames storyNames();
	static bool detectGames(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games);
	static void detectClashes(GameIdMap &ids);
};

} // namespace Level9
} // namespace Glk

#endif
