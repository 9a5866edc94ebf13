#ifndef ENGINES_GLK_ZCODE_DETECTION_H
#define ENGINES_GLK_ZCODE_DETECTION_H

// Z-code story files (".z1" to ".z8", ".dat", ".data", ".zip", or a Blorb
// holding a ZCOD executable). A plain story file is known by the digest of its
// first 5000 bytes alone, a Blorb by digest and size. No Z-code header is
// checked: any unlisted file of those names is reported, except ".dat" and
// ".zip", which other formats use too.

#include "engines/glk/detection.h"

namespace Glk {
namespace ZCode {

// A digest row with the GUI-option codes of the game.
struct ZCodeDetectionEntry {
	const char *gameId;
	const char *extra;
	const char *md5;
	uint32_t fileSize;
	int32_t language;
	const char *guiOptions;
};

class ZCodeMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	// The same over another table.
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games,
	                        const ZCodeDetectionEntry *table);
	// The names it reads, and the detection over its files of a routed listing.
	static StoryNames storyNames();
	static bool detectGames(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games);
	static bool detectGames(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games,
	                        const ZCodeDetectionEntry *table);
	static void detectClashes(GameIdMap &ids);
};

} // namespace ZCode
} // namespace Glk

#endif
