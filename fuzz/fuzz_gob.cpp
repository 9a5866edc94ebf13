// Gob's STK archives: the entry table, members read through the archive
// (plain, packed and chunked), and both decompressions on raw bytes.
//
// Input: a member name (length byte, then its bytes), then the archive.

#include "engines/gob/dataio.h"
#include "fuzz/fuzz_support.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const Common::String member(cursor.text(13).c_str());
	const uint8_t *archive = cursor.restData();
	const uint32_t archiveSize = uint32_t(cursor.restSize());

	for (uint8_t compression : {1, 2}) {
		guarded([&] {
			int32_t unpacked = 0;
			Gob::DataIO::unpackedSize(archive, archiveSize, compression);
			Gob::DataIO::unpack(archive, archiveSize, compression, unpacked);
		});
	}
	Scratch::clear();
	Scratch::write("game.stk", archive, archiveSize);
	ScopedSearchEntry search;
	guarded([&] {
		Gob::DataIO io;
		if (!io.openArchive("game", true))
			return;
		Common::Array<Gob::DataIO::ArchiveInfo> info;
		io.getArchiveInfo(info);
		if (io.hasFile(member)) {
			io.fileSize(member);
			if (std::unique_ptr<Common::SeekableReadStream> stream = io.getFile(member))
				drain(*stream);
		}
		io.closeArchive(true);
	});
	return 0;
}
