// Apple II disk images of every ending, with the nibble and WOZ decoders
// behind ".nib" and ".woz", read back as sectors.
//
// Input: the ending (one byte), read parameters (track, sector, offset,
// size, sector limit: one byte each), then the image. Fixed-size images
// are built from block records (see sparseImage), except when the ending
// byte's top bit asks for the bytes as they are; ".woz" is always taken as
// it is.

#include "engines/adl/disk.h"
#include "fuzz/fuzz_support.h"

#include <memory>

using namespace FuzzSupport;

namespace {

struct Geometry {
	const char *ending;
	size_t imageSize;
	size_t blockSize;
};

const Geometry kGeometries[] = {
	{"dsk", 35 * 16 * 256, 256}, {"d13", 35 * 13 * 256, 256}, {"nib", 35 * 6656, 256},
	{"woz", 0, 0},               {"xfd", 40 * 18 * 128, 128}, {"img", 40 * 8 * 512, 512},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const uint8_t selector = cursor.byte();
	const Geometry &geometry = kGeometries[(selector & 0x7f) % 6];
	const uint32_t track = cursor.byte(), sector = cursor.byte(), offset = cursor.byte(), length = cursor.byte() % 8,
	               limit = cursor.byte() % 20;

	const bool raw = geometry.imageSize == 0 || (selector & 0x80);
	const std::vector<uint8_t> image = raw ? cursor.rest() : sparseImage(cursor, geometry.imageSize, geometry.blockSize);
	const std::string name = std::string("disk.") + geometry.ending;
	const std::string path = Scratch::write(name, image);

	Adl::DiskImage disk;
	bool opened = false;
	guarded([&] { opened = disk.open(Common::String(path.c_str())); });
	if (!opened)
		return 0;
	const uint32_t tracks = disk.getTracks() ? disk.getTracks() : 1;
	const uint32_t sectors = disk.getSectorsPerTrack() ? disk.getSectorsPerTrack() : 1;
	guarded([&] {
		std::unique_ptr<Common::SeekableReadStream> stream(
			disk.createReadStream(track % tracks, disk.getFirstSector() + sector % sectors, offset, length, limit));
		if (stream)
			drain(*stream);
	});
	// Out of the geometry: an error, never a read.
	guarded([&] { std::unique_ptr<Common::SeekableReadStream> stream(disk.createReadStream(track, sector, offset, length)); });
	guarded([&] {
		Adl::DataBlock_PC block(&disk, uint8_t(track % tracks), uint8_t(disk.getFirstSector() + sector % sectors), uint16_t(offset));
		std::unique_ptr<Common::SeekableReadStream> stream(block.createReadStream());
		if (stream)
			drain(*stream);
	});
	return 0;
}
