/*
 * Keeps a reader's findings as one flat list and answers each lookup by scanning it from the
 * front, so types, names and languages come out in order of first appearance. The bytes themselves
 * are not stored: getResource fetches them from the stream on demand, so the stream must stay
 * alive as long as lookups are made. The text functions at the end write UTF-8 and put U+FFFD
 * where the input cannot be decoded, instead of failing.
 */
#include "common/winexe_table.h"

#include "common/memstream.h"

#include <cstdlib>

namespace Common {

WinResourceTable::~WinResourceTable() {
	if (_ownsStream)
		delete _stream;
}

bool WinResourceTable::add(const Entry &entry) {
	if (_entries.size() >= kMaxResources)
		return false;
	_entries.push_back(entry);
	return true;
}

namespace {

void appendUnique(Array<WinResourceID> &list, const WinResourceID &id) {
	for (const WinResourceID &known : list)
		if (known == id)
			return;
	list.push_back(id);
}

} // namespace

const Array<WinResourceID> WinResourceTable::getTypeList() const {
	Array<WinResourceID> types;
	for (const Entry &e : _entries)
		appendUnique(types, e.type);
	return types;
}

const Array<WinResourceID> WinResourceTable::getNameList(const WinResourceID &type) const {
	Array<WinResourceID> names;
	for (const Entry &e : _entries)
		if (e.type == type)
			appendUnique(names, e.name);
	return names;
}

const Array<WinResourceID> WinResourceTable::getLangList(const WinResourceID &type, const WinResourceID &id) const {
	Array<WinResourceID> langs;
	// A 16-bit table gives an empty list even for a resource it holds, so an empty result does not
	// mean the resource is missing.
	if (_sixteenBit)
		return langs;
	for (const Entry &e : _entries)
		if (e.type == type && e.name == id)
			appendUnique(langs, e.lang);
	return langs;
}

SeekableReadStream *WinResourceTable::getResource(const WinResourceID &type, const WinResourceID &id) {
	// The first entry with this type and name wins; further languages of the same resource are not
	// reachable here.
	for (const Entry &e : _entries) {
		if (e.type != type || e.name != id)
			continue;
		// malloc(0) may return null, which would look like a failed allocation, so an empty
		// resource asks for one byte and yields a stream of size 0.
		uint8_t *data = static_cast<uint8_t *>(std::malloc(e.size ? e.size : 1));
		if (!data)
			return nullptr;
		StreamByteReader reader(*_stream);
		if (!reader.bytesAt(e.offset, data, e.size)) {
			std::free(data);
			return nullptr;
		}
		return new MemoryReadStream(data, e.size, MemoryReadStream::YES);
	}
	return nullptr;
}

namespace {

const uint32_t kReplacementCharacter = 0xFFFD;

// Code page 1252 differs from Latin-1 only in 0x80-0x9F; unassigned bytes
// there become the replacement character.
const uint16_t kWindows1252High[32] = {
	0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
	0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
	0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
	0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

} // namespace

String utf16LEToUTF8(const uint8_t *data, size_t units) {
	const ByteSpanReader text(data, 2 * units);
	String out;
	for (size_t i = 0; i < units; ++i) {
		uint16_t unit = 0, next = 0;
		text.le16At(2 * i, unit);
		// A high surrogate in the last place has no next unit, so le16At refuses the read and the
		// unit is replaced below. A full pair is joined: D83D DE00 gives 0x10000 + (0x3D << 10) +
		// 0x200 = 0x1F600.
		if (unit >= 0xD800 && unit < 0xDC00 && text.le16At(2 * i + 2, next)) {
			if (next >= 0xDC00 && next < 0xE000) {
				appendUTF8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
				++i;
				continue;
			}
		}
		appendUTF8(out, unit >= 0xD800 && unit < 0xE000 ? kReplacementCharacter : unit);
	}
	return out;
}

String windows1252ToUTF8(const uint8_t *data, size_t length) {
	String out;
	for (size_t i = 0; i < length; ++i) {
		const uint8_t c = data[i];
		appendUTF8(out, c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : c);
	}
	return out;
}

} // namespace Common
