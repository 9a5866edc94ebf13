// Apple DOS 3.3 disks: the catalogue, and one named file read back.
//
// Input: the file name as the catalogue gives it (high bits cleared,
// trailing spaces dropped; length byte, then its bytes), the read offset
// (one byte), then the image as block records of one sector each (see
// sparseImage).

#include "engines/adl/files.h"
#include "fuzz/fuzz_support.h"

#include <memory>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const std::string fileName = cursor.text(30);
	const uint32_t offset = cursor.byte();
	const std::vector<uint8_t> image = sparseImage(cursor, 35 * 16 * 256, 256);
	const std::string path = Scratch::write("dos.dsk", image);

	Adl::Files_AppleDOS files;
	bool opened = false;
	guarded([&] { opened = files.open(Common::String(path.c_str())); });
	if (!opened)
		return 0;
	const Common::String name(fileName.c_str());
	guarded([&] {
		std::unique_ptr<Common::SeekableReadStream> stream(files.createReadStream(name, offset));
		if (stream)
			drain(*stream);
	});
	if (!files.exists(name))
		return 0;
	guarded([&] {
		Adl::DataBlockPtr block = files.getDataBlock(name);
		std::unique_ptr<Common::SeekableReadStream> stream(block->createReadStream());
		if (stream)
			drain(*stream);
	});
	return 0;
}
