// The signature test of Adventure Game Studio files.

#include "engines/ags/game_file.h"
#include "common/memstream.h"
#include "fuzz/fuzz_support.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	guarded([&] {
		Common::MemoryReadStream file(data, uint32_t(size));
		AGS::isAgsGameFile(file);
	});
	return 0;
}
