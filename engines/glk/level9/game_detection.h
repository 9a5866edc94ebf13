#ifndef ENGINES_GLK_LEVEL9_GAME_DETECTION_H
#define ENGINES_GLK_LEVEL9_GAME_DETECTION_H

// Identifies a Level 9 game from its data.
//
// The game data of length L + 1 starts with L as a 16-bit little-endian
// value and ends with a checksum byte at offset L. Version 1 games have no
// such header: they are recognised by fixed bytes at offsets 4, 5, 10 and 11
// and by offsets 20-21 repeating at 22-23, keep L at offset 28 and are
// checksummed by adding up bytes 0 to L. A game is known by (L, checksum,
// CRC-16/ARC of its L + 1 bytes followed by two zero bytes); a patch table
// maps the values of patched copies back to those of the original.
//
// Nothing is read outside the `fileSize` bytes at the start pointer.

#include <cstddef>
#include <cstdint>

namespace Glk {
namespace Level9 {

// One known game copy; a row with length 0 ends the table. Rows of one
// game are consecutive.
struct Level9GameEntry {
	uint32_t length;
	uint8_t checksum;
	uint16_t crc;
	const char *gameId;
	const char *name;
	const char *extra;
};

// A patched copy (length, newChecksum, newCrc) of the game known as
// (length, oldChecksum, oldCrc); a row with length 0 ends the table.
struct Level9PatchEntry {
	uint32_t length;
	uint8_t oldChecksum;
	uint16_t oldCrc;
	uint8_t newChecksum;
	uint16_t newCrc;
};

extern const Level9GameEntry GAME_TABLE[];
extern const Level9PatchEntry PATCH_TABLE[];

class GameDetection {
public:
	// Keeps references to the caller's start pointer and size, which must
	// outlive the object; they may change between calls. The tables default
	// to the built-in ones.
	GameDetection(const uint8_t *&startData, uint32_t &fileSize,
	              const Level9GameEntry *games = GAME_TABLE, const Level9PatchEntry *patches = PATCH_TABLE);

	// The row of the game at the start pointer, or null.
	const Level9GameEntry *gln_gameid_identify_game();

	// The game length identification reads, false when the data is too
	// short or the length leaves no checksum byte inside it. Only the first
	// 30 bytes are read: the size may be that of data longer than they are.
	bool gameLength(uint32_t &length) const;

	// First row with equal values (the CRC not compared when `ignoreCrc`), or null.
	const Level9GameEntry *gln_gameid_lookup_game(uint32_t length, uint8_t checksum, uint16_t crc, bool ignoreCrc) const;
	// First row whose patched values are equal, or null.
	const Level9PatchEntry *gln_gameid_lookup_patch(uint32_t length, uint8_t checksum, uint16_t crc) const;

	// CRC-16/ARC of `length` bytes of `data` followed by `zeroBytes` zero bytes.
	uint16_t gln_get_buffer_crc(const void *data, size_t length, size_t zeroBytes = 0);

	// Title of the identified game, identified on the first call and cached;
	// null when there is no data or no row.
	const char *gln_gameid_get_game_name();
	void gln_gameid_game_name_reset();

private:
	bool isVersion1Layout() const;
	void buildCrcTable();

	const uint8_t *&_startData;
	uint32_t &_fileSize;
	const Level9GameEntry *_games;
	const Level9PatchEntry *_patches;
	uint16_t _crcTable[256] = {};
	bool _crcTableBuilt = false;
	const char *_gameName = nullptr;
};

} // namespace Level9
} // namespace Glk

#endif
