/*
 * Maps positions in the joined user data to bytes of a source stream. read() passes 2048-byte
 * sectors straight through; for larger ones it copies sector by sector from one buffer, which
 * fillBuffer reloads when a sector is not in it. Both routes advance _pos only by the bytes
 * delivered. seek() just sets _pos, since the source is positioned before each source read.
 */
#include "common/cd-sector-stream.h"

#include "common/textconsole.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Common {

CdSectorStream::CdSectorStream(SeekableReadStream *source, int64_t begin, int64_t sectorCount, uint32_t sectorSize,
                               uint32_t userOffset, DisposeAfterUse dispose)
	: _source(source), _begin(begin < 0 ? 0 : begin), _sectorSize(sectorSize), _userOffset(userOffset), _dispose(dispose) {
	TARVEX_ASSERT(source);
	TARVEX_ASSERT(userOffset + kUserDataSize <= sectorSize);
	const int64_t available = source->size() - _begin;
	// With 10000 bytes after _begin and 2352-byte sectors, whole is 4 and the last 592 bytes are
	// dropped.
	const int64_t whole = available > 0 ? available / sectorSize : 0;
	_sectorCount = std::clamp<int64_t>(sectorCount, 0, whole);
}

CdSectorStream::~CdSectorStream() {
	if (_dispose == YES)
		delete _source;
}

void CdSectorStream::clearErr() {
	_eos = false;
	_err = false;
	_source->clearErr();
}

uint32_t CdSectorStream::read(void *dataPtr, uint32_t dataSize) {
	uint8_t *dst = static_cast<uint8_t *>(dataPtr);
	const int64_t end = std::min<int64_t>(size(), _pos + dataSize);
	uint32_t done = 0;
	if (cooked()) {
		done = readCooked(dst, static_cast<uint32_t>(end - _pos));
	} else {
		while (_pos < end) {
			const int64_t sector = _pos / kUserDataSize;
			if (!buffered(sector)) {
				const int64_t lastSector = (end - 1) / kUserDataSize;
				if (!fillBuffer(sector, std::min<int64_t>(lastSector - sector + 1, kBufferSectors)))
					break;
			}
			const uint32_t within = static_cast<uint32_t>(_pos % kUserDataSize);
			const uint32_t count = static_cast<uint32_t>(std::min<int64_t>(kUserDataSize - within, end - _pos));
			// For 2352-byte sectors with user data at 16, position 5000 is byte 904 of sector 2,
			// which lies 2 * 2352 + 16 + 904 = 5624 bytes after _begin.
			const uint8_t *user = _buffer.get() + (sector - _bufferFirst) * _sectorSize + _userOffset;
			std::memcpy(dst + done, user + within, count);
			done += count;
			_pos += count;
		}
	}
	// A read that ends exactly at the last byte does not set eos; asking for more does.
	if (done < dataSize)
		_eos = true;
	return done;
}

uint32_t CdSectorStream::readCooked(uint8_t *dst, uint32_t wanted) {
	uint32_t got = 0;
	if (wanted && _source->seek(_begin + _pos, SEEK_SET))
		got = _source->read(dst, wanted);
	if (got < wanted)
		_err = true;
	_pos += got;
	return got;
}

// Keeps what whole sectors a short source read gave, so the bytes before a
// fault still reach the caller.
bool CdSectorStream::fillBuffer(int64_t firstSector, int64_t count) {
	if (!_buffer)
		_buffer.reset(new uint8_t[kBufferSectors * _sectorSize]);
	const uint32_t wanted = static_cast<uint32_t>(count * _sectorSize);
	uint32_t got = 0;
	if (_source->seek(_begin + firstSector * _sectorSize, SEEK_SET))
		got = _source->read(_buffer.get(), wanted);
	if (got < wanted)
		_err = true;
	// After a failed seek got is 0, so the count becomes 0 and no sector passes as buffered.
	_bufferFirst = firstSector;
	_bufferCount = got / _sectorSize;
	return _bufferCount > 0;
}

bool CdSectorStream::seek(int64_t offset, int whence) {
	int64_t target;
	if (!computeSeekTarget(_pos, size(), offset, whence, target))
		return false;
	_pos = target;
	_eos = false;
	return true;
}

} // namespace Common
