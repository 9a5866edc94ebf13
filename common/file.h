#ifndef COMMON_FILE_H
#define COMMON_FILE_H

// A read-only file. It can be opened from a file-system node, from a path
// looked up through the search manager, from a member of an archive, or from
// an existing stream. A failed open leaves it closed; reads on a closed file
// return nothing.

#include "common/fs.h"
#include "common/stream.h"

namespace Common {

class Archive;

class TARVEX_API File : public SeekableReadStream {
public:
	File() = default;
	~File() override;
	File(const File &) = delete;
	File &operator=(const File &) = delete;

	// A path relative to the search manager's entries (or an absolute path).
	bool open(const Path &filename);
	bool open(const char *filename) { return open(Path(filename)); }
	bool open(const String &filename) { return open(Path(filename)); }
	bool open(const Path &filename, Archive &archive);
	bool open(const FSNode &node);
	// Takes ownership of the stream; a null stream fails.
	bool open(SeekableReadStream *stream, const String &name);

	static bool exists(const Path &filename);

	bool isOpen() const { return _handle != nullptr; }
	void close();
	const char *getName() const { return _name.c_str(); }

	bool err() const override;
	void clearErr() override;
	bool eos() const override;
	int64_t pos() const override;
	int64_t size() const override;
	bool seek(int64_t offset, int whence = 0) override;
	uint32_t read(void *dataPtr, uint32_t dataSize) override;

private:
	SeekableReadStream *_handle = nullptr;
	String _name;
};

} // namespace Common

#endif
