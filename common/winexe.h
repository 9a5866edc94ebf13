#ifndef COMMON_WINEXE_H
#define COMMON_WINEXE_H

// Resources of Windows executables: 32- and 64-bit PE files and 16-bit NE
// files. createFromEXE reads the resource directory of such a file; it gives
// null for anything else, including truncated or malformed headers, offsets
// or sizes outside the file, loops in the resource tree and absurd counts.
// An executable without resources gives an object with empty lists.
//
// Type and name lists are in the file's order without repeats. NE files
// have no languages: their language lists are empty. Resource names compare
// ignoring case, as Windows does.

#include "common/array.h"
#include "common/hashmap.h"
#include "common/str.h"

namespace Common {

class SeekableReadStream;

// A resource type or name: a number or a text.
class TARVEX_API WinResourceID {
public:
	WinResourceID() = default;
	WinResourceID(uint32_t id) : _isString(false), _id(id) {}
	WinResourceID(const String &name) : _isString(true), _name(name) {}
	WinResourceID(const char *name) : _isString(true), _name(name) {}

	bool isString() const { return _isString; }
	uint32_t getID() const { return _id; }
	const String &getString() const { return _name; }
	bool operator==(const WinResourceID &o) const;
	bool operator!=(const WinResourceID &o) const { return !(*this == o); }
	// The name, or the number in decimal.
	String toString() const;

private:
	bool _isString = false;
	uint32_t _id = 0;
	String _name;
};

enum WinResourceType : uint32_t {
	kWinCursor = 0x01, kWinBitmap = 0x02, kWinIcon = 0x03, kWinMenu = 0x04,
	kWinDialog = 0x05, kWinString = 0x06, kWinFontDir = 0x07, kWinFont = 0x08,
	kWinAccelerator = 0x09, kWinRCData = 0x0A, kWinMessageTable = 0x0B,
	kWinGroupCursor = 0x0C, kWinGroupIcon = 0x0E, kWinVersion = 0x10
};

class TARVEX_API WinResources {
public:
	// The fixed part of a version resource and its string table.
	struct VersionInfo {
		uint16_t fileVersion[4] = {0, 0, 0, 0};
		uint16_t productVersion[4] = {0, 0, 0, 0};
		uint32_t fileFlagsMask = 0;
		uint32_t fileFlags = 0;
		uint32_t fileOS = 0;
		uint32_t fileType = 0;
		uint32_t fileSubtype = 0;
		uint32_t fileDate[2] = {0, 0};
		// Keys such as "FileVersion", "ProductName" (in UTF-8).
		HashMap<String, String, IgnoreCase_Hash, IgnoreCase_EqualTo> hash;
	};

	virtual ~WinResources();

	// The resources of a PE or NE executable, or null. Reads (and moves) the
	// stream; the caller keeps ownership of it, and it must outlive the result.
	static WinResources *createFromEXE(SeekableReadStream *stream);
	// The same for a file of the file system; the result owns its stream.
	static WinResources *createFromEXE(const String &path);

	virtual const Array<WinResourceID> getTypeList() const = 0;
	virtual const Array<WinResourceID> getNameList(const WinResourceID &type) const = 0;
	virtual const Array<WinResourceID> getLangList(const WinResourceID &type, const WinResourceID &id) const = 0;
	// A new stream over one resource's bytes (its first language), or null.
	// The caller owns it.
	virtual SeekableReadStream *getResource(const WinResourceID &type, const WinResourceID &id) = 0;

	// The version resource with that name (the first one when the name is
	// the default, number 0), parsed; null when there is none or it is
	// malformed. The caller owns the result.
	VersionInfo *getVersionResource(const WinResourceID &id = WinResourceID());

	// Parses a version resource's bytes (the 16-bit layout when `ne`). When
	// several string tables (languages) name a key, the first one's value is
	// kept. Null when malformed; the caller owns the result.
	static VersionInfo *parseVersionInfo(SeekableReadStream *res, bool ne);

protected:
	// True for NE files, whose version resources use the 16-bit layout.
	virtual bool isSixteenBit() const = 0;
};

} // namespace Common

#endif
