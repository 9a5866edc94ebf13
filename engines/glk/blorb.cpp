/*
 * Indexes a Blorb file on construction and later serves its resources by name. Loading checks the
 * FORM header, reads the index, names the entries and then looks for a palette; the index reader
 * and the palette search each start where the stream was left, so their order matters. Lookups
 * compare the generated names, and each stream request opens the file again and seeks to the
 * stored offset. The static tests use the same index reader without building an archive.
 */
#include "engines/glk/blorb.h"

#include "common/byte-reader.h"
#include "common/file.h"
#include "common/memstream.h"
#include "common/stream.h"
#include "common/textconsole.h"

#include <cstdlib>
#include <cstring>

namespace Glk {

namespace {

// Three 32-bit values: usage, number and chunk start.
const uint32_t kIndexEntrySize = 12;
// A 32-bit type followed by a 32-bit data length.
const uint32_t kChunkHeaderSize = 8;

struct TagName {
	uint32_t tag;
	const char *text;
};

const TagName kPictExtensions[] = {
	{ID_JPEG, ".jpg"},
	{ID_PNG, ".png"},
	{ID_Rect, ".rect"},
};

// An AIFF sound may sit in a chunk of type FORM, so both tags give the same extension.
const TagName kSoundExtensions[] = {
	{ID_FORM, ".aiff"},
	{ID_AIFF, ".aiff"},
	{ID_MIDI, ".midi"},
	{ID_MOD, ".mod"},
	{ID_MP3, ".mp3"},
	{ID_OGG, ".ogg"},
	{ID_WAVE, ".wav"},
};

struct ExecutableType {
	InterpreterType interpreter;
	uint32_t chunkType;
};

// An interpreter without a row, such as kInterpAlan3, matches no chunk type, so its executables
// are named by their tag and not "game".
const ExecutableType kExecutableTypes[] = {
	{kInterpAdrift, ID_ADRI},
	{kInterpGlulx, ID_GLUL},
	{kInterpHugo, ID_HUGO},
	{kInterpScott, ID_SAAI},
	{kInterpTads2, ID_TAD2},
	{kInterpTads3, ID_TAD3},
	{kInterpZCode, ID_ZCOD},
};

const char *const kBlorbExtensions[] = {".blorb", ".zblorb", ".gblorb", ".blb", ".zlb", ".a3r", nullptr};

struct InfocomBlorb {
	const char *gameId;
	const char *fileName;
};

// These file names cannot be derived from the story's name: lurkinghorror, for instance, goes with
// lurking.blb.
const InfocomBlorb kInfocomBlorbs[] = {
	{"beyondzork", "beyondzork.blb"},
	{"journey", "journey.blb"},
	{"lurkinghorror", "lurking.blb"},
	{"questforexcalibur", "arthur.blb"},
	{"sherlockriddle", "sherlock.blb"},
	{"shogun", "shogun.blb"},
	{"zork0", "zorkzero.blb"},
};

// An unknown tag gives an empty string, so picture 7 of an unlisted type is named just "pic7".
template<size_t N>
const char *lookupTag(const TagName (&table)[N], uint32_t tag) {
	for (const TagName &entry : table) {
		if (entry.tag == tag)
			return entry.text;
	}
	return "";
}

bool isExecutableOf(InterpreterType interpreter, uint32_t chunkType) {
	for (const ExecutableType &entry : kExecutableTypes) {
		if (entry.interpreter == interpreter)
			return entry.chunkType == chunkType;
	}
	return false;
}

// Answers 0 when size or position is negative or the position lies past the end, so callers can
// treat the result as an unsigned amount.
int64_t bytesLeft(const Common::SeekableReadStream &stream) {
	int64_t size = stream.size(), pos = stream.pos();
	return (size < 0 || pos < 0 || pos > size) ? 0 : size - pos;
}

// The entries as the index lists them: usage, number and chunk start.
bool readIndexEntries(Common::SeekableReadStream &stream, Common::Array<ChunkEntry> &entries, Common::Array<uint32_t> &starts) {
	if (stream.readUint32BE() != ID_RIdx)
		return false;
	uint32_t length = stream.readUint32BE();
	uint32_t count = stream.readUint32BE();
	// The length covers the 4-byte count and the entries: a length of 28 gives (28 - 4) / 12 = 2,
	// which the count must equal.
	if (stream.eos() || count != (length - 4) / kIndexEntrySize)
		return false;
	// Refuses a count that agrees with the length but exceeds the file, before any entry is
	// stored.
	if (static_cast<uint64_t>(count) * kIndexEntrySize > static_cast<uint64_t>(bytesLeft(stream)))
		return false;

	for (uint32_t i = 0; i < count; ++i) {
		ChunkEntry entry;
		entry.usage = stream.readUint32BE();
		entry.number = stream.readUint32BE();
		// The start is kept in a parallel array, at the same index as its entry, until
		// readChunkHeaders turns it into a data offset.
		starts.push_back(stream.readUint32BE());
		entries.push_back(entry);
	}
	return true;
}

// Type and length of the chunk each entry points at.
bool readChunkHeaders(Common::SeekableReadStream &stream, Common::Array<ChunkEntry> &entries, const Common::Array<uint32_t> &starts) {
	Common::StreamByteReader reader(stream);
	for (uint32_t i = 0; i < entries.size(); ++i) {
		// The second position is computed in 64 bits so that a start near the top of the 32-bit
		// range does not wrap to the beginning of the file.
		if (!reader.be32At(starts[i], entries[i].chunkType) || !reader.be32At(uint64_t(starts[i]) + 4, entries[i].dataSize))
			return false;
		// The entry points past the header: a chunk starting at 100 has its data at 108.
		entries[i].offset = starts[i] + kChunkHeaderSize;
	}
	return true;
}

// An AIFF sound as a whole IFF file again: its FORM header, then the data.
Common::SeekableReadStream *rebuildAiff(Common::SeekableReadStream &file, uint32_t dataSize) {
	static const uint8_t kFormHeader[kChunkHeaderSize] = {'F', 'O', 'R', 'M', 0, 0, 0, 0};
	int64_t available = bytesLeft(file);
	// A stated length beyond the end of the file is cut to what is left, which also limits the
	// allocation below.
	uint32_t length = available < dataSize ? static_cast<uint32_t>(available) : dataSize;

	uint8_t *buffer = static_cast<uint8_t *>(std::malloc(static_cast<size_t>(length) + kChunkHeaderSize));
	if (!buffer)
		return nullptr;
	std::memcpy(buffer, kFormHeader, kChunkHeaderSize);
	uint32_t got = file.read(buffer + kChunkHeaderSize, length);
	// The form type AIFF opens the data. Testing the count first keeps the comparison within bytes
	// that were really read.
	if (got < 4 || std::memcmp(buffer + kChunkHeaderSize, "AIFF", 4) != 0) {
		std::free(buffer);
		warning("Blorb: FORM resource without AIFF data cannot be read");
		return nullptr;
	}
	// YES hands the buffer over to the stream, so it must not be freed here.
	return new Common::MemoryReadStream(buffer, got + kChunkHeaderSize, Common::MemoryReadStream::YES);
}

} // namespace

// The name is looked up again in the archive, so if two entries share it, the stream is that of
// the first.
Common::SeekableReadStream *BlorbMember::createReadStream() const {
	return _archive.createReadStreamForMember(Common::Path(_name, '/'));
}

Blorb::Blorb(const Common::String &fileName, InterpreterType interpType) : blorbFileName(fileName), interpreter(interpType) {
	if (load() != kLoadOk)
		error("Could not parse blorb file");
}

Blorb::Blorb(const Common::FSNode &fileNode, InterpreterType interpType) : blorbNode(fileNode), interpreter(interpType) {
	if (load() != kLoadOk)
		error("Could not parse blorb file");
}

// An empty blorbFileName means that the archive was built from a node, so blorbNode is opened
// instead.
bool Blorb::openFile(Common::File &file) const {
	if (!blorbFileName.empty())
		return file.open(Common::Path(blorbFileName, '/'));
	return file.open(blorbNode);
}

Blorb::LoadStatus Blorb::load() {
	Common::File file;
	if (!openFile(file))
		return kLoadReadingFailed;
	// The index must be the first chunk after the FORM header.
	if (!isBlorb(file, 0) || !readRIdx(file, chunks))
		return kLoadReadingFailed;
	nameChunks();
	readPalette(file);
	return kLoadOk;
}

void Blorb::nameChunks() {
	for (ChunkEntry &entry : chunks) {
		switch (entry.usage) {
		case ID_Pict:
			entry.memberName = Common::String::format("pic%u", entry.number) + lookupTag(kPictExtensions, entry.chunkType);
			break;
		case ID_Snd:
			entry.memberName = Common::String::format("sound%u", entry.number) + lookupTag(kSoundExtensions, entry.chunkType);
			break;
		case ID_Data:
			entry.memberName = Common::String::format("data%u", entry.number);
			break;
		case ID_Exec:
			// With kInterpGlulx, a GLUL chunk becomes "game", while a ZCOD chunk is named by its
			// tag.
			entry.memberName = isExecutableOf(interpreter, entry.chunkType) ? Common::String("game") : Common::tag2string(entry.chunkType);
			break;
		// Entries of other usages keep an empty name but stay in chunks, so listMembers still
		// counts them.
		default:
			break;
		}
	}
}

// The chunks after the index, up to the first non-empty palette chunk.
void Blorb::readPalette(Common::SeekableReadStream &stream) {
	int64_t size = stream.size();
	// The loop goes on while a whole chunk header fits. Each round moves on by at least 8 bytes,
	// so even zero-length chunks cannot stall it.
	for (int64_t pos = stream.pos(); pos >= 0 && pos + kChunkHeaderSize <= size;) {
		if (!stream.seek(pos))
			return;
		uint32_t type = stream.readUint32BE();
		uint32_t length = stream.readUint32BE();
		int64_t dataPos = pos + kChunkHeaderSize;
		if (type == ID_APal && length != 0) {
			// ChunkEntry keeps offsets in 32 bits, so a palette beyond that range is left out.
			if (dataPos > UINT32_MAX)
				return;
			ChunkEntry palette;
			palette.usage = ID_APal;
			palette.offset = static_cast<uint32_t>(dataPos);
			palette.dataSize = length;
			// The name is set here because nameChunks has already run.
			palette.memberName = "apal";
			chunks.push_back(palette);
			return;
		}
		// IFF chunks are padded to even length: data at 108 with length 5 puts the next chunk at
		// 108 + 5 + 1 = 114.
		pos = dataPos + length + (length & 1);
	}
}

// The result points into chunks, so it must not be kept across a change to that array.
const ChunkEntry *Blorb::findChunk(const Common::Path &path) const {
	Common::String name = path.toString('/');
	for (const ChunkEntry &entry : chunks) {
		if (entry.memberName.equalsIgnoreCase(name))
			return &entry;
	}
	return nullptr;
}

bool Blorb::hasFile(const Common::Path &path) const {
	return findChunk(path) != nullptr;
}

int Blorb::listMembers(Common::Array<Common::Path> &list) const {
	for (const ChunkEntry &entry : chunks)
		list.push_back(Common::Path(entry.memberName, '/'));
	return static_cast<int>(chunks.size());
}

Common::SharedPtr<BlorbMember> Blorb::getMember(const Common::Path &path) const {
	const ChunkEntry *entry = findChunk(path);
	if (!entry)
		return Common::SharedPtr<BlorbMember>();
	return Common::SharedPtr<BlorbMember>(new BlorbMember(entry->memberName, *this));
}

Common::SeekableReadStream *Blorb::createReadStreamForMember(const Common::Path &path) const {
	const ChunkEntry *entry = findChunk(path);
	if (!entry)
		return nullptr;

	Common::File file;
	if (!openFile(file))
		error("Reading failed");
	if (!file.seek(entry->offset))
		return nullptr;
	// The stored offset lies past the FORM header, which a sound reader needs, so rebuildAiff puts
	// one in front of the data.
	if (entry->chunkType == ID_FORM)
		return rebuildAiff(file, entry->dataSize);
	return file.readStream(entry->dataSize);
}

bool Blorb::readRIdx(Common::SeekableReadStream &stream, Common::Array<ChunkEntry> &chunks) {
	// Entries are gathered locally first, so a failure leaves the caller's array as it was.
	Common::Array<ChunkEntry> entries;
	Common::Array<uint32_t> starts;
	if (!readIndexEntries(stream, entries, starts))
		return false;
	// Reading the chunk headers moves the stream about the file; this position is restored
	// afterwards, and readPalette starts from it.
	int64_t afterIndex = stream.pos();
	if (!readChunkHeaders(stream, entries, starts) || !stream.seek(afterIndex))
		return false;
	for (const ChunkEntry &entry : entries)
		chunks.push_back(entry);
	return true;
}

bool Blorb::isBlorb(Common::SeekableReadStream &stream, uint32_t type) {
	// Twelve bytes hold the FORM tag, its length and the form type.
	if (bytesLeft(stream) < 12)
		return false;
	if (stream.readUint32BE() != ID_FORM)
		return false;
	// The FORM's length is skipped without being checked.
	stream.readUint32BE();
	if (stream.readUint32BE() != ID_IFRS)
		return false;
	// Stopping here leaves the stream at the index, which is where load goes on with readRIdx.
	if (type == 0)
		return true;

	Common::Array<ChunkEntry> entries;
	if (!readRIdx(stream, entries))
		return false;
	for (const ChunkEntry &entry : entries) {
		if (entry.usage == ID_Exec && entry.chunkType == type)
			return true;
	}
	return false;
}

bool Blorb::isBlorb(const Common::String &fileName, uint32_t type) {
	if (fileName.empty())
		return false;
	Common::File file;
	if (!file.open(Common::Path(fileName, '/')))
		return false;
	return isBlorb(file, type);
}

// Bytes 4 to 7, the length, are ignored. Fewer than 12 bytes give false, since the type at offset
// 8 cannot be read whole.
bool Blorb::startsAsBlorb(const uint8_t *bytes, size_t length) {
	const Common::ByteSpanReader head(bytes, length);
	uint32_t form = 0;
	uint32_t type = 0;
	return head.be32At(0, form) && head.be32At(8, type) && form == ID_FORM && type == ID_IFRS;
}

bool Blorb::hasBlorbExt(const Common::String &name) {
	for (const char *const *ext = kBlorbExtensions; *ext; ++ext) {
		if (name.hasSuffixIgnoreCase(*ext))
			return true;
	}
	return false;
}

const char *const *Blorb::blorbExtensions() {
	return kBlorbExtensions;
}

bool Blorb::isBlorbExtension(const Common::String &extension) {
	for (const char *const *ext = kBlorbExtensions; *ext; ++ext) {
		// Adding 1 steps over the dot, so "blb" matches ".blb".
		if (extension == *ext + 1)
			return true;
	}
	return false;
}

void Blorb::getBlorbFilenames(const Common::String &storyName, Common::Array<Common::String> &names,
                              InterpreterType interpType, const Common::String &gameId) {
	size_t dot = storyName.findLastOf('.');
	// The dot stays in the base: "story.z5" and "story" both give "story.", hence "story.blorb"
	// and "story.blb".
	Common::String base = dot == Common::String::npos ? storyName + "." : storyName.substr(0, dot + 1);

	names.clear();
	names.push_back(base + "blorb");
	names.push_back(base + "blb");

	switch (interpType) {
	case kInterpGlulx:
		names.push_back(base + "gblorb");
		break;
	case kInterpAlan3:
		names.push_back(base + "a3r");
		break;
	case kInterpZCode:
		names.push_back(base + "zblorb");
		getInfocomBlorbFilenames(names, gameId);
		break;
	default:
		break;
	}
}

// An id outside the table adds nothing. A match is appended as it stands, without the story's base
// name, after the names already in the list.
void Blorb::getInfocomBlorbFilenames(Common::Array<Common::String> &names, const Common::String &gameId) {
	for (const InfocomBlorb &entry : kInfocomBlorbs) {
		if (gameId == entry.gameId) {
			names.push_back(entry.fileName);
			return;
		}
	}
}

} // namespace Glk
