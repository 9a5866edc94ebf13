#ifndef TOOLS_TARVEX_DETECT_CODES_H
#define TOOLS_TARVEX_DETECT_CODES_H

// `codes`: the host's language, platform and GUI-option codes with their
// numbers, the text codes settings store, and what each means.

#include "tools/tarvex-detect/command.h"
#include "tools/tarvex-detect/json-records.h"

#include <ostream>

namespace TarvexDetect {

// {"languages": [{"number", "code", "description"}], "platforms": [...], "guiOptions": [...]}
Json codesToJson();
void printCodes(std::ostream &out);

extern const CommandRow kCodesCommand;

} // namespace TarvexDetect

#endif
