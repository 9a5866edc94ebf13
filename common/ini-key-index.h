#ifndef COMMON_INI_KEY_INDEX_H
#define COMMON_INI_KEY_INDEX_H

// The hash index key both settings readers use to find a key of a section
// in constant time: the section's position and the key's name, compared
// ignoring case.

#include "common/hashmap.h"
#include "common/str.h"

#include <cstdint>

namespace Common {

struct INISectionKey {
	uint32_t section;
	String key;
};

struct INISectionKeyHash {
	uint32_t operator()(const INISectionKey &k) const { return hashit_lower(k.key.c_str()) ^ (k.section * 2654435761u); }
};

struct INISectionKeyEqualTo {
	bool operator()(const INISectionKey &a, const INISectionKey &b) const {
		return a.section == b.section && a.key.equalsIgnoreCase(b.key);
	}
};

// Key of a section to whatever the reader keeps for it.
template<class Val>
using INIKeyIndex = HashMap<INISectionKey, Val, INISectionKeyHash, INISectionKeyEqualTo>;

} // namespace Common

#endif
