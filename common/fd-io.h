#ifndef COMMON_FD_IO_H
#define COMMON_FD_IO_H

// Whole transfers over a file descriptor. A call the kernel interrupts
// (EINTR) is made again, and a short count is continued where it stopped,
// so a caller sees only the transfer done, the end of the input, or a real
// failure with errno telling which.

#include "common/api.h"

#include <cstddef>
#include <string>

#include <sys/types.h>

namespace Common {

// Writes all `size` bytes; false, with errno set, when the descriptor takes
// no more.
TARVEX_API bool writeAll(int fd, const void *data, size_t size);
TARVEX_API bool writeAll(int fd, const std::string &bytes);

// The same over a connected socket: a peer that has gone makes it fail with
// EPIPE instead of raising SIGPIPE.
TARVEX_API bool sendAll(int socket, const std::string &bytes);

enum class ReadAllResult {
	kComplete, // the end of the input was reached
	kFailed,   // errno says why
	kTooLarge  // the input holds more than the limit
};

// Reads up to the end of the input and appends it to `bytes`, `limit`
// bytes at most: the read stops with kTooLarge as soon as the input proves
// longer. On a failure what was read so far stays appended.
TARVEX_API ReadAllResult readAll(int fd, size_t limit, std::string &bytes);

// One read(2) of at most `size` bytes, made again when interrupted: the
// count read, 0 at the end of the input, or -1 with errno set.
TARVEX_API ssize_t readSome(int fd, void *buffer, size_t size);

} // namespace Common

#endif
