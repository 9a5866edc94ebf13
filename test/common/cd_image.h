#ifndef TEST_COMMON_CD_IMAGE_H
#define TEST_COMMON_CD_IMAGE_H

// Small BIN images for the tests of the CD sector readers: sectors of a
// track mode with sync pattern, header (and the mode 2 subheader) in front
// of their user data and filler after it, where the user data of sector
// `label` is a pattern of its own, so a read from the wrong place shows.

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

inline std::string syncAndHeader(int64_t label, char mode) {
	const int64_t frames = label + 150;
	return std::string(1, '\0') + std::string(10, char(0xFF)) + std::string(1, '\0') + bcd(int(frames / 4500)) +
	       bcd(int(frames / 75 % 60)) + bcd(int(frames % 75)) + std::string(1, mode);
}

// One sector of a track mode of the cue sheets, laid out as the CD formats
// have them (not from the reader's table): error detection and correction
// bytes are filler. AUDIO and CDG sectors are filler only; an unknown mode
// gives nothing.
inline std::string sector(const std::string &mode, int64_t label) {
	const std::string user = userData(label);
	const std::string edc(4, char(0xED)), ecc(276, char(0xEC)), subheader(8, '\0');
	if (mode == "MODE1/2048")
		return user;
	if (mode == "MODE1/2352")
		return syncAndHeader(label, '\1') + user + edc + std::string(8, '\0') + ecc;
	if (mode == "MODE2/2352")
		return syncAndHeader(label, '\2') + subheader + user + edc + ecc;
	if (mode == "MODE2/2336")
		return subheader + user + edc + ecc;
	if (mode == "AUDIO")
		return std::string(2352, char(0xAA));
	if (mode == "CDG")
		return std::string(2448, char(0xAA));
	return std::string();
}

inline std::string sectors(const std::string &mode, int64_t first, int64_t count) {
	std::string out;
	for (int64_t label = first; label < first + count; ++label)
		out += sector(mode, label);
	return out;
}

} // namespace CdImage

#endif
