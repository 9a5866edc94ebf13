/*
 * Answers detection queries for Hugo games through the shared helpers: the list, id lookup and
 * clash check read the game list, while file detection goes through detectionRules.
 */
#include "engines/glk/hugo/detection.h"

#include "engines/glk/hugo/detection_tables.h"

namespace Glk {
namespace Hugo {

namespace {

const char *const kExtensions[] = {".hex", nullptr};

} // namespace

void HugoMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, HUGO_GAME_LIST);
}

GlkGameDescriptor HugoMetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, HUGO_GAME_LIST);
}

const DigestSystem &HugoMetaEngine::detectionRules() {
	// The rules hold a bare pointer to findGame, which works because it is static and needs no
	// object.
	static const DigestSystem rules = {
		{kExtensions, false, 0, nullptr},
		HUGO_GAMES, kMatchBoth, kKnownTitled, nullptr, &HUGO_GAME_LIST[0], &findGame};
	return rules;
}

bool HugoMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void HugoMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, HUGO_GAME_LIST);
}

} // namespace Hugo
} // namespace Glk
