#include "common/winexe.h"

#include "common/fs.h"
#include "common/stream.h"
#include "common/winexe_ne.h"
#include "common/winexe_pe.h"

namespace Common {

bool WinResourceID::operator==(const WinResourceID &o) const {
	if (_isString != o._isString)
		return false;
	return _isString ? _name.equalsIgnoreCase(o._name) : _id == o._id;
}

String WinResourceID::toString() const {
	return _isString ? _name : String::format("%u", static_cast<unsigned>(_id));
}

WinResources::~WinResources() {}

namespace {

const uint32_t kNewHeaderPointer = 0x3C;

WinResourceTable *loadExecutable(SeekableReadStream *stream) {
	if (!stream)
		return nullptr;
	ExeByteReader reader(*stream);
	uint8_t magic[2];
	uint32_t newHeader = 0;
	if (!reader.read(0, magic, 2) || magic[0] != 'M' || magic[1] != 'Z' ||
	    !reader.readUint32(kNewHeaderPointer, newHeader) || !reader.read(newHeader, magic, 2))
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

WinResources::VersionInfo *WinResources::getVersionResource(const WinResourceID &id) {
	const Array<WinResourceID> names = getNameList(kWinVersion);
	const bool anyName = !id.isString() && id.getID() == 0;
	for (const WinResourceID &name : names) {
		if (!anyName && name != id)
			continue;
		SeekableReadStream *res = getResource(kWinVersion, name);
		VersionInfo *info = res ? parseVersionInfo(res, isSixteenBit()) : nullptr;
		delete res;
		return info;
	}
	return nullptr;
}

} // namespace Common
