/*
 * Detects Z-code stories by digest, in a loop over the files whose routes include the requested
 * one. The overloads without a table supply the built-in one, and those given plain files first
 * build a listing from this system's names. Titles come from two lists, Infocom games and other
 * Z-code games, and findGame searches them in that order.
 */
#include "engines/glk/zcode/detection.h"

#include "engines/glk/blorb.h"
#include "engines/glk/zcode/detection_tables.h"

#include <cstring>

namespace Glk {
namespace ZCode {

namespace {

const char *const kExtensions[] = {".z1", ".z2", ".z3", ".z4", ".z5", ".z6", ".z7", ".z8", ".dat", ".data", ".zip", nullptr};
// Extensions other formats share: an unlisted file of these is not claimed.
bool hasSharedExtension(const StoryFile &story) {
	// Extensions are held without the dot and compared whole, so "data" is not among these and an
	// unlisted "x.data" is still reported.
	return story.extension == "dat" || story.extension == "zip";
}

const StoryFileFilter kFilter = {kExtensions, false, ID_ZCOD, nullptr};

// Compares the text of the ids, which must not be null, up to the null that ends the list.
bool isUnstable(const char *gameId) {
	for (const char *const *id = INFOCOM_UNSTABLE_GAMES; *id; ++id)
		if (!std::strcmp(*id, gameId))
			return true;
	return false;
}

// A Blorb must agree in size too; a plain file may carry anything after its first 5000 bytes.
const ZCodeDetectionEntry *findRow(const ZCodeDetectionEntry *table, const StoryFile &story) {
	// The first matching row wins. For a plain file, rows with equal digests and different sizes
	// are therefore told apart by order alone, and the earlier one is taken.
	for (const ZCodeDetectionEntry *row = table; row->gameId; ++row)
		if (row->md5 && story.md5 == row->md5 && (!story.blorb || row->fileSize == story.size))
			return row;
	return nullptr;
}

// The id stands in for a title that findGame does not know, and missing GUI options become an
// empty string.
DetectedGame knownGame(const ZCodeDetectionEntry &row, const Common::String &fileName) {
	const char *title = ZCodeMetaEngine::findGame(row.gameId).description;
	DetectedGame game = makePlainRecord(row.gameId, title ? title : row.gameId, row.extra, row.language, fileName);
	game.setGUIOptions(row.guiOptions ? row.guiOptions : "");
	return game;
}

} // namespace

void ZCodeMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, INFOCOM_GAME_LIST);
	appendGames(games, ZCODE_GAME_LIST);
}

GlkGameDescriptor ZCodeMetaEngine::findGame(const char *gameId) {
	GlkGameDescriptor game = findInLists(gameId, INFOCOM_GAME_LIST);
	// Option 1 marks a game from the Infocom list, and only these have their support level set
	// from the unstable list. An id present in both lists resolves to the Infocom entry.
	if (game.gameId) {
		game.options = 1;
		game.supportLevel = isUnstable(game.gameId) ? kUnstableGame : kStableGame;
		return game;
	}
	return findInLists(gameId, ZCODE_GAME_LIST);
}

// Lets a caller build a listing with these names among others; the route given to detectGames must
// then be the one its router assigned to them.
StoryNames ZCodeMetaEngine::storyNames() {
	return namesOf(kFilter);
}

bool ZCodeMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectGames(files, games, ZCODE_GAMES);
}

bool ZCodeMetaEngine::detectGames(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games) {
	return detectGames(files, route, games, ZCODE_GAMES);
}

bool ZCodeMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games,
                                  const ZCodeDetectionEntry *table) {
	// The router holds a single set of names, and 1 is the route bit asked for.
	return detectGames(StoryListing(files, ExtensionRouter({storyNames()})), 1, games, table);
}

bool ZCodeMetaEngine::detectGames(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games,
                                  const ZCodeDetectionEntry *table) {
	for (const ListedFile &file : files.files()) {
		StoryFile story;
		// The route is tested first, so files meant for other systems are never examined here.
		if (!(file.routes & route) || !examineStoryFile(file, kFilter, story))
			continue;
		// An unlisted "x.z5" is reported as the generic first entry with its digest and size,
		// while an unlisted "x.zip" adds nothing.
		if (const ZCodeDetectionEntry *row = findRow(table, story))
			games.push_back(knownGame(*row, story.name));
		else if (!hasSharedExtension(story))
			games.push_back(GlkDetectedGame(ZCODE_GAME_LIST[0].gameId, ZCODE_GAME_LIST[0].description, story.name,
			                                story.md5, story.size, kStableGame));
	}
	// Records already in the list before the call also make this true.
	return !games.empty();
}

void ZCodeMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, INFOCOM_GAME_LIST);
	addClashIds(ids, ZCODE_GAME_LIST);
}

} // namespace ZCode
} // namespace Glk
