// SCUMM data files: the bundle directory and one member served through
// seek and read, under a mask byte, and a byte range of the file.
//
// Input: the member name (length byte, then its bytes), the mask byte, a
// seek offset (two bytes), then the file.

#include "engines/scumm/file.h"
#include "fuzz/fuzz_support.h"

using namespace FuzzSupport;

namespace {

void readAround(Scumm::ScummFile &file, uint16_t offset) {
	const int64_t size = file.size();
	if (size <= 0)
		return;
	uint8_t buffer[512];
	file.seek(offset % size);
	file.read(buffer, sizeof buffer);
	file.seek(-int64_t(offset % size), SEEK_END);
	file.read(buffer, sizeof buffer);
	file.seek(0);
	drain(file);
	file.eos();
	file.pos();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const std::string member = cursor.text(40);
	const uint8_t mask = cursor.byte();
	const uint16_t offset = cursor.u16();
	const std::string path = Scratch::write("bundle.la0", cursor.restData(), cursor.restSize());

	guarded([&] {
		Scumm::ScummFile file;
		if (!file.open(Common::Path(path.c_str())))
			return;
		if (file.openSubFile(Common::String(member.c_str()))) {
			file.setMaskByte(mask);
			readAround(file, offset);
		}
		file.resetSubfile();
		const int64_t fileSize = file.size();
		if (fileSize > 0) {
			const int32_t start = int32_t(offset % fileSize);
			file.setSubfileRange(start, int32_t((fileSize - start) / 2));
			readAround(file, offset);
		}
	});
	return 0;
}
