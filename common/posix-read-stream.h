#ifndef COMMON_POSIX_READ_STREAM_H
#define COMMON_POSIX_READ_STREAM_H

// A read stream over one regular file of the POSIX file system.
//
// open() refuses anything that is not a regular file both before and after
// opening (the descriptor is opened non-blocking, so a FIFO swapped in
// between cannot block), and the stream's size is the file's size at that
// moment. Reads go through a buffer filled with pread; a failing read sets
// err() as well as eos(), and is warned of as "cannot read 'NAME': REASON"
// (warnUnreadableFile, common/fs-cache.h: once per file in a scope), so that
// no reader need say it and none can leave it unsaid.
//
// kSeenRegular skips the check before opening, for a file that a listing has
// just seen as regular (the descriptor is still checked). kUnbuffered reads
// straight from the file, no more than each read asks for.
//
// Paths longer than PATH_MAX are opened in steps (common/path-at.h).
//
// Inside a detection scope every stream over one path shares one descriptor,
// opened at the first open() (relative to the descriptor of its directory
// when the scope holds one) and kept by the scope (common/descriptor-cache.h);
// later streams take the size and the regular-file check of that first open.
// Deleting a stream never closes a descriptor another holder still uses.

#include "common/stream.h"

#include <memory>

namespace Common {

class SharedDescriptor;

class TARVEX_API PosixReadStream : public SeekableReadStream {
public:
	enum OpenFlags { kCheckFirst = 0, kSeenRegular = 1, kUnbuffered = 2 };

	// A new stream, or null when the path is not a readable regular file;
	// `failure` then receives why (the system's reason, or "not a regular
	// file"), and `unreadable` whether the path is a regular file all the
	// same (one the caller may not read), rather than none at all.
	static PosixReadStream *open(const String &path, int flags = kCheckFirst, String *failure = nullptr, bool *unreadable = nullptr);
	~PosixReadStream() override;
	PosixReadStream(const PosixReadStream &) = delete;
	PosixReadStream &operator=(const PosixReadStream &) = delete;

	uint32_t read(void *dataPtr, uint32_t dataSize) override;
	bool eos() const override { return _eos; }
	bool err() const override { return _err; }
	void clearErr() override { _eos = false; _err = false; }
	int64_t pos() const override { return _pos; }
	int64_t size() const override { return _size; }
	bool seek(int64_t offset, int whence = 0) override;

	// The errno value of the read that set err(), or 0.
	int readError() const override { return _readError; }

	// Shows only `length` bytes of the file from `begin` (clipped to the
	// file), as a stream of its own at position 0: a member that lies
	// unchanged in an archive. Buffered reads stop at its end too.
	void restrictTo(int64_t begin, int64_t length);

private:
	static const uint32_t kBufferSize = 32 * 1024;

	PosixReadStream(std::shared_ptr<const SharedDescriptor> file, int64_t size, bool buffered);
	uint32_t copyFromBuffer(uint8_t *dst, uint32_t wanted);
	bool fillBuffer();
	bool readDirect(uint8_t *dst, uint32_t dataSize, uint32_t &done);
	bool preadFully(uint8_t *dst, uint32_t wanted, int64_t offset, uint32_t &got);

	std::shared_ptr<const SharedDescriptor> _file;
	int _fd;
	// Where position 0 lies in the file.
	int64_t _base = 0;
	int64_t _size;
	bool _buffered;
	int64_t _pos = 0;
	bool _eos = false;
	bool _err = false;
	int _readError = 0;
	uint8_t _buffer[kBufferSize];
	int64_t _bufferStart = 0;
	uint32_t _bufferLength = 0;
};

} // namespace Common

#endif
