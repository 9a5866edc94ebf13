#ifndef COMMON_FILE_DIGESTS_H
#define COMMON_FILE_DIGESTS_H

// Sizes and leading-bytes digests of files, as the table matcher asks for
// them: the MD5 of the first `length` bytes of a regular file (length 0:
// the whole file) with the file's size.
//
// While a file-layer cache is installed (common/fs-cache.h; a detection
// scope installs one) its digest cache answers: each file is opened once and
// read in one pass, however many digest lengths are asked of it. The pass
// keeps the digest state after the shorter prefix and reads on for a longer
// one, so it reads each byte once and no further than the longest length
// asked. A length shorter than what has already been read is answered from
// that pass when it was watched (see watchLengths) or asked before;
// otherwise it costs a second read of its prefix. Without an installed cache
// every call reads the file afresh.
//
// The same pass hands out a file's leading bytes (readLeadingBytes): it
// holds the first kMaxLeadingBytes bytes it reads of each file, so that
// readers of headers and digests of any length those bytes cover take them
// without reading the file again. The bytes held in one cache are bounded;
// past the bound, a file's bytes are read again when asked.
//
// The cache tells the digests of files on disk to the dependency recorder
// installed on the thread (common/dependency-recorder.h), and takes from it
// those it already knows of unchanged files instead of reading them.

#include "common/fs.h"
#include "common/str.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Common {

// False when the node is not a readable regular file or a read fails; `size`
// and `md5` are then left as they were. A regular file that cannot be opened
// or read is warned of by warnUnreadableFile (common/fs-cache.h).
TARVEX_API bool computeFileDigest(const FSNode &node, uint32_t length, int64_t &size, String &md5);

// The most leading bytes readLeadingBytes hands out.
const uint32_t kMaxLeadingBytes = 64 * 1024;

// The first `length` bytes of a regular file (at most kMaxLeadingBytes; all
// of them when the file is shorter) into `bytes`, and the file's size. False
// as computeFileDigest, with the same warnings; `bytes` and `size` are then
// left as they were.
TARVEX_API bool readLeadingBytes(const FSNode &node, uint32_t length, std::vector<uint8_t> &bytes, int64_t &size);

// How many bytes a digest of the first `length` bytes (0: all) of a file of
// `size` bytes covers.
TARVEX_API int64_t digestedBytes(uint32_t length, int64_t size);

class TARVEX_API FileDigestCache {
public:
	FileDigestCache();
	// A cache holding at most `maxHeldBytes` leading bytes of all its files.
	explicit FileDigestCache(size_t maxHeldBytes);
	~FileDigestCache();
	FileDigestCache(const FileDigestCache &) = delete;
	FileDigestCache &operator=(const FileDigestCache &) = delete;

	// As computeFileDigest, remembered for the cache's lifetime.
	bool digest(const FSNode &node, uint32_t length, int64_t &size, String &md5);
	// As readLeadingBytes, from the file's pass.
	bool leadingBytes(const FSNode &node, uint32_t length, std::vector<uint8_t> &bytes, int64_t &size);

	// Lengths whose digests a pass keeps as it reads past them, because they
	// may be asked of the same file later (the lengths the modules of one
	// directory's detection use). Lengths asked of any file are watched too.
	void watchLengths(const std::vector<uint32_t> &lengths);

private:
	struct Entry;

	bool passDigest(const FSNode &node, uint32_t length, int64_t &size, String &md5);
	Entry &entryOf(const FSNode &node);
	bool keepOpen(Entry &entry);
	void readOn(Entry &entry, uint64_t target);
	void rehash(Entry &entry, uint64_t target);
	uint8_t *chunkTarget(Entry &entry, uint32_t &wanted);

	std::unordered_map<std::string, std::unique_ptr<Entry>> _entries;
	std::vector<uint32_t> _watched;
	std::unique_ptr<uint8_t[]> _buffer;
	// Entries whose file is open, oldest first.
	std::vector<Entry *> _open;
	// Leading bytes held by all entries, against the cache's bound.
	size_t _heldBytes = 0;
	size_t _maxHeldBytes;
};

} // namespace Common

#endif
