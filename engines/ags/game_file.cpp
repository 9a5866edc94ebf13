/*
 * Recognises a game file by its signature, comparing the stream's first bytes and, when those
 * differ, its last twelve.
 */
#include "engines/ags/game_file.h"

#include <cstdio>
#include <cstring>

namespace AGS {

namespace {

const uint8_t kDataFileHead[] = {'C', 'L', 'I', 'B', 0x1A};
const uint8_t kExecutableTail[] = {'C', 'L', 'I', 'B', 0x01, 0x02, 0x03, 0x04, 'S', 'I', 'G', 'E'};

// Refuses a length over the 16-byte buffer before reading and counts a short read as no match, so
// memcmp compares filled bytes only.
bool nextBytesAre(Common::SeekableReadStream &file, const uint8_t *expected, uint32_t length) {
	uint8_t buffer[16];
	return length <= sizeof(buffer) && file.read(buffer, length) == length && std::memcmp(buffer, expected, length) == 0;
}

} // namespace

bool isAgsGameFile(Common::SeekableReadStream &file) {
	if (nextBytesAre(file, kDataFileHead, sizeof(kDataFileHead)))
		return true;
	// A file shorter than the trailer cannot seek there and has none.
	const int64_t tailLength = sizeof(kExecutableTail);
	return file.seek(-tailLength, SEEK_END) && nextBytesAre(file, kExecutableTail, sizeof(kExecutableTail));
}

} // namespace AGS
