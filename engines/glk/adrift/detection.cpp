/*
 * Describes Adrift story files to the shared Glk detection code. detectGames hands
 * detectStoryFiles the rules, which carry the extension list, the digest table and the callbacks
 * findGame and reportsUnknown; the latter relies on detectGameVersion for files that are no Blorb.
 */
#include "engines/glk/adrift/detection.h"

#include "engines/glk/blorb.h"
#include <cstring>
#include "engines/glk/adrift/detection_tables.h"

namespace Glk {
namespace Adrift {

namespace {

const char *const kExtensions[] = {".taf", nullptr};

// Only a Blorb of the type, or a file whose first bytes name a known format version.
bool reportsUnknown(const StoryFile &story) {
	return story.blorb || AdriftMetaEngine::detectGameVersion(story.head) != 0;
}

} // namespace

void AdriftMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, ADRIFT_GAME_LIST);
	appendGames(games, ADRIFT_EXTRA_LIST);
}

GlkGameDescriptor AdriftMetaEngine::findGame(const char *gameId) {
	const GlkGameDescriptor game = findInLists(gameId, ADRIFT_GAME_LIST);
	if (game.gameId)
		return game;
	// Only identifiers missing from the main list get here. If this list lacks it too, the
	// descriptor goes back with its null gameId.
	GlkGameDescriptor extra = findInLists(gameId, ADRIFT_EXTRA_LIST);
	if (extra.gameId)
		extra.supportLevel = kUnstableGame;
	return extra;
}

const DigestSystem &AdriftMetaEngine::detectionRules() {
	static const DigestSystem rules = {
		{kExtensions, false, ID_ADRI, nullptr},
		ADRIFT_GAMES, kMatchBoth, kKnownVariant, &reportsUnknown, &ADRIFT_GAME_LIST[0], &findGame};
	return rules;
}

bool AdriftMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectStoryFiles(files, games, detectionRules());
}

void AdriftMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, ADRIFT_GAME_LIST);
	addClashIds(ids, ADRIFT_EXTRA_LIST);
}

int AdriftMetaEngine::detectGameVersion(const uint8_t *header) {
	if (std::memcmp(header, ADRIFT_SIGNATURE, sizeof(ADRIFT_SIGNATURE)))
		return 0;
	// Both parts must match within one row: 93 45 3E 61 followed by 39 FA gives 400, but followed
	// by 30 30 gives 0.
	for (const AdriftVersionEntry &entry : ADRIFT_VERSIONS)
		if (!std::memcmp(header + 8, entry.bytes8to11, 4) && !std::memcmp(header + 12, entry.bytes12to13, 2))
			return entry.version;
	return 0;
}

} // namespace Adrift
} // namespace Glk
