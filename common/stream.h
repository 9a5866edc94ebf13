#ifndef COMMON_STREAM_H
#define COMMON_STREAM_H

// Byte streams. Reads past the end are short, set the end-of-stream flag and
// never fail loudly; seeks outside the stream fail and return false.

#include "common/str.h"

#include <cstdint>

namespace Common {

class SeekableReadStream;

class TARVEX_API Stream {
public:
	virtual ~Stream() = default;
	virtual bool err() const { return false; }
	virtual void clearErr() {}
	// The errno value of the system call that set err(), or 0 when none did.
	virtual int readError() const { return 0; }
	// The system's reason for err(): the text of readError(), of EIO when
	// no system call set it.
	String readFailure() const;
};

class TARVEX_API WriteStream : virtual public Stream {
public:
	virtual uint32_t write(const void *dataPtr, uint32_t dataSize) = 0;
	virtual bool flush() { return true; }
	virtual int64_t pos() const = 0;

	void writeByte(uint8_t value) { write(&value, 1); }
	void writeUint16LE(uint16_t value);
	void writeUint32LE(uint32_t value);
	void writeUint16BE(uint16_t value);
	void writeUint32BE(uint32_t value);
	void writeString(const String &str) { write(str.c_str(), static_cast<uint32_t>(str.size())); }
};

class TARVEX_API ReadStream : virtual public Stream {
public:
	virtual bool eos() const = 0;
	virtual uint32_t read(void *dataPtr, uint32_t dataSize) = 0;

	// Bytes missing at the end of the stream read as 0.
	uint8_t readByte();
	int8_t readSByte() { return static_cast<int8_t>(readByte()); }
	uint16_t readUint16LE();
	uint32_t readUint32LE();
	uint64_t readUint64LE();
	uint16_t readUint16BE();
	uint32_t readUint32BE();
	uint64_t readUint64BE();
	int16_t readSint16LE() { return static_cast<int16_t>(readUint16LE()); }
	int32_t readSint32LE() { return static_cast<int32_t>(readUint32LE()); }
	int16_t readSint16BE() { return static_cast<int16_t>(readUint16BE()); }
	int32_t readSint32BE() { return static_cast<int32_t>(readUint32BE()); }

	// A new memory stream over the next dataSize bytes (fewer at the end);
	// the caller owns it.
	SeekableReadStream *readStream(uint32_t dataSize);

	// Characters up to the terminator (not included) or `len` characters;
	// len 0 means no limit.
	String readString(char terminator = '\0', uint32_t len = 0);
};

class TARVEX_API SeekableReadStream : virtual public ReadStream {
public:
	virtual int64_t pos() const = 0;
	virtual int64_t size() const = 0;
	// whence is SEEK_SET, SEEK_CUR or SEEK_END of <cstdio>.
	virtual bool seek(int64_t offset, int whence = 0) = 0;
	virtual bool skip(uint32_t offset) { return seek(offset, 1); }

	// The target of a seek in a stream of `size` bytes at `pos`: false for an
	// unknown whence and for a target before 0 or beyond `size`. Safe against
	// overflow for any offset; meant for the seek of every stream class.
	static bool computeSeekTarget(int64_t pos, int64_t size, int64_t offset, int whence, int64_t &target);

	// One line without its end (LF, CR LF or CR); at the end of the stream
	// the characters read so far. With handleCR false only LF ends a line.
	virtual String readLine(bool handleCR = true);
	// The classic buffer form: at most bufSize - 1 characters and always
	// terminated; the line end is kept as one LF (with handleCR a CR or CR LF
	// becomes LF). A line longer than the buffer continues on the next call.
	// Null when nothing could be read.
	virtual char *readLine(char *buf, size_t bufSize, bool handleCR = true);
};

} // namespace Common

#endif
