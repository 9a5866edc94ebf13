#ifndef ENGINES_DIRECTOR_MOVIE_TEXTS_H
#define ENGINES_DIRECTOR_MOVIE_TEXTS_H

// The naming of a stand-alone test movie. The movie's file may begin with
// up to four lines of text (each ended by a line feed) that override, in
// order, the target identifier, the display text, the platform text and
// the version text; an empty or missing line keeps the value it overrides.
//
// Only the first kMaxHeaderBytes of the file are read: a line that runs
// past them ends there, as it would at the end of the file.

#include "common/str.h"

#include <cstdint>

namespace Common {
class SeekableReadStream;
}

namespace Director {

struct MovieTexts {
	static constexpr uint32_t kMaxHeaderBytes = 65536;

	Common::String target;
	Common::String display;
	Common::String platform;
	Common::String version;

	// Applies the lines at the start of `movie`, read from its current position.
	void overrideFrom(Common::SeekableReadStream &movie);

	// The decimal number at the start of the version text, 0 when there is
	// none; larger numbers than 65535 give 65535.
	uint16_t versionNumber() const;
};

} // namespace Director

#endif
