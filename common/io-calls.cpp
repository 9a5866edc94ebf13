#include "common/io-calls.h"

#include "common/dependency-recorder.h"
#include "common/io-faults.h"

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace Common::Io {

namespace {

std::atomic<IoFaultInjector *> g_injector{nullptr};

IoFault faultBefore(IoCall call) {
	IoFaultInjector *injector = g_injector.load(std::memory_order_acquire);
	return injector ? injector->before(call) : IoFault();
}

// A shortened read still asks for something, and a directory read for room
// enough for the longest entry.
size_t shortened(size_t size, size_t least) {
	const size_t half = size / 2;
	return half >= least ? half : (size < least ? size : least);
}

// A failure that does not just say the path names nothing may pass (an
// I/O error, a descriptor limit, a permission since given): what was
// examined through the call is then not the tree's lasting answer.
void noteFailure() {
	if (namesNothing(errno))
		return;
	if (DependencyRecorder *recorder = dependencyRecorder()) {
		const int error = errno;
		recorder->callFailed(error);
		errno = error;
	}
}

// Makes `attempt` until it is not interrupted. `attempt` gets whether the
// injector asked for a short count; an injected error stands for the
// attempt, an injected EINTR included, which is then made again.
template <typename Result, typename Attempt>
Result retried(IoCall call, Attempt attempt) {
	for (;;) {
		const IoFault fault = faultBefore(call);
		Result result;
		if (fault.kind == IoFault::kError) {
			errno = fault.error;
			result = -1;
		} else {
			result = attempt(fault.kind == IoFault::kShortCount);
		}
		if (result >= 0)
			return result;
		if (errno != EINTR) {
			noteFailure();
			return result;
		}
	}
}

} // namespace

void setIoFaultInjector(IoFaultInjector *injector) {
	g_injector.store(injector, std::memory_order_release);
}

int openAt(int dirFd, const char *name, int flags) {
	return retried<int>(IoCall::kOpen, [&](bool) { return ::openat(dirFd, name, flags); });
}

ssize_t read(int fd, void *buffer, size_t size) {
	return retried<ssize_t>(IoCall::kRead, [&](bool shortCount) { return ::read(fd, buffer, shortCount ? shortened(size, 1) : size); });
}

ssize_t pread(int fd, void *buffer, size_t size, off_t offset) {
	return retried<ssize_t>(IoCall::kRead,
	                        [&](bool shortCount) { return ::pread(fd, buffer, shortCount ? shortened(size, 1) : size, offset); });
}

int statAt(int dirFd, const char *name, struct stat &st, int flags) {
	return retried<int>(IoCall::kStat, [&](bool) { return ::fstatat(dirFd, name, &st, flags); });
}

int statDescriptor(int fd, struct stat &st) {
	return retried<int>(IoCall::kStat, [&](bool) { return ::fstat(fd, &st); });
}

ssize_t readDirectory(int fd, void *buffer, size_t size) {
	return retried<ssize_t>(IoCall::kReadDirectory, [&](bool shortCount) {
		return ::getdents64(fd, buffer, shortCount ? shortened(size, 512) : size);
	});
}

int close(int fd) {
	const IoFault fault = faultBefore(IoCall::kClose);
	if (fault.kind != IoFault::kError)
		return ::close(fd);
	// As Linux does: the descriptor is gone, whatever the answer.
	::close(fd);
	errno = fault.error;
	return -1;
}

} // namespace Common::Io
