// WinAGI project files, in both forms: the record form with its trailer
// and the INI form.

#include "engines/agi/wagparser.h"
#include "fuzz/fuzz_support.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Scratch::write("game.wag", data, size);
	guarded([&] {
		Agi::WagFileParser parser;
		if (!parser.parse(Scratch::node("game.wag")))
			return;
		for (const Agi::WagProperty &property : parser.getProperties()) {
			if (Agi::WagFileParser::checkAgiVersionProperty(property))
				Agi::WagFileParser::convertToAgiVersionNumber(property);
		}
		for (int32_t code : {Agi::kWagDescription, Agi::kWagGameId, Agi::kWagInterpreterVersion,
		                     Agi::kWagLastEdit, Agi::kWagGameVersion})
			if (const Agi::WagProperty *property = parser.getProperty(code))
				(void)property->getData();
	});
	return 0;
}
