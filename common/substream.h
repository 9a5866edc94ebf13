#ifndef COMMON_SUBSTREAM_H
#define COMMON_SUBSTREAM_H

// A window [begin, end) of another seekable stream, read through a cursor of
// its own; positions are relative to the window.

#include "common/stream.h"

namespace Common {

class TARVEX_API SeekableSubReadStream : public SeekableReadStream {
public:
	enum DisposeAfterUse { NO = 0, YES = 1 };

	// The window is clipped to the parent's size; with dispose YES the
	// parent is deleted with this stream.
	SeekableSubReadStream(SeekableReadStream *parentStream, int64_t begin, int64_t end, DisposeAfterUse dispose = NO);
	~SeekableSubReadStream() override;

	uint32_t read(void *dataPtr, uint32_t dataSize) override;
	bool eos() const override { return _eos; }
	bool err() const override { return _parent->err(); }
	int readError() const override { return _parent->readError(); }
	void clearErr() override { _eos = false; _parent->clearErr(); }
	int64_t pos() const override { return _pos - _begin; }
	int64_t size() const override { return _end - _begin; }
	bool seek(int64_t offset, int whence = 0) override;

private:
	SeekableReadStream *_parent;
	int64_t _begin;
	int64_t _end;
	int64_t _pos;
	bool _eos = false;
	DisposeAfterUse _dispose;
};

} // namespace Common

#endif
