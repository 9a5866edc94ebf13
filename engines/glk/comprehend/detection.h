#ifndef ENGINES_GLK_COMPREHEND_DETECTION_H
#define ENGINES_GLK_COMPREHEND_DETECTION_H

// Comprehend games: data files known by their exact names (compared without
// case) and digests. Files of no listed copy are never reported.

#include "engines/glk/detection.h"

namespace Glk {
namespace Comprehend {

// One known data file; a table ends with a row whose gameId is null.
struct ComprehendDetectionEntry {
	const char *gameId;
	const char *fileName;
	const char *md5;
};

class ComprehendMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	// The same over another table.
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games,
	                        const ComprehendDetectionEntry *table);
	// Its files are known by their whole names, not by extension: it reads
	// none of its own and looks at every name of a listing, whatever the route.
	static StoryNames storyNames();
	static bool detectGames(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games);
	static bool detectGames(const StoryListing &files, Common::Array<DetectedGame> &games,
	                        const ComprehendDetectionEntry *table);
	static void detectClashes(GameIdMap &ids);
};

} // namespace Comprehend
} // namespace Glk

#endif
