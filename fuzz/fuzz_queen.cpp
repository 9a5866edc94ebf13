// The Queen data files: release detection on a stream, then the resource
// table loaded (from a rebuilt file's own table or from "queen.tbl") and
// resources read through it.
//
// Input: the release whose "queen.1" size to take (one byte; beyond the
// release list the file keeps the input's size), the length of "queen.tbl"
// (two bytes), a resource name (length byte, then its bytes), then
// "queen.tbl" and the start of "queen.1".

#include "engines/queen/resource.h"
#include "common/memstream.h"
#include "fuzz/fuzz_support.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const uint8_t release = cursor.byte();
	const uint16_t tableField = cursor.u16();
	const std::string name = cursor.text(12);
	const size_t tableLength = std::min<size_t>(tableField, cursor.restSize());
	Scratch::clear();
	if (tableLength)
		Scratch::write("queen.tbl", cursor.restData(), tableLength);
	const uint8_t *dataFile = cursor.restData() + tableLength;
	const size_t dataFileLength = cursor.restSize() - tableLength;
	const std::string path = Scratch::write("queen.1", dataFile, dataFileLength);
	if (release < Queen::Resource::kNumGameVersions)
		std::filesystem::resize_file(path, Queen::Resource::_gameVersions[release].dataFileBytes);

	{
		Common::MemoryReadStream stream(dataFile, uint32_t(dataFileLength));
		Queen::DetectedGameVersion version{};
		guarded([&] { Queen::Resource::detectVersion(&version, &stream); });
	}
	ScopedSearchEntry search;
	guarded([&] {
		Queen::Resource resources;
		resources.getEntryCount();
		for (const char *resource : {name.c_str(), "QUEEN.JAS", "QUEEN2.JAS"}) {
			if (!resources.resourceEntry(resource))
				continue;
			uint32_t loaded = 0;
			resources.loadFile(resource, 0, &loaded);
			resources.loadFile(resource, 4);
			Common::Array<Common::String> lines;
			resources.loadTextFile(resource, lines);
			uint32_t soundSize = 0;
			resources.findSound(resource, &soundSize);
		}
	});
	return 0;
}
