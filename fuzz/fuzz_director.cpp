// Director files: a Windows projector's trailer, bundle marker and version
// text, and the naming lines at the start of a stand-alone movie.

#include "engines/director/movie_texts.h"
#include "engines/director/projector.h"
#include "common/memstream.h"
#include "fuzz/fuzz_support.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	guarded([&] {
		Common::MemoryReadStream file(data, uint32_t(size));
		const uint16_t version = Director::WindowsProjector::readVersion(file);
		Director::WindowsProjector::versionText(file, version ? version : 400);
	});
	guarded([&] {
		Common::MemoryReadStream movie(data, uint32_t(size));
		Director::MovieTexts texts;
		texts.overrideFrom(movie);
		texts.versionNumber();
	});
	return 0;
}
