#ifndef COMMON_FILE_H
#define COMMON_FILE_H

// A read-only file. It can be opened from a file-system node, from a path
// looked up through the search manager, from a member of an archive, or from
// an existing stream. Every open closes the file first, and a failed open
// leaves it closed. A closed file reads nothing and cannot seek; it reports
// size() and pos() -1, eos() true and err() true (reading it is a failure,
// so for example no digest is computed from it).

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

	// A path looked up in the search manager's entries first; when none
	// holds it, the path itself (absolute, or relative to the current
	// directory). Readers of game data files override it (and close) to
	// serve files that are built from, or hidden inside, other files.
	virtual bool open(const Path &filename);
	bool open(const char *filename) { return open(Path(filename)); }
	bool open(const String &filename) { return open(Path(filename)); }
	bool open(const Path &filename, Archive &archive);
	bool open(const FSNode &node);
	// Takes ownership of the stream; a null stream fails.
	bool open(SeekableReadStream *stream, const String &name);

	// True when open(filename) would find a file.
	static bool exists(const Path &filename);

	bool isOpen() const { return _handle != nullptr; }
	// The destructor closes the file with this class's close; a reader that
	// overrides close calls its own in its destructor.
	virtual void close();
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
