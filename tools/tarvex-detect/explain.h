#ifndef TOOLS_TARVEX_DETECT_EXPLAIN_H
#define TOOLS_TARVEX_DETECT_EXPLAIN_H

// `explain DIR`: why a directory's copy was recognised as it was, or not at
// all (scan/explain.h), as text for the user or as one JSON document.

#include "scan/explain.h"
#include "tools/tarvex-detect/command.h"
#include "tools/tarvex-detect/json-records.h"

#include <ostream>
#include <string>
#include <vector>

namespace TarvexDetect {

// Per engine its answer and rule, the games it found, its nearest rows with
// one line per file, and its trace; then how many engines had nothing to say.
void printExplanation(std::ostream &out, const Scan::DirectoryExplanation &explanation);
// The document the command's help describes.
Json explanationToJson(const Scan::DirectoryExplanation &explanation, const std::vector<std::string> &notices);

extern const CommandRow kExplainCommand;

} // namespace TarvexDetect

#endif
