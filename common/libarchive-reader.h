#ifndef COMMON_LIBARCHIVE_READER_H
#define COMMON_LIBARCHIVE_READER_H

// Archives read through libarchive: ZIP (stored, deflated, ZIP64), 7z, tar
// (plain or compressed with gzip, bzip2, xz or zstd), LHA/LZH and ISO 9660
// images with Joliet and Rock Ridge names, over any seekable stream.
//
// The reader walks the members in archive order, one header at a time, and
// reads the current member's data. It promises only what libarchive says of
// a member, plus where a member's data lie unchanged in the source when that
// can be known (a stored ZIP member, a file of an ISO image or of an
// uncompressed tar): dataOffset is then the offset in the source of the
// data's first byte, to be confirmed by the caller against the bytes read.
// No format that may name files outside the stream is enabled, and no
// filter runs an outside program. Nothing is ever written.

#include "common/str.h"

#include <cstdint>
#include <vector>

struct archive;

namespace Common {

class SeekableReadStream;

class LibArchiveReader {
public:
	struct Header {
		String name;          // as the format gives it: its UTF-8 form where it has one, else the raw bytes
		enum Kind { kFile, kDirectory, kSymlink, kHardlink, kOther } kind = kOther;
		String linkTarget;    // of a hard link: the member it repeats
		int64_t size = -1;    // -1 when the header does not say
		bool encrypted = false;
		bool sparse = false;
		bool continuation = false; // the rest of a file begun in another volume of a multi-volume archive
		int64_t dataOffset = -1; // where the data lie unchanged in the source, or -1
	};

	// Reads from `source` (not owned, kept alive by the caller, positioned by the reader).
	explicit LibArchiveReader(SeekableReadStream &source);
	~LibArchiveReader();
	LibArchiveReader(const LibArchiveReader &) = delete;
	LibArchiveReader &operator=(const LibArchiveReader &) = delete;

	// False with the reason when the stream is no archive the reader knows,
	// or a broken one. `nameHint`, the archive's file name, says which
	// format to try first.
	bool open(String &failure, const String &nameHint = String());
	// The next member's header: false at the end, with `failure` set when
	// the archive is cut short or corrupt.
	bool next(Header &header, String &failure);
	// Up to `size` bytes of the current member's data: the count, 0 at its
	// end, -1 on an error (errorString() says which).
	int64_t readData(void *buffer, size_t size);
	// Whether reaching a member means decompressing every member before
	// it: 7z, and any archive under a compression filter.
	bool solid() const;
	String errorString() const;
	// Whether the block of the source the library was handed last holds
	// exactly these bytes at `offset` (no bytes: always); false when it does
	// not reach there.
	bool sourceHolds(int64_t offset, const uint8_t *bytes, size_t length) const;

private:
	friend struct LibArchiveCallbacks;

	bool dataMayLieInPlace() const;
	bool openWith(uint8_t formats, String &failure);

	SeekableReadStream &_source;
	struct archive *_archive;
	std::vector<uint8_t> _buffer;
	// How much the next read asks of the source.
	size_t _readSize;
	// Where the last block read from the source lies in it.
	int64_t _blockStart = 0;
	size_t _blockLength = 0;
	// The system's reason of the first failed read of the source since the
	// archive was opened: what the library then says of the format or of a
	// header (unrecognised, truncated) is only its consequence.
	String _readFailure;
};

} // namespace Common

#endif
