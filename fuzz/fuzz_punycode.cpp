// Punycode: decoding of bare strings and of "xn--" file names, and the
// round trip of every text that encodes.

#include "common/punycode.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>
#include <cstring>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	const Common::String input(reinterpret_cast<const char *>(data), size);
	guarded([&] {
		Common::String decoded;
		Common::punycode_decode(input, decoded);
		Common::punycode_decodefilename(input);
		Common::punycode_decodefilename(Common::String("xn--") + input);
		Common::punycode_hasprefix(input);
		Common::punycode_needEncode(input);

		Common::String encoded, back;
		if (Common::punycode_encode(input, encoded)) {
			// What encodes must decode to itself.
			if (!Common::punycode_decode(encoded, back) || back != input)
				std::abort();
		}
		// A name that needs the "xn--" form and may stand in a path gets it back.
		const bool pathSafe = !input.contains('/') && std::memchr(data, 0, size) == nullptr;
		if (!encoded.empty() && pathSafe && Common::punycode_needEncode(input) &&
		    Common::punycode_decodefilename(Common::punycode_encodefilename(input)) != input)
			std::abort();
	});
	return 0;
}
