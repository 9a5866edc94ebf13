/*
 * Ties the Glulx tables to the shared detection helpers: detectGames takes its filter, digest rows
 * and match settings from detectionRules, while the other lookups go straight to the game list.
 */
#include "engines/glk/glulx/detection.h"

#include "engines/glk/blorb.h"
#include "engines/glk/glulx/detection_tables.h"

namespace Glk {
namespace Glulx {

namespace {

const char *const kExtensions[] = {".ulx", nullptr};

} // namespace

void GlulxMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, GLULX_GAME_LIST);
}

GlkGameDescriptor GlulxMetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, GLULX_GAME_LIST);
}

const DigestSystem &GlulxMetaEngine::detectionRules() {
	// Built on the first call and kept, so the returned reference stays valid. ID_GLUL stands
	// where Hugo and JACL pass 0.
	static const DigestSystem rules = {
		{kExtensions, false, ID_GLUL, nullptr},
		GLULX_GAMES, kMatchBoth, kKnownPlain, nullptr, &GLULX_GAME_LIST[0], &findGame};
	return rules;
}

bool GlulxMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void GlulxMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, GLULX_GAME_LIST);
}

} // namespace Glulx
} // namespace Glk
