#include "engines/glk/level9/detection.h"

#include "common/file-digests.h"
#include "engines/glk/level9/scanner.h"

#include <algorithm>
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

// The bytes identification reads its game length from, at either start.
const uint32_t kLengthProbeBytes = 31;

// The distinct lengths of a table's rows, sorted.
std::vector<uint32_t> lengthsOf(const Level9GameEntry *table) {
	std::vector<uint32_t> lengths;
	for (const Level9GameEntry *row = table; row->length; ++row)
		lengths.push_back(row->length);
	std::sort(lengths.begin(), lengths.end());
	lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
	return lengths;
}

// The scanner only chooses whether identification starts at the first byte
// or the second, and identification only finds a row of the length it reads
// there: a file whose length is in the table at neither start is not scanned.
// `probe` holds the first kLengthProbeBytes bytes of the file, zero past its
// end, and one zero byte more.
bool mayBeListed(const uint8_t *probe, uint32_t fileSize, const std::vector<uint32_t> &lengths) {
	for (uint32_t start = 0; start < 2; ++start) {
		const uint8_t *data = probe + start;
		uint32_t size = fileSize;
		uint32_t length = 0;
		if (GameDetection(data, size, nullptr, nullptr).gameLength(length) &&
		    std::binary_search(lengths.begin(), lengths.end(), length))
			return true;
	}
	return false;
}

// The whole file with one zero byte after it, which the scanner may read;
// empty when the file is empty, too large, unreadable, or of no length the
// table holds.
std::vector<uint8_t> readStoryFile(const Common::FSNode &node, const std::vector<uint32_t> &lengths) {
	std::vector<uint8_t> buffer;
	int64_t size = 0;
	if (!Common::readLeadingBytes(node, kLengthProbeBytes, buffer, size) || size <= 0 || size > kMaxFileSize)
		return {};
	buffer.resize(kLengthProbeBytes + 1, 0);
	if (!mayBeListed(buffer.data(), uint32_t(size), lengths))
		return {};
	if (!Common::readLeadingBytes(node, uint32_t(size), buffer, size) || buffer.size() != size_t(size))
		return {};
	buffer.push_back(0);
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

bool detectIn(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games, const Level9GameEntry *table,
              const Level9PatchEntry *patches, const std::vector<uint32_t> &lengths) {
	for (const ListedFile &file : files.files()) {
		if (!(file.routes & route))
			continue;
		std::vector<uint8_t> buffer = readStoryFile(*file.node, lengths);
		if (buffer.empty())
			continue;
		if (const Level9GameEntry *row = identify(buffer, table, patches))
			games.push_back(makePlainRecord(row->gameId, row->name, row->extra, Common::UNK_LANG, file.name));
	}
	return !games.empty();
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

StoryNames Level9MetaEngine::storyNames() {
	return StoryNames{kExtensions, false};
}

bool Level9MetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games) {
	return detectGames(files, games, GAME_TABLE, PATCH_TABLE);
}

bool Level9MetaEngine::detectGames(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games) {
	static const std::vector<uint32_t> lengths = lengthsOf(GAME_TABLE);
	return detectIn(files, route, games, GAME_TABLE, PATCH_TABLE, lengths);
}

bool Level9MetaEngine::detectGames(const Common::FSList &files, Common::Array<DetectedGame> &games,
                                   const Level9GameEntry *table, const Level9PatchEntry *patches) {
	const StoryListing listing(files, ExtensionRouter({storyNames()}));
	return detectIn(listing, 1, games, table, patches, lengthsOf(table));
}

void Level9MetaEngine::detectClashes(GameIdMap &ids) {
	forEachGameId(GAME_TABLE, [&ids](const Level9GameEntry &row) { addClashId(ids, row.gameId); });
}

} // namespace Level9
} // namespace Glk
