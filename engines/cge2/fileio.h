#ifndef ENGINES_CGE2_FILEIO_H
#define ENGINES_CGE2_FILEIO_H

// The resource volume of CGE2 games: the CGE volume (cge/fileio.h) with
// pages of 2048 bytes, leaf entries of 21 bytes whose data size takes four
// bytes, 97 leaf or 136 inner entries per page, and no traces. One lookup
// differs: "24piram_.SPR", spelled exactly so, settles one slot further on
// when it sorts before the entry the scan stopped at, as the engine's own
// lookup does for that name.

#include "engines/cge/fileio.h"

namespace CGE2 {

using CGE::BtPage;
using CGE::CatalogInnerEntry;
using CGE::CatalogLeafEntry;

enum : uint16_t { kCatalogPageSize = 2048 };

// 7 bytes of a leaf page and 4 of an inner page are unused.
inline constexpr CGE::CatalogFormat kCge2CatalogFormat = {kCatalogPageSize, 97, 136, 4, false};

class ResourceManager : public CGE::ResourceManager {
public:
	ResourceManager();

	static void xCrypt(uint8_t *buffer, uint32_t count) { XCrypt(buffer, count); }

protected:
	int settleLeafPosition(const char *name, const BtPage &leaf, int position) const override;
};

class EncryptedStream : public CGE::EncryptedStream {
public:
	EncryptedStream(ResourceManager &resources, const char *name) : CGE::EncryptedStream(resources, name) {}

	// The next line; comment lines (starting with '*', '.' or ';') read as
	// empty lines. Every line counts in linesRead.
	Common::String readLine();
	int16_t readSint16LE() { return _memoryStream->readSint16LE(); }
	uint32_t readUint32LE() { return _memoryStream->readUint32LE(); }
	int32_t linesRead() const { return _linesRead; }

	// The keywords of the engine's sprite descriptions, ending with null.
	static const char *const kIdTab[];

private:
	int32_t _linesRead = 0;
};

} // namespace CGE2

#endif
