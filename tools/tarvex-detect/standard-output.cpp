#include "tools/tarvex-detect/standard-output.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace TarvexDetect {

void writeStandardOutput(const std::string &text) {
	if (std::cout) {
		errno = 0;
		std::cout << text;
	}
	flushStandardOutput();
}

void flushStandardOutput() {
	if (std::cout) {
		errno = 0;
		std::cout.flush();
		if (std::cout)
			return;
	}
	// After an earlier failure, errno is what that write left, unless
	// something since replaced it.
	int error = errno ? errno : EIO;
	throw OutputError(std::string("cannot write to standard output: ") + std::strerror(error));
}

} // namespace TarvexDetect
