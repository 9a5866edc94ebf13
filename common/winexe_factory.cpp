// The factory of WinResources, apart from the interface's own code: it is
// the one place that knows the PE and NE readers, which themselves build on
// the interface (common/winexe_table.h).
#include "common/winexe.h"

#include "common/fs.h"
#include "common/stream.h"
#include "common/winexe_ne.h"
#include "common/winexe_pe.h"

namespace Common {

namespace {

const uint32_t kNewHeaderPointer = 0x3C;

WinResourceTable *loadExecutable(SeekableReadStream *stream) {
	if (!stream)
		return nullptr;
	StreamByteReader reader(*stream);
	uint8_t magic[2];
	uint32_t newHeader = 0;
	if (!reader.bytesAt(0, magic, 2) || magic[0] != 'M' || magic[1] != 'Z' ||
	    !reader.le32At(kNewHeaderPointer, newHeader) || !reader.bytesAt(newHeader, magic, 2))
		return nullptr;
	if (magic[0] == 'P' && magic[1] == 'E')
		return PEResources::load(stream, newHeader);
	if (magic[0] == 'N' && magic[1] == 'E')
		return NEResources::load(stream, newHeader);
	return nullptr;
}

} // namespace

WinResources *WinResources::createFromEXE(SeekableReadStream *stream) {
	return loadExecutable(stream);
}

WinResources *WinResources::createFromEXE(const String &path) {
	SeekableReadStream *stream = FSNode(Path(path)).createReadStream();
	WinResourceTable *resources = loadExecutable(stream);
	if (!resources) {
		delete stream;
		return nullptr;
	}
	resources->takeStream();
	return resources;
}

} // namespace Common
