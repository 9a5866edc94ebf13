#ifndef ENGINES_GLK_LEVEL9_SCANNER_H
#define ENGINES_GLK_LEVEL9_SCANNER_H

// Finds the game code in a Level 9 story file.
//
// Level 9 files carry no signature. The scanner looks for a block of A-code
// (the games' bytecode) whose header is plausible and walks the code from its
// entry point, following jumps and subroutine calls; the offset whose walk
// covers the most code wins. Version 3 and 4 games are recognised by their
// header and checksum (`scan`), version 2 games by theirs (`ScanV2`), and
// version 1 games, which have no header, by a goto at the code start and by
// two words of their dictionary (`ScanV1`).
//
// Every 16-bit value in the data is little-endian. Bytes at offsets outside
// the file (before it or at and after `size`) read as zero: no reader looks
// outside the `size` bytes it is given, and every walk ends within the file.
// A call works in time linear in the file size, except `ScanV1` when the
// caller asks for the code position, which walks each candidate afresh but
// never more than the 9999 bytes a version 1 walk may cover.

#include <cstdint>

namespace Glk {
namespace Level9 {

enum L9GameTypes { kLevel9V1 = 0, kLevel9V2 = 1, kLevel9V3 = 2, kLevel9V4 = 3 };

// Where the data of a version 1 game lies; only the two dictionary bytes and
// the dictionary offset matter to the scanner.
struct Level9V1GameInfo {
	uint8_t dictionaryByte1;
	uint8_t dictionaryByte2;
	int32_t dictionaryOffset;
	int32_t tableOffsets[5];
	int32_t dataOffset;
	int32_t messageBase;
	int32_t messageBytes;
};

enum { kLevel9V1GameCount = 5 };
extern const Level9V1GameInfo V1_GAME_INFO[kLevel9V1GameCount];

class Scanner {
public:
	// Tries `scan`, `ScanV2` and `ScanV1` in that order and answers the first
	// offset found, or -1. `dictData` and `aCodePtr` (either may be null)
	// receive the dictionary and code positions of a version 1 game.
	long scanner(const uint8_t *startFile, uint32_t size, const uint8_t **dictData = nullptr, const uint8_t **aCodePtr = nullptr);

	// Offset of version 3 or 4 code, or -1; sets the detected version.
	long scan(const uint8_t *startFile, uint32_t size);
	// Offset of version 2 code, or -1.
	long ScanV2(const uint8_t *startFile, uint32_t size);
	// 0 once the code position is stored through the `aCodePtr` given to
	// `scanner`; -1 when no code was found or there is nowhere to store it.
	long ScanV1(const uint8_t *startFile, uint32_t size);

	// Walks the code from `pos`, marking each instruction's first byte in
	// `image` (fileSize bytes) with 2; already marked bytes end a walk. `size`
	// grows by the bytes covered, `minPos` and `maxPos` widen to the walked
	// range, `jumpStopped` tells an exit instruction was met, and
	// `driverCallFound` (may be null) is set by a version 4 driver call.
	// Answers whether the code is plausible; `rts` is the answer of a return.
	bool ValidateSequence(const uint8_t *base, uint8_t *image, long pos, long acode, long &size, uint32_t fileSize,
	                      long &minPos, long &maxPos, bool rts, bool &jumpStopped, bool *driverCallFound);

	// Whether the driver call ending just before `pos` sets up its argument
	// the way version 4 games do (the twelve bytes before `pos` are examined).
	static bool CheckCallDriverV4(const uint8_t *base, uint32_t fileSize, long pos);

	// Operand readers; each advances `pos` past its operand.
	// A jump target: a signed byte relative to its own position when bit 5 of
	// `code` is set, else a 16-bit offset from `acode`.
	static long scangetaddr(int code, const uint8_t *base, uint32_t fileSize, long &pos, long acode);
	// A constant: one byte when bit 6 of `code` is set, else two.
	static void scangetcon(int code, long &pos);
	// A 16-bit value.
	static uint16_t scanmovewa5d0(const uint8_t *base, uint32_t fileSize, long &pos);

	L9GameTypes detectedVersion() const { return _detectedVersion; }
	// Row of V1_GAME_INFO found by `ScanV1`'s dictionary probe, or -1.
	int v1GameIndex() const { return _v1GameIndex; }
	// The row of the version 1 game found, or null when there is none.
	const Level9V1GameInfo *v1Game() const;

private:
	const uint8_t **_dictionaryOut = nullptr;
	const uint8_t **_codeOut = nullptr;
	L9GameTypes _detectedVersion = kLevel9V1;
	int _v1GameIndex = -1;
};

} // namespace Level9
} // namespace Glk

#endif
