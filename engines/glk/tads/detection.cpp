#include "engines/glk/tads/detection.h"

#include "common/file.h"
#include "common/md5.h"
#include "engines/glk/blorb.h"
#include "engines/glk/tads/detection_tables.h"

#include <cstring>

namespace Glk {
namespace TADS {

namespace {

const char *const kExtensions[] = {".gam", ".t3", nullptr};

// The name filter; the Blorb type is tested apart, as there are two.
const StoryFileFilter kFilter = {kExtensions, false, ID_TAD2, nullptr};

int versionOf(Common::SeekableReadStream &file) {
	file.seek(0);
	if (Blorb::isBlorb(file, ID_TAD2))
		return 2;
	file.seek(0);
	if (Blorb::isBlorb(file, ID_TAD3))
		return 3;
	return TADSMetaEngine::getTADSVersion(file);
}

const GlkDigestEntry *findRow(const GlkDigestEntry *table, const Common::String &md5, uint32_t size) {
	for (const GlkDigestEntry *row = table; row->gameId; ++row)
		if (row->md5 && md5 == row->md5 && row->fileSize == size)
			return row;
	return nullptr;
}

} // namespace

void TADSMetaEngine::getSupportedGames(PlainGameList &games) {
	appendGames(games, TADS2_GAME_LIST);
	appendGames(games, TADS3_GAME_LIST);
}

GlkGameDescriptor TADSMetaEngine::findGame(const char *gameId) {
	GlkGameDescriptor game = findInLists(gameId, TADS2_GAME_LIST);
	if (!game.gameId) {
		game = findInLists(gameId, TADS3_GAME_LIST);
		game.options = game.gameId ? 1 : 0;
	}
	if (game.gameId)
		game.supportLevel = kUnstableGame;
	return game;
}

int TADSMetaEngine::getTADSVersion(Common::SeekableReadStream &file) {
	char header[16] = {};
	file.seek(0);
	const uint32_t length = file.read(header, sizeof(header));
	const uint32_t tads2Length = sizeof(TADS2_SIGNATURE) - 1;
	const uint32_t tads3Length = sizeof(TADS3_SIGNATURE) - 1;
	if (length >= tads2Length && !std::memcmp(header, TADS2_SIGNATURE, tads2Length))
		return 2;
	if (length >= tads3Length && !std::memcmp(header, TADS3_SIGNATURE, tads3Length))
		return 3;
	return -1;
}

bool TADSMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectGames(files, games, TADS_GAMES);
}

bool TADSMetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games,
                                 const GlkDigestEntry *table) {
	for (const Common::FSNode &node : files) {
		if (node.isDirectory() || !passesNameFilter(node.getName(), kFilter))
			continue;
		Common::File file;
		if (!file.open(node))
			continue;
		const Common::String name = node.getName();
		const Common::String md5 = Common::computeStreamMD5AsString(file, 5000);
		const uint32_t size = uint32_t(file.size());
		const int version = md5.empty() ? -1 : versionOf(file);
		file.close();
		if (version == -1)
			continue;

		if (const GlkDigestEntry *row = findRow(table, md5, size)) {
			const char *title = findGame(row->gameId).description;
			games.push_back(makePlainRecord(row->gameId, title ? title : row->gameId, row->extra, row->language, name));
		} else {
			const PlainGameDescriptor &generic = version == 2 ? TADS2_GAME_LIST[0] : TADS3_GAME_LIST[0];
			games.push_back(GlkDetectedGame(generic.gameId, generic.description, name, md5, size, kStableGame));
		}
	}
	return !games.empty();
}

void TADSMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, TADS2_GAME_LIST);
	addClashIds(ids, TADS3_GAME_LIST);
}

} // namespace TADS
} // namespace Glk
