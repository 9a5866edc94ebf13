// Blorb archives: the index test on a stream, the index reader, and the
// archive loaded from a file with every member read back.

#include "engines/glk/blorb.h"
#include "common/memstream.h"
#include "fuzz/fuzz_support.h"

#include <memory>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	std::vector<uint8_t> bytes(data, data + size);
	// Each type gets its own stream, so every test starts at byte 0.
	for (uint32_t type : {0u, uint32_t(Glk::ID_ZCOD), uint32_t(Glk::ID_GLUL)}) {
		Common::MemoryReadStream stream(bytes.data(), uint32_t(bytes.size()));
		guarded([&] { Glk::Blorb::isBlorb(stream, type); });
	}
	{
		Common::MemoryReadStream stream(bytes.data(), uint32_t(bytes.size()));
		// The first 12 bytes of an IFF file are the FORM id, the length and the form type; the
		// first chunk follows them.
		stream.seek(12);
		Common::Array<Glk::ChunkEntry> chunks;
		guarded([&] { Glk::Blorb::readRIdx(stream, chunks); });
	}

	const std::string path = Scratch::write("story.blorb", bytes);
	guarded([&] { Glk::Blorb::isBlorb(Common::String(path.c_str()), Glk::ID_ZCOD); });
	// One guard covers the whole archive, so an error in one member also ends the reading of those
	// after it.
	guarded([&] {
		Glk::Blorb archive(Scratch::node("story.blorb"), Glk::kInterpGlulx);
		Common::Array<Common::Path> members;
		archive.listMembers(members);
		for (const Common::Path &name : members) {
			archive.hasFile(name);
			std::unique_ptr<Common::SeekableReadStream> stream(archive.createReadStreamForMember(name));
			if (stream)
				drain(*stream);
			// The same member by a second route. The shared pointer outlives the stream made from
			// it, since the stream is declared in the inner block.
			if (Common::SharedPtr<Glk::BlorbMember> member = archive.getMember(name)) {
				std::unique_ptr<Common::SeekableReadStream> again(member->createReadStream());
				if (again)
					drain(*again);
			}
		}
	});
	return 0;
}
