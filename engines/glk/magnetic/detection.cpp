/*
 * Feeds the shared story-file detector with the Magnetic Scrolls extensions, header test, digest
 * table and titles, gathered in one rules object. The game listing, id lookup and clash check read
 * the same title list, while the undo-value lookup walks a separate table and takes no part in
 * detection.
 */
#include "engines/glk/magnetic/detection.h"

#include "engines/glk/magnetic/detection_tables.h"

namespace Glk {
namespace Magnetic {

namespace {

const char *const kExtensions[] = {".mag", ".rsc", nullptr};

// The length 4 leaves out the terminating null of the five-byte array.
bool hasMagneticHeader(Common::SeekableReadStream &file) {
	return hasSignature(file, MAGNETIC_SIGNATURE, 4);
}

} // namespace

const MagneticVersionEntry *gms_gameid_lookup_game(uint32_t undoBytes, uint32_t undoAddress,
                                                   const MagneticVersionEntry *table) {
	// The name is tested before the values, so looking up 0 and 0 gives null and not the closing
	// row.
	for (const MagneticVersionEntry *row = table; row->name; ++row)
		if (row->undoBytes == undoBytes && row->undoAddress == undoAddress)
			return row;
	return nullptr;
}

void MagneticMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, MAGNETIC_GAME_LIST);
}

GlkGameDescriptor MagneticMetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, MAGNETIC_GAME_LIST);
}

const DigestSystem &MagneticMetaEngine::detectionRules() {
	static const DigestSystem rules = {
		{kExtensions, false, 0, &hasMagneticHeader},
		MAGNETIC_GAMES, kMatchBoth, kKnownTitled, nullptr, &MAGNETIC_GAME_LIST[0], &findGame};
	return rules;
}

bool MagneticMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void MagneticMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, MAGNETIC_GAME_LIST);
}

} // namespace Magnetic
} // namespace Glk
