// INI files and the settings loader: a load, a save and a load of what was
// saved (which must give the same sections), and the settings file read
// into the configuration manager.

#include "common/config-manager.h"
#include "common/ini-file.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

using namespace FuzzSupport;

namespace {

bool sameSections(const Common::INIFile &a, const Common::INIFile &b) {
	const auto &left = a.getSections();
	const auto &right = b.getSections();
	if (left.size() != right.size())
		return false;
	for (size_t i = 0; i < left.size(); ++i) {
		if (!left[i].name.equalsIgnoreCase(right[i].name) || left[i].keys.size() != right[i].keys.size())
			return false;
	}
	return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	const Common::String text(reinterpret_cast<const char *>(data), size);
	guarded([&] {
		Common::INIFile ini;
		if (!ini.loadFromString(text))
			return;
		Common::String saved;
		if (!ini.saveToString(saved))
			return;
		Common::INIFile again;
		// What was saved must read back as the same sections and keys.
		if (!again.loadFromString(saved) || !sameSections(ini, again))
			std::abort();
		for (const Common::INIFile::Section &section : ini.getSections())
			for (const Common::INIFile::KeyValue &key : section.keys) {
				Common::String value;
				ini.getKey(key.key, section.name, value);
			}
	});
	const std::string path = Scratch::write("tarvex.ini", data, size);
	guarded([&] {
		Common::String message;
		ConfMan.loadConfigFile(Common::String(path.c_str()), message);
		ConfMan.reset();
	});
	return 0;
}
