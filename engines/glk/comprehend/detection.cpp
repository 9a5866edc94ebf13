#include "engines/glk/comprehend/detection.h"

#include "common/file.h"
#include "common/md5.h"
#include "engines/glk/comprehend/detection_tables.h"

#include <cstring>

namespace Glk {
namespace Comprehend {

namespace {

bool isTableName(const Common::String &name, const ComprehendDetectionEntry *table) {
	for (const ComprehendDetectionEntry *row = table; row->gameId; ++row)
		if (name.equalsIgnoreCase(row->fileName))
			return true;
	return false;
}

bool isUnstable(const char *gameId) {
	for (const char *const *id = COMPREHEND_UNSTABLE_GAMES; *id; ++id)
		if (!std::strcmp(*id, gameId))
			return true;
	return false;
}

// The digest of the first 5000 bytes; empty when the file does not open or read.
Common::String digestOf(const Common::FSNode &node) {
	Common::File file;
	if (!file.open(node))
		return Common::String();
	return Common::computeStreamMD5AsString(file, 5000);
}

} // namespace

void ComprehendMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, COMPREHEND_GAME_LIST);
}

GlkGameDescriptor ComprehendMetaEngine::findGame(const char *gameId) {
	GlkGameDescriptor game = findInLists(gameId, COMPREHEND_GAME_LIST);
	if (game.gameId)
		game.supportLevel = isUnstable(game.gameId) ? kUnstableGame : kTestingGame;
	return game;
}

bool ComprehendMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectGames(files, games, COMPREHEND_GAMES);
}

bool ComprehendMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games,
                                       const ComprehendDetectionEntry *table) {
	for (const Common::FSNode &node : files) {
		if (node.isDirectory())
			continue;
		const Common::String name = node.getName();
		if (!isTableName(name, table))
			continue;
		const Common::String md5 = digestOf(node);
		if (md5.empty())
			continue;
		for (const ComprehendDetectionEntry *row = table; row->gameId; ++row) {
			if (!name.equalsIgnoreCase(row->fileName) || md5 != row->md5)
				continue;
			const char *title = findGame(row->gameId).description;
			games.push_back(GlkDetectedGame(row->gameId, title ? title : row->gameId, name, kStableGame));
		}
	}
	return !games.empty();
}

void ComprehendMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, COMPREHEND_GAME_LIST);
}

} // namespace Comprehend
} // namespace Glk
