// The CGE and CGE2 resource volumes: both catalogue look-ups and an entry
// read whole through EncryptedStream.
//
// Input: the engine (one byte: even CGE, odd CGE2), the catalogue's length
// (two bytes), a name (length byte, then its bytes), then "VOL.CAT" and
// "VOL.DAT" as stored (scrambled).

#include "engines/cge/fileio.h"
#include "engines/cge2/fileio.h"
#include "fuzz/fuzz_support.h"

using namespace FuzzSupport;

namespace {

template<class Resources, class Stream>
void lookUp(const char *name) {
	Resources resources;
	resources.find(name);
	resources.exist("CGE.SAY");
	if (!resources.exist(name))
		return;
	Stream stream(resources, name);
	uint8_t buffer[256];
	while (!stream.eos() && !stream.err() && stream.read(buffer, sizeof buffer) == sizeof buffer) {
	}
	stream.seek(0);
	for (int line = 0; line < 64 && !stream.eos(); ++line)
		stream.readLine();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	Cursor cursor(data, size);
	const bool cge2 = cursor.byte() & 1;
	const uint16_t catalogField = cursor.u16();
	const std::string name = cursor.text(14);
	const size_t catalogLength = std::min<size_t>(catalogField, cursor.restSize());
	Scratch::clear();
	Scratch::write("VOL.CAT", cursor.restData(), catalogLength);
	Scratch::write("VOL.DAT", cursor.restData() + catalogLength, cursor.restSize() - catalogLength);
	ScopedSearchEntry search;
	guarded([&] {
		if (cge2)
			lookUp<CGE2::ResourceManager, CGE2::EncryptedStream>(name.c_str());
		else
			lookUp<CGE::ResourceManager, CGE::EncryptedStream>(name.c_str());
	});
	return 0;
}
