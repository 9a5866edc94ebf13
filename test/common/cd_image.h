#ifndef TEST_COMMON_CD_IMAGE_H
#define TEST_COMMON_CD_IMAGE_H

// Small BIN images for the tests of the CD sector readers: sectors of a
// track mode with sync pattern, header (and the mode 2 subheader) in front
// of their user data and filler after it, where the user data of sector
// `label` is a pattern of its own, so a read from the wrong place shows.

#include "common/cue-sheet.h"

#include <cstdint>
#include <string>

namespace CdImage {

inline std::string userData(int64_t label) {
	std::string data(2048, '\0');
	for (size_t i = 0; i < data.size(); ++i)
		data[i] = char((label * 131 + i * 7 + (i >> 8)) & 0xFF);
	return data;
}

// The user data of `count` sectors from `first`, as the readers give them.
inline std::string userBytes(int64_t first, int64_t count) {
	std::string out;
	for (int64_t label = first; label < first + count; ++label)
		out += userData(label);
	return out;
}

inline std::string bcd(int value) { return std::string(1, char((value / 10) << 4 | (value % 10))); }

// One sector of the mode named (a Common::CdTrackMode name); AUDIO and CDG
// sectors are filler only.
inline std::string sector(const char *modeName, int64_t label) {
	const Common::CdTrackMode *mode = Common::findCdTrackMode(modeName);
	if (!mode)
		return std::string();
	std::string out(mode->sectorSize, char(0xEE));
	if (!mode->data)
		return out;
	if (mode->headerMode) {
		const std::string sync = std::string(1, '\0') + std::string(10, char(0xFF)) + std::string(1, '\0');
		const int64_t frames = label + 150;
		const std::string header = bcd(int(frames / 4500)) + bcd(int(frames / 75 % 60)) + bcd(int(frames % 75)) +
		                           std::string(1, char(mode->headerMode));
		out.replace(0, 16, sync + header);
	}
	if (mode->userOffset >= 8 && mode->userOffset != 16)
		out.replace(mode->userOffset - 8, 8, std::string(8, '\0'));
	out.replace(mode->userOffset, 2048, userData(label));
	return out;
}

inline std::string sectors(const char *modeName, int64_t first, int64_t count) {
	std::string out;
	for (int64_t label = first; label < first + count; ++label)
		out += sector(modeName, label);
	return out;
}

} // namespace CdImage

#endif
