// The input as a cue sheet beside two small CD images, "image.bin" (raw
// mode 1 sectors, with audio filler after them) and "track.iso" (cooked
// sectors), opened with openCueImage; an image it opens is read whole in
// pieces that cross sector boundaries, then at its middle and its end.

#include "common/cue-sheet.h"
#include "fuzz/fuzz_support.h"
#include "test/common/cd_image.h"

#include <cstdio>
#include <memory>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	static const bool laid = [] {
		const std::string raw = CdImage::sectors("MODE1/2352", 0, 24) + CdImage::sectors("AUDIO", 0, 4);
		const std::string cooked = CdImage::sectors("MODE1/2048", 0, 12);
		Scratch::write("image.bin", reinterpret_cast<const uint8_t *>(raw.data()), raw.size());
		Scratch::write("track.iso", reinterpret_cast<const uint8_t *>(cooked.data()), cooked.size());
		return true;
	}();
	(void)laid;
	Scratch::write("disc.cue", data, size);

	guarded([] {
		Common::String failure;
		std::unique_ptr<Common::SeekableReadStream> image(Common::openCueImage(Scratch::node("disc.cue"), failure));
		if (!image)
			return;
		uint8_t buffer[3001];
		while (image->read(buffer, sizeof buffer) == sizeof buffer) {
		}
		if (image->seek(image->size() / 2 - 7, SEEK_SET))
			image->read(buffer, sizeof buffer);
		if (image->seek(-1, SEEK_END))
			image->read(buffer, sizeof buffer);
	});
	return 0;
}
