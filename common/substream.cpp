/*
 * Maps window-relative reads and seeks onto absolute positions in the parent stream. The cursor
 * stays between _begin and _end, which the constructor first fits inside the parent.
 */
#include "common/substream.h"

#include "common/textconsole.h"

#include <cstdio>

namespace Common {

namespace {

int64_t clampToRange(int64_t value, int64_t low, int64_t high) {
	return value < low ? low : (value > high ? high : value);
}

} // namespace

SeekableSubReadStream::SeekableSubReadStream(SeekableReadStream *parentStream, int64_t begin, int64_t end, DisposeAfterUse dispose)
	: _parent(parentStream), _dispose(dispose) {
	TARVEX_ASSERT(parentStream);
	int64_t parentSize = parentStream->size();
	if (parentSize < 0)
		parentSize = 0;
	_begin = clampToRange(begin, 0, parentSize);
	// Using _begin as the lower bound keeps the window from being negative: begin 50 and end 20
	// give an empty window at 50.
	_end = clampToRange(end, _begin, parentSize);
	_pos = _begin;
}

SeekableSubReadStream::~SeekableSubReadStream() {
	if (_dispose == YES)
		delete _parent;
}

// The parent is positioned on every read, so several windows (or the
// parent's own user) can share one parent stream.
uint32_t SeekableSubReadStream::read(void *dataPtr, uint32_t dataSize) {
	int64_t available = _end - _pos;
	uint32_t wanted = static_cast<int64_t>(dataSize) < available ? dataSize : static_cast<uint32_t>(available);
	uint32_t got = 0;
	if (wanted && _parent->seek(_pos, SEEK_SET))
		got = _parent->read(dataPtr, wanted);
	_pos += got;
	// Reading exactly up to the end leaves the flag clear; a failed parent seek raises it too.
	if (got < dataSize)
		_eos = true;
	return got;
}

bool SeekableSubReadStream::seek(int64_t offset, int whence) {
	int64_t target;
	if (!computeSeekTarget(_pos - _begin, _end - _begin, offset, whence, target))
		return false;
	_pos = _begin + target;
	// SeekableReadStream's line reading depends on this reset after looking ahead at the end.
	_eos = false;
	return true;
}

} // namespace Common
