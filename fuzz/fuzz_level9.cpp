// Level 9 story files: the code scanner (all three versions, with the
// version 1 code position asked for) and the identification by length,
// checksum and CRC.

#include "engines/glk/level9/game_detection.h"
#include "engines/glk/level9/scanner.h"
#include "fuzz/fuzz_support.h"

#include <memory>

using namespace FuzzSupport;
using namespace Glk::Level9;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	if (size == 0 || size > 65535)
		return 0;
	// An exact copy, so that any read past the file is a sanitizer report.
	std::unique_ptr<uint8_t[]> file(new uint8_t[size]);
	std::copy(data, data + size, file.get());
	const uint32_t fileSize = uint32_t(size);

	guarded([&] {
		Scanner scanner;
		const uint8_t *dictionary = nullptr;
		const uint8_t *code = nullptr;
		scanner.scanner(file.get(), fileSize, &dictionary, &code);
		scanner.v1Game();
	});
	guarded([&] {
		Scanner scanner;
		scanner.scan(file.get(), fileSize);
		scanner.ScanV2(file.get(), fileSize);
		scanner.ScanV1(file.get(), fileSize);
	});
	guarded([&] {
		const uint8_t *start = file.get();
		uint32_t length = fileSize;
		GameDetection detection(start, length);
		detection.gln_gameid_identify_game();
		detection.gln_gameid_get_game_name();
	});
	return 0;
}
