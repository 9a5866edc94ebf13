#include "common/posix-read-stream.h"

#include "common/dependency-recorder.h"
#include "common/descriptor-cache.h"
#include "common/fs-cache.h"
#include "common/fs-observer.h"
#include "common/io-calls.h"
#include "common/path-at.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace Common {

namespace {

const char kNotRegular[] = "not a regular file";

// The scope's descriptors, or null outside a scope.
DescriptorCache *scopeDescriptors() {
	FSCache *cache = installedFSCache();
	return cache ? cache->descriptors() : nullptr;
}

// Opens a regular file relative to `dirFd`: its descriptor, or null with the
// reason in `failure`; `regular` tells whether the path was known to be a
// regular file when it failed, or may be one that could not be examined.
std::shared_ptr<const SharedDescriptor> openAt(const String &path, int dirFd, const char *name, bool checkFirst, String &failure,
                                               bool &regular) {
	FSObserver *observer = fsObserver();
	DependencyRecorder *recorder = dependencyRecorder();
	if (checkFirst) {
		if (observer)
			observer->statted(path);
		struct stat before;
		if (Io::statAt(dirFd, name, before, 0) != 0) {
			failure = std::strerror(errno);
			regular = !Io::namesNothing(errno);
			if (recorder && !regular)
				recorder->pathExamined(path, true, nullptr);
			return nullptr;
		}
		if (recorder)
			recorder->pathExamined(path, true, &before);
		if (!S_ISREG(before.st_mode)) {
			failure = kNotRegular;
			return nullptr;
		}
	}
	regular = true;
	if (observer) {
		observer->opened(path);
		observer->descriptorOpened(path);
	}
	int fd = Io::openAt(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0) {
		failure = std::strerror(errno);
		if (recorder && Io::namesNothing(errno))
			recorder->pathExamined(path, true, nullptr);
		return nullptr;
	}
	struct stat after;
	const bool statted = Io::statDescriptor(fd, after) == 0;
	if (!statted || !S_ISREG(after.st_mode)) {
		failure = statted ? kNotRegular : std::strerror(errno);
		regular = !statted;
		if (recorder && statted)
			recorder->pathExamined(path, true, &after);
		Io::close(fd);
		return nullptr;
	}
	if (recorder)
		recorder->fileOpened(path, after);
	return std::make_shared<const SharedDescriptor>(fd, after, path);
}

// Opens a regular file through the descriptor of its containing directory.
std::shared_ptr<const SharedDescriptor> openByPath(const String &path, bool checkFirst, String &failure, bool &regular) {
	const PathAt at(path);
	if (!at.valid()) {
		failure = std::strerror(at.error());
		return nullptr;
	}
	return openAt(path, at.dirFd(), at.name(), checkFirst, failure, regular);
}

// The descriptor of a regular file: the one the scope shares when it holds
// one, else a new one (left with the scope when there is one, as is a
// failure, so that no file is tried twice in a scope).
std::shared_ptr<const SharedDescriptor> openRegularFile(const String &path, bool checkFirst, String &failure, bool &regular) {
	DescriptorCache *descriptors = scopeDescriptors();
	if (!descriptors)
		return openByPath(path, checkFirst, failure, regular);
	if (const DescriptorCache::OpenedFile *known = descriptors->file(path)) {
		FSObserver *observer = fsObserver();
		if (observer && known->descriptor)
			observer->opened(path);
		DependencyRecorder *recorder = dependencyRecorder();
		if (recorder && known->descriptor)
			recorder->fileOpened(path, known->descriptor->status());
		failure = known->failure;
		regular = known->regular;
		return known->descriptor;
	}
	DescriptorCache::OpenedFile opened;
	const char *name = nullptr;
	const int dirFd = descriptors->directoryOf(path, name);
	if (dirFd >= 0)
		opened.descriptor = openAt(path, dirFd, name, checkFirst, opened.failure, opened.regular);
	else
		opened.descriptor = openByPath(path, checkFirst, opened.failure, opened.regular);
	failure = opened.failure;
	regular = opened.regular;
	std::shared_ptr<const SharedDescriptor> descriptor = opened.descriptor;
	descriptors->keepFile(path, std::move(opened));
	return descriptor;
}

} // namespace

