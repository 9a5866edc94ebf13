/*
 * Compares and prints resource ids, and finds, reads and parses a version resource through the
 * virtual calls that a PE or NE reader implements.
 */
#include "common/winexe.h"

#include "common/stream.h"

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

WinResources::VersionInfo *WinResources::getVersionResource(const WinResourceID &id) {
	const Array<WinResourceID> names = getNameList(kWinVersion);
	const bool anyName = !id.isString() && id.getID() == 0;
	for (const WinResourceID &name : names) {
		if (!anyName && name != id)
			continue;
		// The first matching name decides: if its bytes cannot be read or parsed, the result is
		// null and later names are not tried.
		SeekableReadStream *res = getResource(kWinVersion, name);
		VersionInfo *info = res ? parseVersionInfo(res, isSixteenBit()) : nullptr;
		delete res;
		return info;
	}
	return nullptr;
}

} // namespace Common
