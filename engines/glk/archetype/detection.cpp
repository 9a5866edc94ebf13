/*
 * Answers detection queries for Archetype games by passing the tables and one shared rule set to
 * common helpers. The filter names one extension and has no header test. detectGames obtains the
 * rules through detectionRules, so a change there also changes what it detects.
 */
#include "engines/glk/archetype/detection.h"

#include "engines/glk/archetype/detection_tables.h"

namespace Glk {
namespace Archetype {

namespace {

// The null marks the end of the list.
const char *const kExtensions[] = {".acx", nullptr};

} // namespace

void ArchetypeMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, ARCHETYPE_GAME_LIST);
}

GlkGameDescriptor ArchetypeMetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, ARCHETYPE_GAME_LIST);
}

const DigestSystem &ArchetypeMetaEngine::detectionRules() {
	static const DigestSystem rules = {
		{kExtensions, false, 0, nullptr},
		ARCHETYPE_GAMES, kMatchEither, kKnownTitled, nullptr, &ARCHETYPE_GAME_LIST[0], &findGame};
	return rules;
}

bool ArchetypeMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void ArchetypeMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, ARCHETYPE_GAME_LIST);
}

} // namespace Archetype
} // namespace Glk
