/*
 * Connects the JACL game list and digest rows to the shared detection helpers, with detectionRules
 * supplying the settings for detectGames.
 */
#include "engines/glk/jacl/detection.h"

#include "engines/glk/jacl/detection_tables.h"

namespace Glk {
namespace JACL {

namespace {

const char *const kExtensions[] = {".j2", ".jac", nullptr};

} // namespace

void JACLMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, JACL_GAME_LIST);
}

GlkGameDescriptor JACLMetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, JACL_GAME_LIST);
}

const DigestSystem &JACLMetaEngine::detectionRules() {
	// The prisonbreak row has a size but no digest, so kMatchEither is needed for a file of 199403
	// bytes to match it.
	static const DigestSystem rules = {
		{kExtensions, false, 0, nullptr},
		JACL_GAMES, kMatchEither, kKnownTitled, nullptr, &JACL_GAME_LIST[0], &findGame};
	return rules;
}

bool JACLMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void JACLMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, JACL_GAME_LIST);
}

} // namespace JACL
} // namespace Glk
