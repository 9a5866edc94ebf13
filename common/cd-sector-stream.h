#ifndef COMMON_CD_SECTOR_STREAM_H
#define COMMON_CD_SECTOR_STREAM_H

// The user data of a run of CD sectors kept in a file, as one stream.
//
// A CD image stores each data sector either cooked (its 2048 bytes of user
// data only) or raw, with the sync pattern, header and error-correction
// bytes around the user data (2352 bytes a sector; 2336 without sync and
// header). The stream shows the 2048 user bytes of every sector one after
// the other, so a file system reader sees the disc as a plain image.
//
// Reads are range reads of the source: a read fetches the sectors it
// touches with one source read per run of at most kBufferSectors sectors
// and keeps the last run for the reads that follow; cooked sectors are read
// straight into the caller's buffer. Nothing else of the image is held.
// The sectors end where the source ends: a partial last sector is left out.
// A short read of the source where whole sectors were expected (the file
// shrank, an I/O error) sets err() as well as eos().

#include "common/stream.h"

#include <memory>

namespace Common {

class TARVEX_API CdSectorStream : public SeekableReadStream {
public:
	enum DisposeAfterUse { NO = 0, YES = 1 };

	static const uint32_t kUserDataSize = 2048;
	static const uint32_t kBufferSectors = 32;

	// `sectorCount` sectors of `sectorSize` bytes from `begin` in the source,
	// each with its user data at `userOffset` (userOffset + 2048 must not
	// exceed sectorSize). With dispose YES the source is deleted with this
	// stream.
	CdSectorStream(SeekableReadStream *source, int64_t begin, int64_t sectorCount, uint32_t sectorSize, uint32_t userOffset,
	               DisposeAfterUse dispose = NO);
	~CdSectorStream() override;
	CdSectorStream(const CdSectorStream &) = delete;
	CdSectorStream &operator=(const CdSectorStream &) = delete;

	uint32_t read(void *dataPtr, uint32_t dataSize) override;
	bool eos() const override { return _eos; }
	bool err() const override { return _err || _source->err(); }
	int readError() const override { return _source->readError(); }
	void clearErr() override;
	int64_t pos() const override { return _pos; }
	int64_t size() const override { return _sectorCount * kUserDataSize; }
	bool seek(int64_t offset, int whence = 0) override;

private:
	bool cooked() const { return _sectorSize == kUserDataSize; }
	uint32_t readCooked(uint8_t *dst, uint32_t wanted);
	bool buffered(int64_t sector) const { return sector >= _bufferFirst && sector < _bufferFirst + _bufferCount; }
	bool fillBuffer(int64_t firstSector, int64_t count);

	SeekableReadStream *_source;
	int64_t _begin;
	int64_t _sectorCount;
	uint32_t _sectorSize;
	uint32_t _userOffset;
	DisposeAfterUse _dispose;
	int64_t _pos = 0;
	bool _eos = false;
	bool _err = false;
	std::unique_ptr<uint8_t[]> _buffer;
	int64_t _bufferFirst = 0;
	int64_t _bufferCount = 0;
};

} // namespace Common

#endif
