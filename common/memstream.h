#ifndef COMMON_MEMSTREAM_H
#define COMMON_MEMSTREAM_H

// Streams over a block of memory.

#include "common/stream.h"

namespace Common {

// Reads a block of memory, optionally owning it (freed with free()).
class TARVEX_API MemoryReadStream : public SeekableReadStream {
public:
	enum DisposeAfterUse { NO = 0, YES = 1 };

	MemoryReadStream(const uint8_t *dataPtr, uint32_t dataSize, DisposeAfterUse dispose = NO);
	~MemoryReadStream() override;

	uint32_t read(void *dataPtr, uint32_t dataSize) override;
	bool eos() const override { return _eos; }
	void clearErr() override { _eos = false; }
	int64_t pos() const override { return _pos; }
	int64_t size() const override { return _size; }
	bool seek(int64_t offset, int whence = 0) override;

	const uint8_t *getData() const { return _data; }

private:
	const uint8_t *_data;
	uint32_t _size;
	uint32_t _pos = 0;
	bool _eos = false;
	DisposeAfterUse _dispose;
};

// Writes into a block of fixed size. A write that does not fit is cut short
// at the end of the block and sets the error flag; nothing beyond the block
// is ever touched.
class TARVEX_API MemoryWriteStream : public WriteStream {
public:
	MemoryWriteStream(uint8_t *buf, uint32_t len) : _ptr(buf), _bufSize(len) {}

	uint32_t write(const void *dataPtr, uint32_t dataSize) override;
	int64_t pos() const override { return _pos; }
	uint32_t size() const { return _bufSize; }
	bool err() const override { return _err; }
	void clearErr() override { _err = false; }
	bool seek(int64_t offset, int whence = 0);

private:
	uint8_t *_ptr;
	uint32_t _bufSize;
	uint32_t _pos = 0;
	bool _err = false;
};

} // namespace Common

#endif
