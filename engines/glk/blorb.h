#ifndef ENGINES_GLK_BLORB_H
#define ENGINES_GLK_BLORB_H

// Blorb archives: the IFF container of interactive-fiction story files and
// their resources.
//
// A Blorb is a FORM of type IFRS whose first chunk is the resource index
// RIdx: a count, then per resource its usage (Pict, "Snd ", Data, Exec),
// its number and the file offset of its chunk. All numbers are big-endian
// 32-bit values; four-character codes are compared as such values.
//
// The reader lists every indexed resource as a member with a generated name
// ("pic1.png", "sound3.ogg", "data2", "game" for the executable of the
// archive's interpreter), plus "apal" for a palette chunk, and serves each
// member as a new read stream. It holds no file open between calls. Hostile
// input never makes it read outside the file: an index whose count
// disagrees with its length, or whose entries point past the end of the
// file, is not a Blorb; a sound member in a FORM chunk that does not hold
// AIFF data cannot be read (no stream).

#include "common/archive.h"
#include "common/array.h"
#include "common/fs.h"
#include "common/ptr.h"
#include "common/str.h"

#include <cstdint>

namespace Common {
class File;
class SeekableReadStream;
}

namespace Glk {

// The story-file systems whose executables a Blorb may hold.
enum InterpreterType {
	kInterpAdrift = 0,
	kInterpAlan3 = 5,
	kInterpGlulx = 10,
	kInterpHugo = 11,
	kInterpScott = 17,
	kInterpTads2 = 18,
	kInterpTads3 = 19,
	kInterpZCode = 20
};

constexpr uint32_t makeTag(char a, char b, char c, char d) {
	return (static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
	       (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) | static_cast<uint32_t>(static_cast<uint8_t>(d));
}

// Four-character codes of the container, of resource usages, of chunk
// types and of the executables (the `type` argument of Blorb::isBlorb).
enum : uint32_t {
	ID_FORM = makeTag('F', 'O', 'R', 'M'),
	ID_IFRS = makeTag('I', 'F', 'R', 'S'),
	ID_RIdx = makeTag('R', 'I', 'd', 'x'),

	ID_Pict = makeTag('P', 'i', 'c', 't'),
	ID_Snd = makeTag('S', 'n', 'd', ' '),
	ID_Data = makeTag('D', 'a', 't', 'a'),
	ID_Exec = makeTag('E', 'x', 'e', 'c'),
	ID_APal = makeTag('A', 'P', 'a', 'l'),

	ID_JPEG = makeTag('J', 'P', 'E', 'G'),
	ID_PNG = makeTag('P', 'N', 'G', ' '),
	ID_Rect = makeTag('R', 'e', 'c', 't'),
	ID_AIFF = makeTag('A', 'I', 'F', 'F'),
	ID_MIDI = makeTag('M', 'I', 'D', 'I'),
	ID_MOD = makeTag('M', 'O', 'D', ' '),
	ID_MP3 = makeTag('M', 'P', '3', ' '),
	ID_OGG = makeTag('O', 'G', 'G', 'V'),
	ID_WAVE = makeTag('W', 'A', 'V', 'E'),

	ID_ADRI = makeTag('A', 'D', 'R', 'I'),
	ID_GLUL = makeTag('G', 'L', 'U', 'L'),
	ID_HUGO = makeTag('H', 'U', 'G', 'O'),
	ID_SAAI = makeTag('S', 'A', 'A', 'I'),
	ID_TAD2 = makeTag('T', 'A', 'D', '2'),
	ID_TAD3 = makeTag('T', 'A', 'D', '3'),
	ID_ZCOD = makeTag('Z', 'C', 'O', 'D')
};

// One resource of the archive.
struct ChunkEntry {
	uint32_t usage = 0;      // Pict, "Snd ", Data, Exec; APal for the palette
	uint32_t number = 0;     // resource number from the index
	uint32_t chunkType = 0;  // type of the chunk the index points at
	uint32_t offset = 0;     // file offset of the chunk's data
	uint32_t dataSize = 0;   // length of the chunk's data, from its header
	Common::String memberName;
};

class Blorb;

// A member as listed by the archive; it refers to the archive and must not
// outlive it.
class BlorbMember {
public:
	BlorbMember(const Common::String &name, const Blorb &archive) : _name(name), _archive(archive) {}

	const Common::String &getName() const { return _name; }
	// A new stream over the member, or null; the caller owns it.
	Common::SeekableReadStream *createReadStream() const;

private:
	Common::String _name;
	const Blorb &_archive;
};

class Blorb : public Common::Archive {
public:
	// Both open and index the file at once; a file that cannot be opened or
	// is not a Blorb ends the call with the fatal error "Could not parse
	// blorb file".
	Blorb(const Common::String &fileName, InterpreterType interpType);
	Blorb(const Common::FSNode &fileNode, InterpreterType interpType);

	// Member names are compared without regard to case.
	bool hasFile(const Common::Path &path) const override;
	// Appends one name per resource, in index order; returns how many.
	int listMembers(Common::Array<Common::Path> &list) const override;
	// The member of that name, or empty.
	Common::SharedPtr<BlorbMember> getMember(const Common::Path &path) const;
	// A new stream over the first resource of that name; null when there is
	// none or it cannot be read. A file that can no longer be opened ends
	// the call with the fatal error "Reading failed".
	Common::SeekableReadStream *createReadStreamForMember(const Common::Path &path) const override;

	const Common::Array<ChunkEntry> &getChunks() const { return chunks; }

	// Reads the resource index at the stream's position into `chunks`
	// (appending); false when it is not a well-formed index of this stream.
	// The stream is left just after the index.
	static bool readRIdx(Common::SeekableReadStream &stream, Common::Array<ChunkEntry> &chunks);
	// From the stream's position: a FORM of type IFRS; with a non-zero type,
	// also an index holding an Exec resource of that chunk type. The stream
	// is left wherever the reads stopped.
	static bool isBlorb(Common::SeekableReadStream &stream, uint32_t type = 0);
	// The same test on a named file; an empty name or an unreadable file
	// answers false.
	static bool isBlorb(const Common::String &fileName, uint32_t type);
	// Whether the first `length` bytes of a file start as a Blorb does (a
	// FORM of type IFRS): a file that does not is no Blorb of any type.
	static bool startsAsBlorb(const uint8_t *bytes, size_t length);
	// ".blorb", ".zblorb", ".gblorb", ".blb", ".zlb" or ".a3r", in any case.
	static bool hasBlorbExt(const Common::String &name);
	// Those extensions, with their dots, in a null-ended list.
	static const char *const *blorbExtensions();
	// Whether a lower-case extension, without its dot, is one of them.
	static bool isBlorbExtension(const Common::String &extension);
	// Replaces `names` with the names a Blorb accompanying the story file
	// may have.
	static void getBlorbFilenames(const Common::String &storyName, Common::Array<Common::String> &names,
	                              InterpreterType interpType, const Common::String &gameId);
	// Adds the Blorb name of an Infocom title, if it has one.
	static void getInfocomBlorbFilenames(Common::Array<Common::String> &names, const Common::String &gameId);

private:
	enum LoadStatus { kLoadOk = 0, kLoadReadingFailed = 11 };

	LoadStatus load();
	bool openFile(Common::File &file) const;
	void nameChunks();
	void readPalette(Common::SeekableReadStream &stream);
	const ChunkEntry *findChunk(const Common::Path &path) const;

	Common::String blorbFileName;
	Common::FSNode blorbNode;
	InterpreterType interpreter;
	Common::Array<ChunkEntry> chunks;
};

} // namespace Glk

#endif
