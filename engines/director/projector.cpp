/*
 * Finds the Director bundle of an executable and works out its version, and formats a version text
 * for the same kind of file. readVersion goes from the trailer to the bundle, compares the first
 * four bytes with the marker table and, when none matches, tries the version 3 layout. The helpers
 * read on from where the stream stands, so the order of seeks and reads matters. A step that fails
 * gives 0 instead of a guess.
 */
#include "engines/director/projector.h"

#include "common/byte-reader.h"
#include "common/stream.h"
#include "common/winexe.h"

#include <cstring>
#include <memory>

namespace Director {

namespace {

struct VersionMarker {
	uint8_t bytes[4];
	uint16_t version;
};

// Bundle markers, in file order.
const VersionMarker kVersionMarkers[] = {
	{{0x31, 0x30, 0x4A, 0x50}, 800},
	{{0x33, 0x39, 0x4A, 0x50}, 400},
	{{0x50, 0x4A, 0x39, 0x33}, 400},
	{{0x35, 0x39, 0x4A, 0x50}, 500},
	{{0x30, 0x30, 0x4A, 0x50}, 700},
};

const uint8_t kVersion3Start[] = {0x01, 0x00};
const uint16_t kVersion3 = 300;
const uint32_t kTrailerSize = 4;
const uint32_t kVersionResourceId = 1;

bool readExactly(Common::SeekableReadStream &file, void *buffer, uint32_t size) {
	return file.read(buffer, size) == size;
}

bool skipExactly(Common::SeekableReadStream &file, uint32_t count) {
	// The distance to the end is checked first, so a count that runs past it fails without a skip
	// being tried.
	return count <= file.size() - file.pos() && file.skip(count);
}

bool readByte(Common::SeekableReadStream &file, uint8_t &value) {
	return readExactly(file, &value, 1);
}

// The header of a version 3 bundle, read from just after its first four
// bytes: three bytes, a non-zero word, then two names, each a length byte
// and its characters. The trailer must follow the last name directly.
bool isVersion3Bundle(Common::SeekableReadStream &file) {
	uint8_t word[4];
	uint8_t length = 0;
	if (!skipExactly(file, 3) || !readExactly(file, word, sizeof(word)))
		return false;
	if (word[0] == 0 && word[1] == 0 && word[2] == 0 && word[3] == 0)
		return false;
	for (int name = 0; name < 2; ++name) {
		if (!readByte(file, length) || !skipExactly(file, length))
			return false;
	}
	// In a file of 1004 bytes the second name has to end at position 1000; a gap or an overlap
	// means another format.
	return file.pos() == file.size() - kTrailerSize;
}

} // namespace

uint16_t WindowsProjector::readVersion(Common::SeekableReadStream &file) {
	const int64_t size = file.size();
	if (size < kTrailerSize || !file.seek(size - kTrailerSize))
		return 0;
	uint8_t trailer[kTrailerSize];
	uint32_t offset = 0;
	if (!readExactly(file, trailer, kTrailerSize) || !Common::ByteSpanReader(trailer).le32At(0, offset))
		return 0;
	if (offset == 0 || offset >= size - kTrailerSize || !file.seek(offset))
		return 0;

	uint8_t marker[4];
	if (!readExactly(file, marker, sizeof(marker)))
		return 0;
	for (const VersionMarker &known : kVersionMarkers) {
		if (std::memcmp(marker, known.bytes, sizeof(marker)) == 0)
			return known.version;
	}
	// Only two bytes are compared, but all four have been read, which leaves the stream where
	// isVersion3Bundle expects it.
	if (std::memcmp(marker, kVersion3Start, sizeof(kVersion3Start)) == 0 && isVersion3Bundle(file))
		return kVersion3;
	return 0;
}

Common::String WindowsProjector::versionText(Common::SeekableReadStream &file, uint16_t version) {
	// Either lookup may give null, for a file without resources or without this one; both cases
	// fall through to the text made from `version`.
	std::unique_ptr<Common::WinResources> resources(Common::WinResources::createFromEXE(&file));
	if (resources) {
		std::unique_ptr<Common::WinResources::VersionInfo> info(resources->getVersionResource(Common::WinResourceID(kVersionResourceId)));
		if (info) {
			const uint16_t *v = info->fileVersion;
			return Common::String::format("v%d.%d.%dr%d", v[0], v[1], v[2], v[3]);
		}
	}
	// The remainder is padded to two digits, so 805 would give v8.05 and 850 would give v8.50.
	return Common::String::format("v%d.%02d", version / 100, version % 100);
}

} // namespace Director
