/*
 * Answers detection queries for Alan 3 games by passing the tables and one shared rule set to
 * common helpers. Candidates are filtered by extension and by a callback that compares the opening
 * bytes, and the rule set is built once, on first use.
 */
#include "engines/glk/alan3/detection.h"

#include "engines/glk/alan3/detection_tables.h"

namespace Glk {
namespace Alan3 {

namespace {

const char *const kExtensions[] = {".a3c", nullptr};

bool hasAlan3Header(Common::SeekableReadStream &file) {
	// Four is the length of the text without the zero that closes the literal, which is no part of
	// the signature.
	return hasSignature(file, ALAN3_SIGNATURE, 4);
}

} // namespace

void Alan3MetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, ALAN3_GAME_LIST);
}

GlkGameDescriptor Alan3MetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, ALAN3_GAME_LIST);
}

const DigestSystem &Alan3MetaEngine::detectionRules() {
	static const DigestSystem rules = {
		{kExtensions, true, 0, &hasAlan3Header},
		ALAN3_GAMES, kMatchBoth, kKnownTitled, nullptr, &ALAN3_GAME_LIST[0], &findGame};
	return rules;
}

bool Alan3MetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void Alan3MetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, ALAN3_GAME_LIST);
}

} // namespace Alan3
} // namespace Glk
