#include "common/memstream.h"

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

} // namespace Common
