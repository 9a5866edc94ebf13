// Version resources.
//
// A version resource is a tree of blocks. Each block starts with its total
// length and the length of its value, then (in the 32-bit layout only) a
// type word (1 for text), then a NUL-terminated key (UTF-16 in the 32-bit
// layout, 8-bit in the 16-bit one); value and children follow, each aligned
// to four bytes from the start of the resource. The root, "VS_VERSION_INFO",
// holds the fixed file information (signature 0xFEEF04BD, then file and
// product versions, flags, system, type, subtype and date); its child
// "StringFileInfo" holds one table per language of key/value texts.
//
// Every block must lie inside its parent and be at least as long as its
// header; a zero length ends a list of children (it is padding).

#include "common/winexe_table.h"

#include "common/byte-reader.h"
#include "common/stream.h"

#include <cstdio>
#include <vector>

namespace Common {

namespace {

const uint32_t kFixedInfoSignature = 0xFEEF04BD;
const uint32_t kFixedInfoSize = 52;
// The root's length is a 16-bit field; anything much larger is not a version resource.
const int64_t kMaxVersionResourceSize = 1024 * 1024;

class VersionBlockReader {
public:
	struct Block {
		uint32_t end = 0;
		uint32_t valueStart = 0;
		uint32_t valueBytes = 0;
		uint32_t childrenStart = 0;
		String key;
	};

	VersionBlockReader(const std::vector<uint8_t> &data, bool sixteenBit) : _bytes(data), _sixteenBit(sixteenBit) {}

	bool readBlock(uint32_t at, uint32_t limit, Block &block) const {
		const uint32_t headerSize = _sixteenBit ? 4 : 6;
		if (limit > _bytes.size() || at > limit || limit - at < headerSize)
			return false;
		const uint32_t length = u16(at);
		const uint32_t valueLength = u16(at + 2);
		if (length < headerSize || length > limit - at)
			return false;
		block.end = at + length;
		uint32_t keyEnd = 0;
		if (!readKey(at + headerSize, block.end, block.key, keyEnd))
			return false;
		const bool isText = !_sixteenBit && u16(at + 4) == 1;
		block.valueStart = clampedAlign(keyEnd, block.end);
		block.valueBytes = isText ? valueLength * 2 : valueLength;
		block.childrenStart = clampedAlign(uint64_t(block.valueStart) + block.valueBytes, block.end);
		return true;
	}

	// Calls `visit` for each child; false when one is malformed.
	template<class Visit>
	bool forEachChild(const Block &parent, Visit visit) const {
		const uint32_t headerSize = _sixteenBit ? 4 : 6;
		uint32_t at = parent.childrenStart;
		while (parent.end - at >= headerSize && u16(at) != 0) {
			Block child;
			if (!readBlock(at, parent.end, child) || !visit(child))
				return false;
			at = clampedAlign(child.end, parent.end);
		}
		return true;
	}

	// A text value: up to its NUL or the end of the block.
	String textValue(const Block &block) const {
		if (_sixteenBit) {
			uint32_t end = block.valueStart;
			while (end < block.end && u8(end))
				++end;
			return windows1252ToUTF8(_bytes.data() + block.valueStart, end - block.valueStart);
		}
		uint32_t units = 0;
		while (block.valueStart + 2 * units + 1 < block.end && u16(block.valueStart + 2 * units))
			++units;
		return utf16LEToUTF8(_bytes.data() + block.valueStart, units);
	}

	// Fields inside the blocks readBlock accepted; bytes beyond the data read as 0.
	uint32_t u32(uint32_t at) const {
		uint32_t value = 0;
		_bytes.le32At(at, value);
		return value;
	}

private:
	uint32_t u16(uint32_t at) const {
		uint16_t value = 0;
		_bytes.le16At(at, value);
		return value;
	}
	uint8_t u8(uint32_t at) const {
		uint8_t value = 0;
		_bytes.u8At(at, value);
		return value;
	}

	static uint32_t clampedAlign(uint64_t offset, uint32_t end) {
		const uint64_t aligned = (offset + 3) & ~uint64_t(3);
		return aligned < end ? static_cast<uint32_t>(aligned) : end;
	}

