/*
 * Hands the Quest extensions, digest table and titles to the shared story-file detector through
 * one rules object; the listing, id lookup and clash check draw on the same title list.
 */
#include "engines/glk/quest/detection.h"

#include "engines/glk/quest/detection_tables.h"

namespace Glk {
namespace Quest {

namespace {

const char *const kExtensions[] = {".cas", ".asl", nullptr};

} // namespace

void QuestMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, QUEST_GAME_LIST);
}

GlkGameDescriptor QuestMetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, QUEST_GAME_LIST);
}

const DigestSystem &QuestMetaEngine::detectionRules() {
	// Built on the first call and kept until the program ends, so the returned reference stays
	// valid.
	static const DigestSystem rules = {
		{kExtensions, false, 0, nullptr},
		QUEST_GAMES, kMatchEither, kKnownTitled, nullptr, &QUEST_GAME_LIST[0], &findGame};
	return rules;
}

bool QuestMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void QuestMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, QUEST_GAME_LIST);
}

} // namespace Quest
} // namespace Glk
