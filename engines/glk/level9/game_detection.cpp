/*
 * Identifies a Level 9 game by measuring the data at the caller's start pointer and looking the
 * result up. gameLength finds the length, then gln_gameid_identify_game adds checksum and CRC,
 * swaps the values of a patched copy for the original's and searches the game table. Start and
 * size are references, so each identification uses their current values, but a cached title stays
 * until gln_gameid_game_name_reset.
 */
#include "engines/glk/level9/game_detection.h"

#include "common/byte-reader.h"
#include "common/textconsole.h"

namespace Glk {
namespace Level9 {

namespace {

// A word beyond the file reads as 0.
uint16_t wordAt(const Common::ByteSpanReader &file, uint32_t offset) {
	uint16_t value = 0;
	file.le16At(offset, value);
	return value;
}

uint16_t updateCrc(const uint16_t *table, uint16_t crc, uint8_t byte) {
	return static_cast<uint16_t>((crc >> 8) ^ table[(crc ^ byte) & 0xFF]);
}

} // namespace

GameDetection::GameDetection(const uint8_t *&startData, uint32_t &fileSize, const Level9GameEntry *games, const Level9PatchEntry *patches)
	: _startData(startData), _fileSize(fileSize), _games(games), _patches(patches) {
}

// Reads up to offset 23 without a check of its own; callers must first make sure of 30 bytes, as
// gameLength does.
bool GameDetection::isVersion1Layout() const {
	const uint8_t *d = _startData;
	return d[4] == 0x20 && d[5] == 0 && d[10] == 0 && d[11] == 0x80 && d[20] == d[22] && d[21] == d[23];
}

bool GameDetection::gameLength(uint32_t &length) const {
	if (!_startData || _fileSize < 30)
		return false;
	const Common::ByteSpanReader header(_startData, 30);
	length = wordAt(header, isVersion1Layout() ? 28 : 0);
	// Equality fails too: with length 100 the checksum byte is at offset 100, so 101 bytes are
	// needed.
	return length < _fileSize;
}

const Level9GameEntry *GameDetection::gln_gameid_identify_game() {
	uint32_t length;
	if (!gameLength(length))
		return nullptr;
	const uint8_t *data = _startData;
	uint8_t checksum = 0;
	if (isVersion1Layout()) {
		for (uint32_t i = 0; i <= length; ++i)
			checksum = static_cast<uint8_t>(checksum + data[i]);
	} else {
		// The stored byte is a lookup key here and is not compared with a sum of the data.
		checksum = data[length];
	}
	const uint16_t crc = gln_get_buffer_crc(data, length + 1, 2);

	uint8_t knownChecksum = checksum;
	uint16_t knownCrc = crc;
	// With PATCH_TABLE, length 29712, checksum 112 and CRC 0x6cef are looked up as checksum 94 and
	// CRC 0x60be.
	if (const Level9PatchEntry *patch = gln_gameid_lookup_patch(length, checksum, crc)) {
		knownChecksum = patch->oldChecksum;
		knownCrc = patch->oldCrc;
	}
	if (const Level9GameEntry *game = gln_gameid_lookup_game(length, knownChecksum, knownCrc, false))
		return game;
	// The fallback uses the file's own checksum, not the patch's: in GAME_TABLE, length 24491 with
	// checksum 92 gives the Amstrad CPC Snowball whatever the CRC.
	return gln_gameid_lookup_game(length, checksum, crc, true);
}

const Level9GameEntry *GameDetection::gln_gameid_lookup_game(uint32_t length, uint8_t checksum, uint16_t crc, bool ignoreCrc) const {
	// A null table counts as empty.
	for (const Level9GameEntry *game = _games; game && game->length; ++game) {
		if (game->length == length && game->checksum == checksum && (ignoreCrc || game->crc == crc))
			return game;
	}
	return nullptr;
}

const Level9PatchEntry *GameDetection::gln_gameid_lookup_patch(uint32_t length, uint8_t checksum, uint16_t crc) const {
	for (const Level9PatchEntry *patch = _patches; patch && patch->length; ++patch) {
		if (patch->length == length && patch->newChecksum == checksum && patch->newCrc == crc)
			return patch;
	}
	return nullptr;
}

void GameDetection::buildCrcTable() {
	for (uint32_t i = 0; i < 256; ++i) {
		uint16_t crc = static_cast<uint16_t>(i);
		for (int bit = 0; bit < 8; ++bit)
			crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
		_crcTable[i] = crc;
	}
	_crcTableBuilt = true;

	static const uint8_t kCheckData[] = { '1', '2', '3', '4', '5', '6', '7', '8', '9' };
	// 0xBB3D is the standard CRC-16/ARC result for these nine digits, so this tests both the table
	// and updateCrc.
	uint16_t check = 0;
	for (uint8_t byte : kCheckData)
		check = updateCrc(_crcTable, check, byte);
	TARVEX_ASSERT(check == 0xBB3D);
}

uint16_t GameDetection::gln_get_buffer_crc(const void *data, size_t length, size_t zeroBytes) {
	if (!_crcTableBuilt)
		buildCrcTable();
	const uint8_t *bytes = static_cast<const uint8_t *>(data);
	uint16_t crc = 0;
	for (size_t i = 0; i < length; ++i)
		crc = updateCrc(_crcTable, crc, bytes[i]);
	for (size_t i = 0; i < zeroBytes; ++i)
		crc = updateCrc(_crcTable, crc, 0);
	return crc;
}

const char *GameDetection::gln_gameid_get_game_name() {
	if (!_gameName) {
		if (!_startData)
			return nullptr;
		const Level9GameEntry *game = gln_gameid_identify_game();
		// An empty string records a search that found nothing, so it is not repeated; null means
		// not searched yet.
		_gameName = game && game->name ? game->name : "";
	}
	return *_gameName ? _gameName : nullptr;
}

void GameDetection::gln_gameid_game_name_reset() {
	_gameName = nullptr;
}

} // namespace Level9
} // namespace Glk
