#ifndef ENGINES_DIRECTOR_PROJECTOR_H
#define ENGINES_DIRECTOR_PROJECTOR_H

// Windows projectors: executables that carry a Director movie bundle at
// their end. The file's last four bytes (little-endian) give the bundle's
// offset, which must be non-zero and lie before those four bytes. From
// version 4 on the bundle opens with a four-byte marker naming the version
// ("39JP" or "PJ93" for 4, "59JP" for 5, "00JP" for 7, "10JP" for 8).
// Version 3 has no marker: its bundle opens with the bytes 01 00 and a
// short header whose two counted names end exactly at the trailer.
//
// The reader only seeks and reads inside the file; a short, truncated or
// foreign file is simply not a projector.

#include "common/str.h"

#include <cstdint>

namespace Common {
class SeekableReadStream;
}

namespace Director {

class WindowsProjector {
public:
	// The Director version times 100 (300, 400, 500, 700 or 800), or 0 when
	// the file is not a projector.
	static uint16_t readVersion(Common::SeekableReadStream &file);

	// The file version of the executable's version resource 1 as
	// "v1.2.3r4"; without one, `version` as "v4.00".
	static Common::String versionText(Common::SeekableReadStream &file, uint16_t version);
};

} // namespace Director

#endif
