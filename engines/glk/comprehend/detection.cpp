/*
 * Recognises data files by exact name and digest against a table that ends in a null gameId. The
 * detectGames overloads all end in the last one, which takes a StoryListing and a table; a plain
 * FSList is first wrapped in a listing of its own. Names are checked before any reading, so only a
 * file whose folded name occurs in the table is digested. Titles come from COMPREHEND_GAME_LIST
 * through findGame, since the digest rows carry none.
 */
#include "engines/glk/comprehend/detection.h"

#include "engines/glk/comprehend/detection_tables.h"

#include <cstring>
#include <vector>

namespace Glk {
namespace Comprehend {

namespace {

// The table's file names, case-folded, row by row.
std::vector<Common::String> foldedNamesOf(const ComprehendDetectionEntry *table) {
	std::vector<Common::String> names;
	for (const ComprehendDetectionEntry *row = table; row->gameId; ++row)
		names.push_back(Common::String(row->fileName).lowercased());
	return names;
}

bool isTableName(const Common::String &foldedName, const std::vector<Common::String> &names) {
	for (const Common::String &name : names)
		if (foldedName == name)
			return true;
	return false;
}

bool isUnstable(const char *gameId) {
	for (const char *const *id = COMPREHEND_UNSTABLE_GAMES; *id; ++id)
		if (!std::strcmp(*id, gameId))
			return true;
	return false;
}

} // namespace

void ComprehendMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, COMPREHEND_GAME_LIST);
}

GlkGameDescriptor ComprehendMetaEngine::findGame(const char *gameId) {
	GlkGameDescriptor game = findInLists(gameId, COMPREHEND_GAME_LIST);
	// An unknown identifier has a null gameId, which must not reach the strcmp in isUnstable.
	if (game.gameId)
		game.supportLevel = isUnstable(game.gameId) ? kUnstableGame : kTestingGame;
	return game;
}

bool ComprehendMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectGames(files, games, COMPREHEND_GAMES);
}

StoryNames ComprehendMetaEngine::storyNames() {
	return StoryNames{nullptr, false};
}

// The route is ignored on purpose: storyNames gives no extensions, so no file ever carries this
// system's bit and testing it would drop them all.
bool ComprehendMetaEngine::detectGames(const StoryListing &files, uint32_t, Common::Array<DetectedGame> &games) {
	return detectGames(files, games, COMPREHEND_GAMES);
}

bool ComprehendMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games,
                                       const ComprehendDetectionEntry *table) {
	return detectGames(StoryListing(files, ExtensionRouter({storyNames()})), games, table);
}

bool ComprehendMetaEngine::detectGames(const StoryListing &files, Common::Array<DetectedGame> &games,
                                       const ComprehendDetectionEntry *table) {
	const std::vector<Common::String> names = foldedNamesOf(table);
	for (const ListedFile &file : files.files()) {
		if (!isTableName(file.foldedName, names))
			continue;
		Common::String md5;
		uint32_t size = 0;
		if (!storyDigest(*file.node, md5, size))
			continue;
		const Common::String &name = file.name;
		// Moves in step with row: foldedNamesOf pushed one name per row, so names[index] is this
		// row's folded fileName.
		size_t index = 0;
		for (const ComprehendDetectionEntry *row = table; row->gameId; ++row, ++index) {
			if (file.foldedName != names[index] || md5 != row->md5)
				continue;
			const char *title = findGame(row->gameId).description;
			games.push_back(GlkDetectedGame(row->gameId, title ? title : row->gameId, name, kStableGame));
		}
	}
	// Records that were already in games count too, so true does not prove that this call added
	// one.
	return !games.empty();
}

void ComprehendMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, COMPREHEND_GAME_LIST);
}

} // namespace Comprehend
} // namespace Glk
