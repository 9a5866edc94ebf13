#include "common/fd-io.h"

#include "common/io-calls.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace Common {

namespace {

// Hands the bytes to `put` until all are taken. `put` makes one system call
// and returns its count.
template <typename Put>
bool putAll(const char *data, size_t size, Put put) {
	while (size > 0) {
		const ssize_t done = put(data, size);
		if (done < 0 && errno == EINTR)
			continue;
		if (done < 0)
			return false;
		// No progress from a write that reports no error: nothing more will go.
		if (done == 0) {
			errno = EIO;
			return false;
		}
		data += done;
		size -= static_cast<size_t>(done);
	}
	return true;
}

} // namespace

bool writeAll(int fd, const void *data, size_t size) {
	return putAll(static_cast<const char *>(data), size,
	              [fd](const char *bytes, size_t count) { return ::write(fd, bytes, count); });
}

bool writeAll(int fd, const std::string &bytes) {
	return writeAll(fd, bytes.data(), bytes.size());
}

bool sendAll(int socket, const std::string &bytes) {
	return putAll(bytes.data(), bytes.size(),
	              [socket](const char *data, size_t count) { return ::send(socket, data, count, MSG_NOSIGNAL); });
}

ssize_t readSome(int fd, void *buffer, size_t size) {
	return Io::read(fd, buffer, size);
}

ReadAllResult readAll(int fd, size_t limit, std::string &bytes) {
	char buffer[65536];
	size_t taken = 0;
	for (;;) {
		const ssize_t got = readSome(fd, buffer, sizeof(buffer));
		if (got < 0)
			return ReadAllResult::kFailed;
		if (got == 0)
			return ReadAllResult::kComplete;
		if (static_cast<size_t>(got) > limit - taken)
			return ReadAllResult::kTooLarge;
		bytes.append(buffer, static_cast<size_t>(got));
		taken += static_cast<size_t>(got);
	}
}

} // namespace Common
