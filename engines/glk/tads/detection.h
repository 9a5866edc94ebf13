#ifndef ENGINES_GLK_TADS_DETECTION_H
#define ENGINES_GLK_TADS_DETECTION_H

// TADS 2 and TADS 3 games (".gam", ".t3", or a Blorb holding a TAD2 or TAD3
// executable). The module does not consult this system; it is complete so
// that its lists and rules can be used on their own.

#include "engines/glk/detection.h"

namespace Common {
class SeekableReadStream;
}

namespace Glk {
namespace TADS {

class TADSMetaEngine {
public:
	static void getSupportedGames(PlainGameList &games);
	static GlkGameDescriptor findGame(const char *gameId);
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games);
	// The same over another table.
	static bool detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games, const GlkDigestEntry *table);
	// The same over its files of a routed listing.
	static bool detectGames(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games,
	                        const GlkDigestEntry *table);
	static void detectClashes(GameIdMap &ids);
	// 2 or 3 from the signature at the start of a plain story file, else -1.
	static int getTADSVersion(Common::SeekableReadStream &file);
};

} // namespace TADS
} // namespace Glk

#endif