	bool readKey(uint32_t at, uint32_t end, String &key, uint32_t &keyEnd) const {
		if (_sixteenBit) {
			for (uint32_t i = at; i < end; ++i) {
				if (!u8(i)) {
					key = windows1252ToUTF8(_bytes.data() + at, i - at);
					keyEnd = i + 1;
					return true;
				}
			}
			return false;
		}
		for (uint32_t i = at; i + 1 < end; i += 2) {
			if (!u16(i)) {
				key = utf16LEToUTF8(_bytes.data() + at, (i - at) / 2);
				keyEnd = i + 2;
				return true;
			}
		}
		return false;
	}

	ByteSpanReader _bytes;
	bool _sixteenBit;
};

bool readFixedInfo(const VersionBlockReader &reader, const VersionBlockReader::Block &root, WinResources::VersionInfo &info) {
	if (root.valueBytes == 0)
		return true;
	if (root.valueBytes < kFixedInfoSize || root.end - root.valueStart < kFixedInfoSize)
		return false;
	const uint32_t at = root.valueStart;
	if (reader.u32(at) != kFixedInfoSignature)
		return false;
	const uint32_t fileMS = reader.u32(at + 8), fileLS = reader.u32(at + 12);
	const uint32_t productMS = reader.u32(at + 16), productLS = reader.u32(at + 20);
	const uint32_t parts[2][2] = {{fileMS, fileLS}, {productMS, productLS}};
	uint16_t *targets[2] = {info.fileVersion, info.productVersion};
	for (int v = 0; v < 2; ++v) {
		targets[v][0] = static_cast<uint16_t>(parts[v][0] >> 16);
		targets[v][1] = static_cast<uint16_t>(parts[v][0] & 0xFFFF);
		targets[v][2] = static_cast<uint16_t>(parts[v][1] >> 16);
		targets[v][3] = static_cast<uint16_t>(parts[v][1] & 0xFFFF);
	}
	info.fileFlagsMask = reader.u32(at + 24);
	info.fileFlags = reader.u32(at + 28);
	info.fileOS = reader.u32(at + 32);
	info.fileType = reader.u32(at + 36);
	info.fileSubtype = reader.u32(at + 40);
	info.fileDate[0] = reader.u32(at + 44);
	info.fileDate[1] = reader.u32(at + 48);
	return true;
}

bool readStrings(const VersionBlockReader &reader, const VersionBlockReader::Block &root, WinResources::VersionInfo &info) {
	typedef VersionBlockReader::Block Block;
	return reader.forEachChild(root, [&](const Block &group) {
		if (!group.key.equalsIgnoreCase("StringFileInfo"))
			return true;
		return reader.forEachChild(group, [&](const Block &table) {
			return reader.forEachChild(table, [&](const Block &entry) {
				if (!info.hash.contains(entry.key))
					info.hash.setVal(entry.key, reader.textValue(entry));
				return true;
			});
		});
	});
}

bool readWholeStream(SeekableReadStream *res, std::vector<uint8_t> &data) {
	if (!res || !res->seek(0, SEEK_SET))
		return false;
	const int64_t size = res->size();
	if (size <= 0 || size > kMaxVersionResourceSize)
		return false;
	data.resize(static_cast<size_t>(size));
	return res->read(data.data(), static_cast<uint32_t>(data.size())) == data.size() && !res->err();
}

} // namespace

WinResources::VersionInfo *WinResources::parseVersionInfo(SeekableReadStream *res, bool ne) {
	std::vector<uint8_t> data;
	if (!readWholeStream(res, data))
		return nullptr;
	VersionBlockReader reader(data, ne);
	VersionBlockReader::Block root;
	if (!reader.readBlock(0, data.size(), root) || root.key != "VS_VERSION_INFO")
		return nullptr;
	VersionInfo *info = new VersionInfo();
	if (!readFixedInfo(reader, root, *info) || !readStrings(reader, root, *info)) {
		delete info;
		return nullptr;
	}
	return info;
}

} // namespace Common
