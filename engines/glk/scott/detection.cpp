/*
 * Passes the Scott Adams format extensions, Blorb type, digest table and titles to the shared
 * story-file detector, along with a test that decides which unlisted files may be reported.
 */
#include "engines/glk/scott/detection.h"

#include "engines/glk/blorb.h"
#include "engines/glk/scott/detection_tables.h"

namespace Glk {
namespace Scott {

namespace {

const char *const kExtensions[] = {".saga", ".dat", nullptr};

// ".dat" is shared with other systems: an unlisted one is not claimed.
bool reportsUnknown(const StoryFile &story) {
	// The extension is compared without its dot, unlike the entries of kExtensions. An unlisted
	// "x.saga" is reported and a plain "x.dat" is not, while a Blorb passes whatever its
	// extension.
	return story.blorb || story.extension != "dat";
}

} // namespace

void ScottMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, SCOTT_GAME_LIST);
}

GlkGameDescriptor ScottMetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, SCOTT_GAME_LIST);
}

const DigestSystem &ScottMetaEngine::detectionRules() {
	static const DigestSystem rules = {
		{kExtensions, false, ID_SAAI, nullptr},
		SCOTT_GAMES, kMatchEither, kKnownTitled, &reportsUnknown, &SCOTT_GAME_LIST[0], &findGame};
	return rules;
}

bool ScottMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void ScottMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, SCOTT_GAME_LIST);
}

} // namespace Scott
} // namespace Glk
