#include "engines/glk/level9/detection.h"

#include "common/file.h"
#include "engines/glk/level9/scanner.h"

#include <cstring>
#include <vector>

namespace Glk {
namespace Level9 {

namespace {

const char *const kExtensions[] = {".l9", ".dat", nullptr};

// Larger files are no Level 9 games; the scanner's offsets are 16-bit.
const uint32_t kMaxFileSize = 65535;

// Calls `visit` with each row that starts a run of one identifier.
template<class Visit>
void forEachGameId(const Level9GameEntry *table, Visit visit) {
	const char *last = nullptr;
	for (const Level9GameEntry *row = table; row->length; ++row) {
		if (!last || std::strcmp(last, row->gameId))
			visit(*row);
		last = row->gameId;
	}
}

// The whole file with one zero byte after it, which the scanner may read;
// empty when the file is empty, too large or unreadable.
std::vector<uint8_t> readStoryFile(const Common::FSNode &node) {
	Common::File file;
	if (!file.open(node))
		return {};
	const int64_t size = file.size();
	if (size <= 0 || size > kMaxFileSize)
		return {};
	std::vector<uint8_t> buffer(size_t(size) + 1, 0);
	if (file.read(buffer.data(), uint32_t(size)) != uint32_t(size) || file.err())
		return {};
	return buffer;
}

const Level9GameEntry *identify(std::vector<uint8_t> &buffer, const Level9GameEntry *table, const Level9PatchEntry *patches) {
	uint32_t fileSize = uint32_t(buffer.size() - 1);
	Scanner scanner;
	const long offset = scanner.scanner(buffer.data(), fileSize);
	// Identification reads fileSize bytes from its start; the buffer's trailing
	// zero keeps the start after the first byte inside it.
	const uint8_t *start = buffer.data() + (offset < 0 ? 1 : 0);
	GameDetection detection(start, fileSize, table, patches);
	return detection.gln_gameid_identify_game();
}

} // namespace

void Level9MetaEngine::getSupportedGames(PlainGameList &games) {
	forEachGameId(GAME_TABLE, [&games](const Level9GameEntry &row) {
		games.push_back(PlainGameDescriptor::of(row.gameId, row.name));
	});
}

GlkGameDescriptor Level9MetaEngine::findGame(const char *gameId) {
	for (const Level9GameEntry *row = GAME_TABLE; gameId && row->length; ++row)
		if (!std::strcmp(row->gameId, gameId))
			return GlkGameDescriptor{row->gameId, row->name, 0, kStableGame};
	return GlkGameDescriptor{nullptr, nullptr, 0, kStableGame};
}

bool Level9MetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectGames(files, games, GAME_TABLE, PATCH_TABLE);
}

bool Level9MetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games,
                                   const Level9GameEntry *table, const Level9PatchEntry *patches) {
	for (const Common::FSNode &node : files) {
		if (node.isDirectory() || !hasExtension(node.getName(), kExtensions, false))
			continue;
		std::vector<uint8_t> buffer = readStoryFile(node);
		if (buffer.empty())
			continue;
		if (const Level9GameEntry *row = identify(buffer, table, patches))
			games.push_back(makePlainRecord(row->gameId, row->name, row->extra, Common::UNK_LANG, node.getName()));
	}
	return !games.empty();
}

void Level9MetaEngine::detectClashes(GameIdMap &ids) {
	forEachGameId(GAME_TABLE, [&ids](const Level9GameEntry &row) { addClashId(ids, row.gameId); });
}

} // namespace Level9
} // namespace Glk
