#ifndef COMMON_ARCHIVE_VOLUME_H
#define COMMON_ARCHIVE_VOLUME_H

// Archives and disc images seen as directories.
//
// An archive volume is the index of one archive or disc image (ZIP, 7z, tar
// plain or compressed, LHA, ISO 9660, a BIN/CUE image's data track): its
// directories and regular files, each with its size and where its data lie.
// FSNode's second kind (common/fs.h) is a node of such an index; its
// location is the archive file's location, "//", then the path inside
// ("/c/games/sky.zip//sky/SKY.DNR", the top "/c/games/sky.zip//", nested
// "/c/all.zip//games/sky.zip//sky").
//
// The index is built in one pass over the archive. A member whose data lie
// unchanged in the archive (a stored ZIP member, a file of an ISO image, of
// a plain tar) is read in place, by range reads of the archive. Of any other
// member the pass keeps the leading bytes, or the whole of a small one,
// within a memory bound per volume; a read beyond them decompresses the
// member once (a second pass to it) into memory, or past the memory bound
// into an unlinked temporary file. Nothing else is ever written.
//
// Only directories and regular files are indexed. Names that would leave
// the archive (a ".." component, a leading "/"), duplicates (the first is
// kept), links (a hard link to a file of the archive is that file), encrypted
// members, members past the index bound and members that expand too far
// are left out, with one warning per kind and archive.

#include "common/fs.h"
#include "common/str.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Common {

class LibArchiveReader;

struct ArchiveSettings {
	bool enabled = true;             // --no-archives sets false
	int depth = 1;                   // --archive-depth: how many archive levels a scan enters (1: archives in
	                                 // directories, not archives inside them)
	int64_t memoryBound = 64 << 20;  // a decompressed member up to this is held in memory, beyond it in an
	                                 // unlinked temporary file

	// Bounds against hostile archives.
	int64_t keptBytes = 32 << 20;    // leading bytes and small members kept by the index pass, per volume
	uint32_t maxMembers = 200000;    // members indexed per archive; the rest are left out with a warning
	int64_t bombBound = int64_t(1) << 32;  // a member or archive expanding past this and past
	int64_t bombRatio = 1000;              // this many times its compressed size is refused
};

// The process's settings; the tool sets them before scanning (workers are forked and inherit them).
TARVEX_API ArchiveSettings &archiveSettings();

// Whether a file name says the scan may enter it as an archive or disc image: .zip .7z .tar .tar.gz .tgz
// .tar.bz2 .tbz2 .tbz .tar.xz .txz .tar.zst .tzst .lha .lzh .iso .cue (ignoring case). A .bin is entered
// through its .cue. Cheap: names only, no file is opened.
TARVEX_API bool isArchiveName(const String &name);

// The top directory of the archive or disc image held by `file` (a regular file on disk, or a member of an
// archive), or a node that does not exist with `failure` set to why ("not an archive or disc image", the
// library's reason for a corrupt one, "multi-volume archives are not supported", ...). The format is found from
// the contents (a .cue by its name). Warnings about the inside (a refused member, a bad name, a duplicate, an
// encrypted member, a truncated archive) are given with Common::warning while the archive is read, so a scan's
// directory log collects them. Opening the same unchanged archive again in the same process reuses its index
// (a small cache of open volumes, bounded in memory).
TARVEX_API FSNode openArchive(const FSNode &file, String &failure);

// The node at a location (a POSIX path, or one with "//" separators as above): a POSIX path gives
// FSNode(path); "A//B" opens the archive A (recursively for nested ones) and walks B inside it. A node that
// does not exist, with `failure`, when a part cannot be opened or B is not in it.
TARVEX_API FSNode nodeAtLocation(const String &location, String &failure);

// The parts of a location: [0] the POSIX path of the outermost archive file (or the whole path when it is no
// archive location), then the path inside each archive, outermost first ("" for an archive's top).
TARVEX_API Array<String> splitLocation(const String &location);

// Forgets the volumes kept open (their nodes stay valid).
TARVEX_API void closeArchiveVolumes();

// How many second passes through an archive the process has made to
// decompress members, for tests and benchmarks.
TARVEX_API uint64_t archiveMembersUnpacked();

// How a member's data are reached.
enum class MemberData : uint8_t {
	kInPlace,   // a range of the archive
	kKept,      // whole in the index's kept bytes
	kPacked     // compressed: leading bytes kept, the rest decompressed on demand
};

// The index of one archive; shared by its nodes and its member streams.
class TARVEX_API ArchiveVolume : public std::enable_shared_from_this<ArchiveVolume> {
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

	// Opens a new stream over the archive's bytes, or null.
	using SourceOpener = std::function<SeekableReadStream *()>;

	ArchiveVolume(const FSNode &file, SourceOpener opener);

	const FSNode &archiveFile() const { return _file; }
	// The archive file's location, without the "//".
	const String &location() const { return _location; }
	const Entry &entry(uint32_t index) const { return _entries[index]; }
	uint32_t entryCount() const { return static_cast<uint32_t>(_entries.size()); }
	// The path inside the archive ("" for the top).
	String innerPath(uint32_t index) const;
	// The child of a directory with exactly this name, or kNoEntry.
	uint32_t child(uint32_t directory, const String &name) const;
	// The entry at a relative path inside the archive (empty components ignored), or kNoEntry.
	uint32_t find(const String &innerPath) const;

	// The node of an entry; of kNoEntry, a missing node at `innerPath`.
	FSNode node(uint32_t index, const String &innerPath = String()) const;

	// A new stream over a file's data, or null (reported as the archive's own files are).
	SeekableReadStream *openMember(uint32_t index) const;
	SeekableReadStream *openSource() const { return _opener(); }

	// Building the index (the reader's side).
	uint32_t addEntry(Entry entry);
	// A solid archive decompresses what comes before a member to reach it.
	void setSolid(bool solid) { _solid = solid; }
	void sortChildren();
	std::vector<Entry> &entries() { return _entries; }

private:
	friend class PackedMemberStream;
	struct TemporaryFile;
	struct Unpacked;

	std::shared_ptr<const Unpacked> unpack(uint32_t index) const;
	void unpackEverything() const;
	void trimUnpacked() const;
	static bool readUnpacked(LibArchiveReader &reader, int64_t size, int64_t &memoryLeft, std::shared_ptr<TemporaryFile> &file,
		Unpacked &unpacked, String &failure);
	static bool writeAllAt(int fd, const uint8_t *data, int64_t size, int64_t offset);

	FSNode _file;
	String _location;
	SourceOpener _opener;
	std::vector<Entry> _entries;
	bool _solid = false;

	// Members decompressed so far, the most recent last.
	mutable std::mutex _mutex;
	mutable std::vector<std::pair<uint32_t, std::shared_ptr<const Unpacked>>> _unpacked;
	// Of a solid archive: every packed member, from one pass.
	mutable bool _solidPassDone = false;
	mutable std::vector<std::shared_ptr<const Unpacked>> _solidUnpacked;
	mutable String _solidFailure;
};

} // namespace Common

#endif
