#ifndef COMMON_WINEXE_TABLE_H
#define COMMON_WINEXE_TABLE_H

// What the PE and NE readers share: bounds-checked reads at file offsets,
// the flat list of resources a reader finds (type, name, language, where the
// bytes are), and the conversion of resource texts to UTF-8. A reader fills
// the list once while loading; every lookup afterwards works on the list.

#include "common/winexe.h"

#include <cstdint>

namespace Common {

// Reads fixed-size fields at absolute offsets, refusing anything that does
// not lie wholly inside the stream.
class ExeByteReader {
public:
	explicit ExeByteReader(SeekableReadStream &stream);

	uint64_t size() const { return _size; }
	bool contains(uint64_t offset, uint64_t length) const {
		return offset <= _size && length <= _size - offset;
	}
	bool read(uint64_t offset, void *buffer, uint32_t length);
	bool readUint16(uint64_t offset, uint16_t &value);
	bool readUint32(uint64_t offset, uint32_t &value);

private:
	SeekableReadStream &_stream;
	uint64_t _size;
};

class WinResourceTable : public WinResources {
public:
	struct Entry {
		WinResourceID type;
		WinResourceID name;
		WinResourceID lang;
		uint32_t offset = 0;
		uint32_t size = 0;
	};

	// More resources than this is no executable we can sensibly read.
	static const uint32_t kMaxResources = 65536;

	WinResourceTable(SeekableReadStream *stream, bool sixteenBit) : _stream(stream), _sixteenBit(sixteenBit) {}
	~WinResourceTable() override;

	// The table deletes the stream with itself from now on.
	void takeStream() { _ownsStream = true; }
	// False when the table is full.
	bool add(const Entry &entry);

	const Array<WinResourceID> getTypeList() const override;
	const Array<WinResourceID> getNameList(const WinResourceID &type) const override;
	const Array<WinResourceID> getLangList(const WinResourceID &type, const WinResourceID &id) const override;
	SeekableReadStream *getResource(const WinResourceID &type, const WinResourceID &id) override;

protected:
	bool isSixteenBit() const override { return _sixteenBit; }

private:
	SeekableReadStream *_stream;
	bool _sixteenBit;
	bool _ownsStream = false;
	Array<Entry> _entries;
};

// `units` UTF-16LE code units; unpaired surrogates become U+FFFD.
String utf16LEToUTF8(const uint8_t *data, size_t units);
// Windows code page 1252 text, as 16-bit executables store it.
String windows1252ToUTF8(const uint8_t *data, size_t length);

} // namespace Common

#endif
