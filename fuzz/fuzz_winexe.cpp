// Resources of Windows executables (PE and NE): the resource tree, every
// resource's bytes and the version resources parsed, in both layouts.

#include "common/winexe.h"
#include "common/memstream.h"
#include "fuzz/fuzz_support.h"

#include <memory>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	guarded([&] {
		// The stream is declared before the reader so that it is destroyed after it.
		Common::MemoryReadStream stream(data, uint32_t(size));
		std::unique_ptr<Common::WinResources> exe(Common::WinResources::createFromEXE(&stream));
		if (!exe)
			return;
		int resources = 0;
		for (const Common::WinResourceID &type : exe->getTypeList()) {
			for (const Common::WinResourceID &id : exe->getNameList(type)) {
				// The break leaves only the loop over names. The count stays above 256, so each
				// later type stops at its first name.
				if (++resources > 256)
					break;
				exe->getLangList(type, id);
				std::unique_ptr<Common::SeekableReadStream> resource(exe->getResource(type, id));
				if (resource)
					drain(*resource);
				type.toString();
				id.toString();
			}
		}
		std::unique_ptr<Common::WinResources::VersionInfo> info(exe->getVersionResource());
	});
	// The whole input is also taken as a bare version resource, which reaches the parser without
	// an executable around it. An error under one layout does not skip the other.
	for (bool ne : {false, true}) {
		guarded([&] {
			Common::MemoryReadStream stream(data, uint32_t(size));
			std::unique_ptr<Common::WinResources::VersionInfo> info(Common::WinResources::parseVersionInfo(&stream, ne));
		});
	}
	return 0;
}
