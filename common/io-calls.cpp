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

namespace {

alignas(struct dirent64) thread_local char t_entries[32 * 1024];

bool isDotEntry(const char *name) {
	return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

const struct dirent64 *DirectoryEntries::next() {
	for (;;) {
		while (_offset >= _length) {
			if (_done)
				return nullptr;
			const ssize_t got = readDirectory(_fd, t_entries, sizeof(t_entries));
			if (got <= 0) {
				_error = got < 0 ? errno : 0;
				_done = true;
				return nullptr;
			}
			_length = static_cast<size_t>(got);
			_offset = 0;
		}
		const struct dirent64 *entry = reinterpret_cast<const struct dirent64 *>(t_entries + _offset);
		_offset += entry->d_reclen;
		if (!isDotEntry(entry->d_name))
			return entry;
	}
}

void recordStat(DependencyRecorder *recorder, const String &path, bool followLinks, int result, const struct stat &st) {
	if (!recorder)
		return;
	const int error = errno;
	if (result == 0)
		recorder->pathExamined(path, followLinks, &st);
	else if (namesNothing(error))
		recorder->pathExamined(path, followLinks, nullptr);
	errno = error;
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
