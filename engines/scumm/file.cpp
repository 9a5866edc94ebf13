/*
 * Serves ordinary seek and read calls from a whole file, from a byte range inside one, or from a
 * generated buffer in memory. ScummFile keeps its range in hasMember, subFileStart and subFileLen:
 * choosing a member sets them and then seeks, and pos, seek and read translate between member and
 * file positions. The image reader forwards to its memory stream instead. Both apply the mask byte
 * last, to the bytes actually delivered.
 */
#include "engines/scumm/file.h"

#include "common/byte-reader.h"
#include "common/textconsole.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace Scumm {

void BaseScummFile::unmask(void *data, uint32_t length) const {
	if (maskByte == 0)
		return;
	uint8_t *bytes = static_cast<uint8_t *>(data);
	for (uint32_t i = 0; i < length; ++i)
		bytes[i] ^= maskByte;
}

// Without a member the reader counts as ended, so a loop that reads until eos() stops at once.
bool ScummImageFile::eos() const { return !_member || _member->eos(); }

int64_t ScummImageFile::pos() const { return _member ? _member->pos() : -1; }

int64_t ScummImageFile::size() const { return _member ? _member->size() : -1; }

bool ScummImageFile::seek(int64_t offset, int whence) { return _member && _member->seek(offset, whence); }

uint32_t ScummImageFile::read(void *dataPtr, uint32_t dataSize) {
	if (!_member)
		return 0;
	const uint32_t delivered = _member->read(dataPtr, dataSize);
	// The mask is applied to the caller's copy. The member's buffer keeps its bytes, so reading
	// them again gives the same result.
	unmask(dataPtr, delivered);
	return delivered;
}

void ScummImageFile::setMember(std::unique_ptr<uint8_t[]> data, uint32_t length) {
	// The old stream points into the old buffer, so it has to go before that buffer is freed.
	_member.reset();
	_memberData = std::move(data);
	_member = std::make_unique<Common::MemoryReadStream>(_memberData.get(), length);
}

void ScummImageFile::dropMember() {
	_member.reset();
	_memberData.reset();
}

namespace {

const uint32_t kBundleHeaderSize = 8;
const uint32_t kDirectoryEntrySize = 40;
const uint32_t kMemberNameSize = 32;

// Offsets and lengths come from the file: their sum is taken in 64 bits so a
// hostile directory cannot wrap around the size check.
bool rangeFits(uint64_t start, uint64_t len, int64_t fileSize) {
	// An unknown size (-1) fits nothing. Offset 0xFFFFFFF0 with length 0x20 sums to 0x100000010
	// here; in 32 bits it would wrap to 0x10 and pass.
	return fileSize >= 0 && start + len <= uint64_t(fileSize);
}

// The member fields are 32-bit signed; a range they cannot hold is no member.
bool rangeFitsMemberFields(uint64_t start, uint64_t len) {
	return start + len <= uint64_t(std::numeric_limits<int32_t>::max());
}

} // namespace

bool ScummFile::open(const Common::Path &filename) {
	if (!BaseScummFile::open(filename))
		return false;
	resetSubfile();
	return true;
}

void ScummFile::close() {
	// The range is forgotten, but the mask byte survives a close and applies to the next file
	// opened.
	hasMember = false;
	subFileStart = 0;
	subFileLen = 0;
	memberEnded = false;
	BaseScummFile::close();
}

bool ScummFile::openSubFile(const Common::String &name) {
	TARVEX_ASSERT(isOpen());
	// The header and directory go through read(), which would XOR them with a mask left from
	// earlier. A mask for the member itself must be set after this call.
	maskByte = 0;
	resetSubfile();
	const int64_t fileSize = size();

	uint8_t header[kBundleHeaderSize];
	if (read(header, kBundleHeaderSize) != kBundleHeaderSize)
		return false;
	Common::ByteSpanReader headerFields(header);
	const uint32_t directoryOffset = headerFields.readBE32();
	const uint32_t directoryLength = headerFields.readBE32();
	if (!rangeFits(directoryOffset, directoryLength, fileSize) || directoryLength == 0 ||
	    directoryLength % kDirectoryEntrySize != 0)
		return false;

	const uint32_t entryCount = directoryLength / kDirectoryEntrySize;
	// The search stops at the first match, so of two entries with the same name the earlier one is
	// served.
	for (uint32_t i = 0; i < entryCount; ++i) {
		uint8_t entry[kDirectoryEntrySize];
		if (!seek(int64_t(directoryOffset) + int64_t(i) * kDirectoryEntrySize, SEEK_SET) ||
		    read(entry, kDirectoryEntrySize) != kDirectoryEntrySize)
			return false;
		Common::ByteSpanReader fields(entry);
		const uint32_t memberOffset = fields.readBE32();
		const uint32_t memberLength = fields.readBE32();
		char rawName[kMemberNameSize];
		fields.readBytes(rawName, kMemberNameSize);
		// strnlen stops at the field's end, because a name of 32 characters has no terminator.
		const Common::String memberName(rawName, strnlen(rawName, kMemberNameSize));
		if (!rangeFits(memberOffset, memberLength, fileSize) || !rangeFitsMemberFields(memberOffset, memberLength))
			return false;
		// Every entry is expected to be named; one that is not marks a
		// directory this reader does not understand.
		if (memberName.empty())
			return false;
		if (memberName.equalsIgnoreCase(name)) {
			setSubfileRange(int32_t(memberOffset), int32_t(memberLength));
			return true;
		}
	}
	return false;
}

