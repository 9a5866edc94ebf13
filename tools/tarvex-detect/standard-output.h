#ifndef TOOLS_TARVEX_DETECT_STANDARD_OUTPUT_H
#define TOOLS_TARVEX_DETECT_STANDARD_OUTPUT_H

// Standard output, which holds the data a command prints, and the one way
// its loss is reported: a write that fails throws OutputError, which main()
// turns into exit status 4. A reader that goes away ends the program by
// SIGPIPE instead, quietly, as `head` expects.

#include <stdexcept>
#include <string>

namespace TarvexDetect {

// Standard output could not be written (a full disk, a closed descriptor).
class OutputError : public std::runtime_error {
public:
	using std::runtime_error::runtime_error;
};

// Flushes standard output; throws OutputError, with the system's reason,
// when anything written to it so far was lost.
void flushStandardOutput();
// Writes and flushes; throws OutputError as flushStandardOutput does.
void writeStandardOutput(const std::string &text);

} // namespace TarvexDetect

#endif
