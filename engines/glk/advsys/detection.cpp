/*
 * Describes AdvSys games to the shared Glk detection code: detectGames passes it the rules, which
 * pair the extension filter with a header check and name the digest table and findGame.
 */
#include "engines/glk/advsys/detection.h"

#include "engines/glk/advsys/game.h"
#include "engines/glk/advsys/detection_tables.h"

namespace Glk {
namespace AdvSys {

namespace {

const char *const kExtensions[] = {".dat", nullptr};

bool hasAdvSysHeader(Common::SeekableReadStream &file) {
	// Header::init reads from the current position, so the stream must stand at the start of the
	// file.
	Header header;
	return header.init(file);
}

} // namespace

void AdvSysMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, ADVSYS_GAME_LIST);
}

GlkGameDescriptor AdvSysMetaEngine::findGame(const char *gameId) {
	return findInLists(gameId, ADVSYS_GAME_LIST);
}

const DigestSystem &AdvSysMetaEngine::detectionRules() {
	static const DigestSystem rules = {
		{kExtensions, false, 0, &hasAdvSysHeader},
		ADVSYS_GAMES, kMatchEither, kKnownTitled, nullptr, &ADVSYS_GAME_LIST[0], &findGame};
	return rules;
}

bool AdvSysMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void AdvSysMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, ADVSYS_GAME_LIST);
}

} // namespace AdvSys
} // namespace Glk
