#ifndef COMMON_ARCHIVE_INDEX_H
#define COMMON_ARCHIVE_INDEX_H

// The index of one archive or disc image, built in one pass over it through
// the libarchive reader (common/libarchive-reader.h): its directories and
// regular files, each with its size and where its data lie.
//
// A member whose data lie unchanged in the archive (a stored ZIP member, a
// file of an ISO image or of a plain tar, confirmed against its first bytes)
// is marked in place, with its offset. Of any other member the pass keeps
// the leading 64 KiB, or the whole of a member of up to 256 KiB, while the
// kept bytes stay within a bound; the rest is decompressed later, on demand.
//
// Names are split at "/" and kept as the format gives them; empty and "."
// components are dropped. The index never holds a name that would leave the
// archive (a ".." component, a leading "/"), a second member of a name
// already taken (the first is kept), a symbolic link, a hard link to
// anything but a file met before (a hard link to one is that file), an
// encrypted member, or a member expanding past both the absolute bound and
// the ratio to the archive's size (the packed members together are held to
// the same bounds; in a solid archive the members after such a member are
// left out too, as reaching them would mean decompressing it); each kind
// refused is warned of once per archive, naming the first member refused. Past the bound on members the rest of the
// archive is left out with a warning; an archive cut short or corrupt keeps
// what was read before, with a warning.

#include "common/str.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Common {

class SeekableReadStream;

// Bounds against hostile archives.
struct ArchiveLimits {
	int64_t keptBytes = 32 << 20;          // leading bytes and small members kept by the index pass, per archive
	uint32_t maxMembers = 200000;          // members indexed per archive; the rest are left out with a warning
	int64_t nameBytes = 64 << 20;          // the same for the bytes of their names
	int64_t bombBound = int64_t(1) << 32;  // a member or archive expanding past this and past
	int64_t bombRatio = 1000;              // this many times its compressed size is refused
};

// How a member's data are reached.
enum class MemberData : uint8_t {
	kInPlace,   // a range of the archive
	kKept,      // whole in the index's kept bytes
	kPacked     // compressed: leading bytes kept, the rest decompressed on demand
};

class ArchiveIndex {
public:
	static const uint32_t kNoEntry = 0xffffffff;

	struct Entry {
		String name;          // the last component ("" for the top)
		uint32_t parent = kNoEntry;
		bool directory = false;
		MemberData data = MemberData::kInPlace;
		int64_t size = 0;
		int64_t offset = 0;   // in place: where the data start in the archive
		uint32_t ordinal = 0; // the member's position in the archive, for a second pass
		std::shared_ptr<const std::vector<uint8_t>> kept; // leading bytes (all when kKept)
		std::vector<uint32_t> children; // sorted as listings are
	};

	// An index of the top directory alone.
	ArchiveIndex();

	// Reads the archive in `source` (its name is for the warnings); false,
	// with the reason, when it is no archive the reader knows, a corrupt one
	// or a part of a multi-volume archive. `direct`, a second stream over the
	// same bytes, confirms that members lie in place without moving the
	// stream the archive is read from.
	bool build(SeekableReadStream &source, SeekableReadStream &direct, const String &archiveName, const ArchiveLimits &limits,
	           String &failure);

	// Entry 0 is the top.
	const Entry &entry(uint32_t index) const { return _entries[index]; }
	uint32_t entryCount() const { return static_cast<uint32_t>(_entries.size()); }
	// The path inside the archive ("" for the top).
	String innerPath(uint32_t index) const;
	// The child of a directory with exactly this name, or kNoEntry.
	uint32_t child(uint32_t directory, const String &name) const;
	// The entry at a relative path inside the archive (empty components ignored), or kNoEntry.
	uint32_t find(const String &innerPath) const;
	// Whether reaching a member means decompressing all before it (7z, a compressed tar).
	bool solid() const { return _solid; }
	// What reading the archive found to warn of (refused members, limits
	// reached, a truncated archive), in the order found; the caller says it.
	const std::vector<String> &warnings() const { return _warnings; }

private:
	friend class IndexBuilder;

	uint32_t addEntry(Entry entry);
	void sortChildren();

	std::vector<Entry> _entries;
	bool _solid = false;
	std::vector<String> _warnings;
};

} // namespace Common

#endif
