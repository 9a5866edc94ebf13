#include "common/memstream.h"

#include "common/textconsole.h"

#include <cstdlib>
#include <cstring>

namespace Common {

MemoryReadStream::MemoryReadStream(const uint8_t *dataPtr, uint32_t dataSize, DisposeAfterUse dispose)
	: _data(dataPtr), _size(dataPtr ? dataSize : 0), _dispose(dispose) {}

MemoryReadStream::~MemoryReadStream() {
	if (_dispose == YES)
		std::free(const_cast<uint8_t *>(_data));
}

uint32_t MemoryReadStream::read(void *dataPtr, uint32_t dataSize) {
	uint32_t available = _size - _pos;
	uint32_t count = dataSize < available ? dataSize : available;
	if (count < dataSize)
		_eos = true;
	if (count) {
		std::memcpy(dataPtr, _data + _pos, count);
		_pos += count;
	}
	return count;
}

bool MemoryReadStream::seek(int64_t offset, int whence) {
	int64_t target;
	if (!computeSeekTarget(_pos, _size, offset, whence, target))
		return false;
	_pos = static_cast<uint32_t>(target);
	_eos = false;
	return true;
}

uint32_t MemoryWriteStream::write(const void *dataPtr, uint32_t dataSize) {
	uint32_t room = _bufSize - _pos;
	uint32_t count = dataSize < room ? dataSize : room;
	if (count < dataSize)
		_err = true;
	if (count) {
		std::memcpy(_ptr + _pos, dataPtr, count);
		_pos += count;
	}
	return count;
}

bool MemoryWriteStream::seek(int64_t offset, int whence) {
	int64_t target;
	if (!SeekableReadStream::computeSeekTarget(_pos, _bufSize, offset, whence, target))
		return false;
	_pos = static_cast<uint32_t>(target);
	return true;
}

// Defined here rather than with the other ReadStream members: the copy it
// returns is a memory stream, and stream.h stays below memstream.h.
const uint32_t kCopyChunk = 64 * 1024;

// The buffer grows with the data actually delivered, so a huge count on a
// short stream costs only what the stream holds.
SeekableReadStream *ReadStream::readStream(uint32_t dataSize) {
	uint8_t *buffer = nullptr;
	uint32_t filled = 0;
	while (filled < dataSize) {
		uint32_t chunk = dataSize - filled < kCopyChunk ? dataSize - filled : kCopyChunk;
		uint8_t *grown = static_cast<uint8_t *>(std::realloc(buffer, filled + chunk));
		if (!grown) {
			std::free(buffer);
			::error("Common::ReadStream::readStream: failure to allocate %u bytes", filled + chunk);
		}
		buffer = grown;
		uint32_t got = read(buffer + filled, chunk);
		filled += got;
		if (got < chunk)
			break;
	}
	return new MemoryReadStream(buffer, filled, MemoryReadStream::YES);
}

} // namespace Common