PosixReadStream *PosixReadStream::open(const String &path, int flags, String *failure, bool *unreadable) {
	String reason;
	PosixReadStream *stream = nullptr;
	bool regular = false;
	std::shared_ptr<const SharedDescriptor> file;
	if (path.empty())
		reason = std::strerror(ENOENT);
	else
		file = openRegularFile(path, !(flags & kSeenRegular), reason, regular);
	if (file) {
		const int64_t size = file->status().st_size;
		stream = new (std::nothrow) PosixReadStream(std::move(file), size, !(flags & kUnbuffered));
		if (!stream)
			reason = std::strerror(ENOMEM);
	}
	if (!stream && failure)
		*failure = reason;
	if (unreadable)
		*unreadable = !stream && regular;
	return stream;
}

PosixReadStream::PosixReadStream(std::shared_ptr<const SharedDescriptor> file, int64_t size, bool buffered)
    : _file(std::move(file)), _fd(_file->fd()), _size(size), _buffered(buffered) {}

PosixReadStream::~PosixReadStream() = default;

// Reads stop at the size the file had when it was opened, so size() and the
// data a caller sees always agree.
uint32_t PosixReadStream::read(void *dataPtr, uint32_t dataSize) {
	uint8_t *dst = static_cast<uint8_t *>(dataPtr);
	uint32_t done = 0;
	while (done < dataSize && _pos < _size && !_err) {
		uint32_t copied = copyFromBuffer(dst + done, dataSize - done);
		if (copied) {
			done += copied;
			continue;
		}
		if (!(!_buffered || dataSize - done >= kBufferSize ? readDirect(dst, dataSize, done) : fillBuffer()))
			break;
	}
	if (done < dataSize)
		_eos = true;
	return done;
}

uint32_t PosixReadStream::copyFromBuffer(uint8_t *dst, uint32_t wanted) {
	if (_pos < _bufferStart || _pos >= _bufferStart + _bufferLength)
		return 0;
	uint32_t offset = static_cast<uint32_t>(_pos - _bufferStart);
	uint32_t available = _bufferLength - offset;
	uint32_t count = wanted < available ? wanted : available;
	std::memcpy(dst, _buffer + offset, count);
	_pos += count;
	return count;
}

// False when nothing more can be had (an error, or the file shrank).
bool PosixReadStream::fillBuffer() {
	int64_t left = _size - _pos;
	uint32_t wanted = left < kBufferSize ? static_cast<uint32_t>(left) : kBufferSize;
	_bufferStart = _pos;
	_bufferLength = 0;
	return preadFully(_buffer, wanted, _pos, _bufferLength) && _bufferLength > 0;
}

// Large reads bypass the buffer. Advances `done`; false when nothing more
// can be had.
bool PosixReadStream::readDirect(uint8_t *dst, uint32_t dataSize, uint32_t &done) {
	int64_t left = _size - _pos;
	uint32_t wanted = dataSize - done;
	if (wanted > left)
		wanted = static_cast<uint32_t>(left);
	uint32_t got = 0;
	bool ok = preadFully(dst + done, wanted, _pos, got);
	_pos += got;
	done += got;
	return ok && got > 0;
}

// Repeats pread until `wanted` bytes, the end of the file or an error.
bool PosixReadStream::preadFully(uint8_t *dst, uint32_t wanted, int64_t offset, uint32_t &got) {
	got = 0;
	while (got < wanted) {
		const ssize_t n = Io::pread(_fd, dst + got, wanted - got, _base + offset + got);
		if (n < 0) {
			_err = true;
			_readError = errno;
			warnUnreadableFile(Path(_file->path()), std::strerror(_readError));
			return false;
		}
		if (n == 0)
			break;
		got += static_cast<uint32_t>(n);
	}
	return true;
}

void PosixReadStream::restrictTo(int64_t begin, int64_t length) {
	const int64_t end = _base + _size;
	_base = std::clamp<int64_t>(_base + begin, _base, end);
	_size = std::clamp<int64_t>(length, 0, end - _base);
	_pos = 0;
	_bufferStart = 0;
	_bufferLength = 0;
	_eos = false;
}

bool PosixReadStream::seek(int64_t offset, int whence) {
	int64_t target;
	if (!computeSeekTarget(_pos, _size, offset, whence, target))
		return false;
	_pos = target;
	_eos = false;
	return true;
}

} // namespace Common