void ScummFile::setSubfileRange(int32_t start, int32_t len) {
	TARVEX_ASSERT(start >= 0 && len >= 0);
	// The base class gives the size of the whole file even while a member is selected; size()
	// would give that member's length.
	const int64_t fileSize = BaseScummFile::size();
	TARVEX_ASSERT(start <= fileSize);
	if (int64_t(start) + len > fileSize)
		Common::assertionFailed("start + len <= fileSize", __FILE__, __LINE__);
	selectMember(start, len);
}

void ScummFile::selectMember(int32_t start, int32_t len) {
	hasMember = true;
	subFileStart = start;
	subFileLen = len;
	// The range must be in place first: seek() adds subFileStart, so member position 0 becomes the
	// member's first byte in the file.
	seek(0, SEEK_SET);
}

void ScummFile::resetSubfile() {
	hasMember = false;
	subFileStart = 0;
	subFileLen = 0;
	seek(0, SEEK_SET);
}

void ScummFile::clearErr() {
	memberEnded = false;
	BaseScummFile::clearErr();
}

bool ScummFile::eos() const {
	return hasMember ? memberEnded : BaseScummFile::eos();
}

int64_t ScummFile::pos() const {
	return BaseScummFile::pos() - subFileStart;
}

int64_t ScummFile::size() const {
	return hasMember ? subFileLen : BaseScummFile::size();
}

bool ScummFile::seek(int64_t offset, int whence) {
	if (!hasMember) {
		if (!BaseScummFile::seek(offset, whence))
			return false;
		memberEnded = false;
		return true;
	}

	int64_t base;
	switch (whence) {
	case SEEK_SET: base = subFileStart; break;
	// The base position counts from the start of the file, as the other two bases do.
	case SEEK_CUR: base = BaseScummFile::pos(); break;
	case SEEK_END: base = int64_t(subFileStart) + subFileLen; break;
	default: return false;
	}
	// Both ends are bounded by the 32-bit member fields, so testing the
	// offset against them first keeps the sum from overflowing.
	const int64_t memberEnd = int64_t(subFileStart) + subFileLen;
	// The member's end is itself a valid target. For a member at 100 with 50 bytes and the file at
	// 120, SEEK_CUR accepts offsets from -20 to 30.
	if (offset < subFileStart - base || offset > memberEnd - base)
		Common::assertionFailed("(int32)_subFileStart <= offs && offs <= (int32)(_subFileStart + _subFileLen)", __FILE__, __LINE__);
	if (!BaseScummFile::seek(base + offset, SEEK_SET))
		return false;
	memberEnded = false;
	return true;
}

uint32_t ScummFile::read(void *dataPtr, uint32_t dataSize) {
	if (hasMember) {
		const int64_t curPos = pos();
		if (curPos > subFileLen)
			Common::assertionFailed("_subFileLen >= curPos", __FILE__, __LINE__);
		const int64_t left = subFileLen - curPos;
		// The end is flagged when a read asks for more than is left, not when it takes exactly the
		// rest. With 4 bytes left, reading 4 keeps eos() false; reading 5 delivers 4 and sets it.
		if (int64_t(dataSize) > left) {
			dataSize = uint32_t(left);
			memberEnded = true;
		}
	}

	const uint32_t delivered = BaseScummFile::read(dataPtr, dataSize);
	unmask(dataPtr, delivered);
	return delivered;
}

bool ScummSteamFile::open(const Common::Path &filename) {
	// The whole path is compared, ignoring case, so a directory in front of the index name
	// prevents the match. A null indexName turns the redirection off.
	if (_entry.indexName && filename.toString('/').equalsIgnoreCase(_entry.indexName))
		return openWithSubRange(Common::Path(_entry.exeName), _entry.start, _entry.length);
	return ScummFile::open(filename);
}

bool ScummSteamFile::openWithSubRange(const Common::Path &filename, int32_t start, int32_t len) {
	// The qualified call skips this class's own open(), so the name is not redirected again, and
	// it leaves no member selected, so size() below is that of the whole file.
	if (!ScummFile::open(filename))
		return false;
	// Seeking into a range the file does not hold would leave the reader at
	// the old position, serving bytes from the wrong place.
	if (start < 0 || len < 0 || !rangeFits(uint64_t(start), uint64_t(len), size())) {
		warning("ScummSteamFile: %s does not hold the index at offset %d (%d bytes)",
		        filename.toString().c_str(), start, len);
		close();
		return false;
	}
	selectMember(start, len);
	return true;
}

} // namespace Scumm
