/*
 * Answers detection queries for AGT games by passing two tables and one rule set to shared
 * helpers. The filter carries no header test, its last field being null. The rule set is a
 * function-local static, built on the first call of detectionRules and shared afterwards.
 */
#include "engines/glk/agt/detection.h"

#include "engines/glk/agt/detection_tables.h"

namespace Glk {
namespace AGT {

namespace {

// The null ends the list, so a new extension goes before it.
const char *const kExtensions[] = {".d$$", ".agx", nullptr};

} // namespace

void AGTMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, AGT_GAME_LIST);
}

GlkGameDescriptor AGTMetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, AGT_GAME_LIST);
}

const DigestSystem &AGTMetaEngine::detectionRules() {
	static const DigestSystem rules = {
		{kExtensions, false, 0, nullptr},
		AGT_GAMES, kMatchEither, kKnownPlain, nullptr, &AGT_GAME_LIST[0], &findGame};
	return rules;
}

bool AGTMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void AGTMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, AGT_GAME_LIST);
}

} // namespace AGT
} // namespace Glk
