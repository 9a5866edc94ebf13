#ifndef COMMON_ARCHIVE_VOLUME_H
#define COMMON_ARCHIVE_VOLUME_H

// Archives and disc images seen as directories.
//
// An archive volume is the index of one archive or disc image (ZIP, 7z, tar
// plain or compressed, LHA, ISO 9660, a BIN/CUE image's data track; see
// common/archive-index.h for what the index holds and refuses) with the file
// it lies in. FSNode's second kind (common/fs.h) is a node of a volume; its
// location is the archive file's location, "//", then the path inside
// ("/c/games/sky.zip//sky/SKY.DNR", the top "/c/games/sky.zip//", nested
// "/c/all.zip//games/sky.zip//sky").
//
// A member in place is read by range reads of the archive. A packed member
// is read from its kept leading bytes; a read beyond them decompresses it
// once, by a second pass over the archive, into memory up to the memory
// bound and past it into an unlinked temporary file. A solid archive (7z, a
// compressed tar) is passed over at most once more: that pass unpacks all
// its packed members. Nothing else is ever written.

#include "common/archive-index.h"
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
	ArchiveLimits limits;            // against hostile archives (common/archive-index.h)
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
// encrypted member, a truncated archive) are given with Common::warning when the archive has been read, so a
// scan's directory log collects them (but see setExaminedLocation). Opening the same unchanged archive again in
// the same process reuses its index (a small cache of open volumes, bounded in memory) and warns of nothing.
TARVEX_API FSNode openArchive(const FSNode &file, String &failure);

// The directory a scan is examining (empty: none, as outside a scan). While one is set, the warnings about an
// archive's inside are given only when that directory is the archive's top ("FILE//") or one the user named
// (`named`), so that a scan gives them once, with the same directory, whichever of its processes opens the
// archive and however often.
TARVEX_API void setExaminedLocation(const String &location, bool named);

// The node at a location (a POSIX path, or one with "//" separators as above): a POSIX path gives
// FSNode(path); "A//B" opens the archive A (recursively for nested ones) and walks B inside it. A node that
// does not exist, with `failure`, when a part cannot be opened or B is not in it. A "//" after a part that
// is no regular file on disk is an ordinary separator.
TARVEX_API FSNode nodeAtLocation(const String &location, String &failure);

// The parts of a location: [0] the POSIX path of the outermost archive file (or the whole path when it is no
// archive location), then the path inside each archive, outermost first ("" for an archive's top).
TARVEX_API Array<String> splitLocation(const String &location);

// Forgets the volumes kept open (their nodes stay valid).
TARVEX_API void closeArchiveVolumes();

// How many second passes through an archive the process has begun to
// decompress members, for tests and benchmarks.
TARVEX_API uint64_t archiveMembersUnpacked();

// An archive's index with what its nodes and member streams need: the file
// holding it and a way to read its bytes again. Shared by its nodes.
class TARVEX_API ArchiveVolume : public std::enable_shared_from_this<ArchiveVolume> {
public:
	static const uint32_t kNoEntry = ArchiveIndex::kNoEntry;

	// Opens a new stream over `length` of the archive's bytes from `begin`
	// (-1: to the end), or null.
	using SourceOpener = std::function<SeekableReadStream *(int64_t begin, int64_t length)>;

	ArchiveVolume(const FSNode &file, SourceOpener opener, ArchiveIndex index);
	~ArchiveVolume();
	ArchiveVolume(const ArchiveVolume &) = delete;
	ArchiveVolume &operator=(const ArchiveVolume &) = delete;

	const FSNode &archiveFile() const { return _file; }
	// The archive file's location, without the "//".
	const String &location() const { return _location; }
	const ArchiveIndex::Entry &entry(uint32_t index) const { return _index.entry(index); }
	uint32_t entryCount() const { return _index.entryCount(); }
	String innerPath(uint32_t index) const { return _index.innerPath(index); }
	uint32_t child(uint32_t directory, const String &name) const { return _index.child(directory, name); }
	uint32_t find(const String &innerPath) const { return _index.find(innerPath); }

	// The node of an entry; of kNoEntry, a missing node at `innerPath`.
	FSNode node(uint32_t index, const String &innerPath = String()) const;

	// A new stream over a file's data, or null (reported as the archive's own files are).
	SeekableReadStream *openMember(uint32_t index) const;
	SeekableReadStream *openSource() const { return _opener(0, -1); }

private:
	friend class PackedMemberStream;
	struct Pass;
	struct TemporaryFile;
	struct Unpacked;

	std::shared_ptr<const Unpacked> unpack(uint32_t index) const;
	bool reachMember(uint32_t ordinal, String &failure) const;
	void unpackEverything() const;
	void trimUnpacked() const;
	static bool readUnpacked(LibArchiveReader &reader, int64_t size, int64_t &memoryLeft, std::shared_ptr<TemporaryFile> &file,
		Unpacked &unpacked, String &failure);
	static bool writeAllAt(int fd, const uint8_t *data, int64_t size, int64_t offset);

	FSNode _file;
	String _location;
	SourceOpener _opener;
	ArchiveIndex _index;

	// Members decompressed so far, the most recent last, and the pass that
	// reached the last of them.
	mutable std::mutex _mutex;
	mutable std::unique_ptr<Pass> _pass;
	mutable std::vector<std::pair<uint32_t, std::shared_ptr<const Unpacked>>> _unpacked;
	// Of a solid archive: every packed member, from one pass.
	mutable bool _solidPassDone = false;
	mutable std::vector<std::shared_ptr<const Unpacked>> _solidUnpacked;
	mutable String _solidFailure;
};

} // namespace Common

#endif
