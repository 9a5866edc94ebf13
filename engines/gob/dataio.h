#ifndef ENGINES_GOB_DATAIO_H
#define ENGINES_GOB_DATAIO_H

// The Gob engine's data files: members of STK archives, and plain files
// beside them, all found through the host's search manager.
//
// An STK archive (numbers little-endian) starts with a 16-bit member count
// followed by one 22-byte entry per member: a 13-byte NUL-padded name, the
// member's size and its offset from the start of the archive (32 bits
// each), and a packed flag. Some releases wrote names in an old code page
// (bytes 0x85 0x8A 0x8E 0x91 0x92 for E K O C T) and stored chunked scripts
// under ".0OT" names; both are read back as the names the games ask for.
// A later entry of a name replaces an earlier one.
//
// A member is stored plain, packed (compression 1: its unpacked size, then
// one LZSS stream) or chunked (compression 2: a chain of chunks, each a
// 16-bit chunk size c, a 16-bit unpacked size, two unused bytes and an
// LZSS stream; the next chunk starts c + 2 bytes after this one, and
// c = 0xFFFF marks the last). Every LZSS stream starts with a window of 4078
// spaces.
//
// What the reader promises: an archive whose entry table does not fit in
// it is not opened; a member whose bytes do not lie inside its archive is
// not read from it; unpacking never reads past a member's bytes nor writes
// past the unpacked size, and a compressed member that does not unpack
// whole (malformed chunks, a stream that ends early, an unpacked size of 0
// or more than its data can hold) gives nothing. Archives are searched from
// the one in the last slot to the first.

#include "common/array.h"
#include "common/hashmap.h"
#include "common/str.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Common {
class SeekableReadStream;
}

namespace Gob {

class DataIO {
public:
	struct Archive;

	// One member of an archive.
	struct File {
		Common::String name;
		uint32_t size = 0;
		uint32_t offset = 0;
		// 0 plain, 1 packed, 2 chunked.
		uint8_t compression = 0;
		const Archive *archive = nullptr;
	};

	typedef Common::HashMap<Common::String, File, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> FileMap;

	struct Archive {
		Common::String name;
		// Shared with the member streams handed out, which stay readable
		// after the archive is closed.
		std::shared_ptr<Common::SeekableReadStream> file;
		bool base = false;
		FileMap files;
		// Tells which of the open archives was opened last.
		uint32_t openSequence = 0;
	};

	struct ArchiveInfo {
		Common::String name;
		bool base;
		uint32_t fileCount;
	};

	struct FreeDeleter {
		void operator()(uint8_t *data) const { std::free(data); }
	};
	typedef std::unique_ptr<uint8_t[], FreeDeleter> Buffer;

	DataIO();
	~DataIO();
	DataIO(const DataIO &) = delete;
	DataIO &operator=(const DataIO &) = delete;

	// Opens the archive (".stk" appended to a name without '.') in the
	// first free slot, adding a slot when none is free.
	bool openArchive(Common::String name, bool base);
	// Closes the most recently opened archive with that base flag.
	bool closeArchive(bool base);

	// A member of an open archive, or a plain file of the search manager.
	bool hasFile(const Common::String &name) const;
	// The unpacked size, or -1. For a compressed member it is the size the
	// member declares (the sum of the chunks' sizes for compression 2), and
	// -1 when its chunks are malformed or claim more than their data can
	// hold: such a member yields no stream from getFile either.
	int32_t fileSize(const Common::String &name) const;
	// A new stream over the unpacked data, or null.
	std::unique_ptr<Common::SeekableReadStream> getFile(const Common::String &name) const;
	// The unpacked data and its size, or null.
	Buffer getFile(const Common::String &name, int32_t &size) const;

	// One entry per open archive, in slot order.
	void getArchiveInfo(Common::Array<ArchiveInfo> &info) const;

	// Decodes an LZSS stream of srcLen bytes into exactly destLen bytes;
	// false when the stream ends first.
	static bool unpackLZSS(const uint8_t *src, uint32_t srcLen, uint8_t *dest, uint32_t destLen);
	// The unpacked size of a member's bytes, or -1 when they cannot be unpacked.
	static int32_t unpackedSize(const uint8_t *src, uint32_t srcLen, uint8_t compression);
	// The unpacked data of a member's bytes (its size from unpackedSize), or null.
	static Buffer unpack(const uint8_t *src, uint32_t srcLen, uint8_t compression, int32_t &size);

private:
	std::unique_ptr<Archive> readArchive(const Common::String &name) const;
	const File *findFile(const Common::String &name) const;
	// The member's bytes as stored; null when they do not lie inside its archive.
	Buffer readMember(const File &file) const;

	std::vector<std::unique_ptr<Archive>> _archives;
	uint32_t _openCount = 0;
};

} // namespace Gob

#endif
