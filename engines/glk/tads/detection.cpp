/*
 * Detects TADS 2 and TADS 3 stories with a loop of its own, which tells two Blorb types and two
 * signatures apart. The shorter detectGames overloads lead to the last one, which reads the start
 * of each routed file, takes its digest, settles the version and then searches the digest table. A
 * listed file is reported under its own id, any other under the generic entry of its version.
 */
#include "engines/glk/tads/detection.h"

#include "common/file-digests.h"
#include "common/memstream.h"
#include "engines/glk/blorb.h"
#include "engines/glk/tads/detection_tables.h"

#include <cstring>
#include <vector>

namespace Glk {
namespace TADS {

namespace {

const char *const kExtensions[] = {".gam", ".t3", nullptr};

// The name filter; the Blorb type is tested apart, as there are two.
const StoryFileFilter kFilter = {kExtensions, false, ID_TAD2, nullptr};

// Blorb types are tested first because a Blorb starts with its container's header, where the plain
// signatures cannot match. The -1 of getTADSVersion passes through for files that are neither.
int versionOf(const Common::FSNode &node, const std::vector<uint8_t> &head) {
	if (isBlorbFile(node, head, ID_TAD2))
		return 2;
	if (isBlorbFile(node, head, ID_TAD3))
		return 3;
	Common::MemoryReadStream header(head.data(), uint32_t(head.size()));
	return TADSMetaEngine::getTADSVersion(header);
}

const GlkDigestEntry *findRow(const GlkDigestEntry *table, const Common::String &md5, uint32_t size) {
	// Digest and size must both agree; a row without a digest is passed over.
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
		// Reached only when the TADS 2 list lacks the id, so that list wins if both hold it.
		// Option 1 marks a TADS 3 game.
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
	// The stream is rewound first, so the caller's position does not matter, but it is left moved.
	// The count read guards against short files: one of 5 bytes can match neither signature and
	// gives -1.
	const uint32_t length = file.read(header, sizeof(header));
	// Subtracting 1 drops the terminating null, leaving 12 bytes here and 11 for TADS 3, both
	// within the 16-byte buffer.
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
	return detectGames(StoryListing(files, ExtensionRouter({namesOf(kFilter)})), 1, games, table);
}

bool TADSMetaEngine::detectGames(const StoryListing &files, uint32_t route, Common::Array<DetectedGame> &games,
                                 const GlkDigestEntry *table) {
	for (const ListedFile &file : files.files()) {
		if (!(file.routes & route))
			continue;
		std::vector<uint8_t> head;
		int64_t fileSize = 0;
		Common::String md5;
		uint32_t size = 0;
		// A file that cannot be read is skipped, and the search goes on with the next.
		if (!Common::readLeadingBytes(*file.node, kStoryDigestBytes, head, fileSize) || !storyDigest(*file.node, md5, size))
			continue;
		// The version is settled before the table is searched, so a ".gam" file of another format
		// is dropped whatever its digest.
		const int version = versionOf(*file.node, head);
		if (version == -1)
			continue;
		const Common::String &name = file.name;

		if (const GlkDigestEntry *row = findRow(table, md5, size)) {
			const char *title = findGame(row->gameId).description;
			games.push_back(makePlainRecord(row->gameId, title ? title : row->gameId, row->extra, row->language, name));
		} else {
			const PlainGameDescriptor &generic = version == 2 ? TADS2_GAME_LIST[0] : TADS3_GAME_LIST[0];
			games.push_back(GlkDetectedGame(generic.gameId, generic.description, name, md5, size, kStableGame));
		}
	}
	// The list is not cleared here, so records it held before the call count too.
	return !games.empty();
}

void TADSMetaEngine::detectClashes(GameIdMap &ids) {
	addClashIds(ids, TADS2_GAME_LIST);
	addClashIds(ids, TADS3_GAME_LIST);
}

} // namespace TADS
} // namespace Glk
