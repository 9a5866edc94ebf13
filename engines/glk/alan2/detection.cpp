/*
 * Answers detection queries for Alan 2 games by passing the tables and one shared rule set to
 * common helpers. Unlike a filter that goes by name alone, this one also carries a callback that
 * looks at the file's first bytes.
 */
#include "engines/glk/alan2/detection.h"

#include "engines/glk/alan2/detection_tables.h"

namespace Glk {
namespace Alan2 {

namespace {

const char *const kExtensions[] = {".acd", nullptr};

bool hasAlan2Header(Common::SeekableReadStream &file) {
	// The length is given explicitly because the signature ends in two zero bytes, which a string
	// comparison would not reach.
	return hasSignature(file, ALAN2_SIGNATURE, 4);
}

} // namespace

void Alan2MetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, ALAN2_GAME_LIST);
}

GlkGameDescriptor Alan2MetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, ALAN2_GAME_LIST);
}

const DigestSystem &Alan2MetaEngine::detectionRules() {
	static const DigestSystem rules = {
		{kExtensions, true, 0, &hasAlan2Header},
		ALAN2_GAMES, kMatchBoth, kKnownTitled, nullptr, &ALAN2_GAME_LIST[0], &findGame};
	return rules;
}

bool Alan2MetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void Alan2MetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, ALAN2_GAME_LIST);
}

} // namespace Alan2
} // namespace Glk
