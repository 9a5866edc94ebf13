/*
 * Replaces a movie's four naming texts with the lines found at a stream's current position, and
 * turns the leading digits of the version text into a 16-bit number. The number is worked out
 * afresh on each call, so a version line applied by overrideFrom shows in the next versionNumber.
 */
#include "engines/director/movie_texts.h"

#include "common/stream.h"

#include <algorithm>
#include <vector>

namespace Director {

namespace {

const int kOverridingLines = 4;
const uint32_t kLargestVersion = 65535;

} // namespace

void MovieTexts::overrideFrom(Common::SeekableReadStream &movie) {
	const int64_t left = movie.size() - movie.pos();
	std::vector<char> header(static_cast<size_t>(std::clamp<int64_t>(left, 0, kMaxHeaderBytes)));
	const uint32_t got = header.empty() ? 0 : movie.read(header.data(), static_cast<uint32_t>(header.size()));
	header.resize(got);

	Common::String *const fields[kOverridingLines] = {&target, &display, &platform, &version};
	size_t at = 0;
	for (Common::String *field : fields) {
		if (at >= header.size())
			break;
		const auto begin = header.begin() + static_cast<std::ptrdiff_t>(at);
		const auto end = std::find(begin, header.end(), '\n');
		if (end != begin)
			*field = Common::String(&*begin, static_cast<size_t>(end - begin));
		// Steps over the line feed. When none was found, end is the end of the buffer, so at
		// becomes size + 1 and the next pass stops.
		at = static_cast<size_t>(end - header.begin()) + 1;
	}
}

uint16_t MovieTexts::versionNumber() const {
	uint32_t number = 0;
	for (size_t i = 0; i < version.size() && version.c_str()[i] >= '0' && version.c_str()[i] <= '9'; ++i)
		number = std::min(kLargestVersion, number * 10 + static_cast<uint32_t>(version.c_str()[i] - '0'));
	return static_cast<uint16_t>(number);
}

} // namespace Director
