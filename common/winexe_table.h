#ifndef COMMON_WINEXE_TABLE_H
#define COMMON_WINEXE_TABLE_H

// What the PE and NE readers share: the flat list of resources a reader
// finds (type, name, language, where the bytes are), and the conversion of
// resource texts to UTF-8. A reader fills the list once while loading; every
// lookup afterwards works on the list. Fields are read through
// StreamByteReader, which refuses any range outside the file.

#include "common/byte-reader.h"
#include "common/winexe.h"

#include <cstdint>

namespace Common {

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
