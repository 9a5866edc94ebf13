// Known Level 9 game copies, patches and version 1 layouts.

#include "engines/glk/level9/game_detection.h"
#include "engines/glk/level9/scanner.h"

namespace Glk {
namespace Level9 {

// Keep rows of one id together, or forEachGameId visits that id twice. The Snowball rows share a
// length, so their checksums, 92 and 47, separate them when the CRC is ignored.
const Level9GameEntry GAME_TABLE[] = {
	{ 33587, 183, 58028, "adrianmole1", "Adrian Mole I", "pt. 1/Commodore 64" },
	{ 24491, 92, 41737, "snowball", "Snowball", "Amstrad CPC" },
	{ 24491, 47, 35490, "snowball", "Snowball", "MSX" },
	{ 0, 0, 0, nullptr, nullptr, nullptr }
};

const Level9PatchEntry PATCH_TABLE[] = {
	{ 29712, 94, 0x60be, 112, 0x6cef },
	{ 0, 0, 0, 0, 0 }
};

// ScanV1 needs both dictionary bytes to agree: two rows begin with 0x15 and differ in 0x5d and
// 0x6c.
const Level9V1GameInfo V1_GAME_INFO[kLevel9V1GameCount] = {
	{ 0x1a, 0x24, 301, { 0, -75, 128, -43, 208 }, 944, 3968, 18519 },
	{ 0x20, 0x3b, 283, { -1411, 0, -1288, -1248, 0 }, 2048, 4096, 14801 },
	{ 0x14, 0xff, 153, { -214, 0, 0, 0, 0 }, 2592, 5823, 16909 },
	{ 0x15, 0x5d, 252, { -15984, 0, -15664, -15520, 256 }, 16672, -15261, 14728 },
	{ 0x15, 0x6c, 284, { -240, 0, -80, -80, -80 }, 768, 6448, 15383 }
};

} // namespace Level9
} // namespace Glk
