#ifndef TEST_ENGINES_GLK_GLK_STORY_FILES_H
#define TEST_ENGINES_GLK_GLK_STORY_FILES_H

// Synthetic story files for the interactive-fiction detection tests.

#include "common/md5.h"
#include "engines/game.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GlkTest {

inline void putBE32(std::string &out, uint32_t value) {
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back(char((value >> shift) & 0xFF));
}

inline std::string tag(uint32_t code) {
	std::string out;
	putBE32(out, code);
	return out;
}

// A FORM/IFRS file whose index holds one Exec resource of chunk type `execType`.
inline std::string blorbWith(uint32_t execType, const std::string &payload = "story") {
	const uint32_t chunkStart = 12 + 8 + 4 + 12;
	std::string index = tag(0x45786563 /* Exec */);
	putBE32(index, 0);
	putBE32(index, chunkStart);
	std::string body = "IFRS";
	body += "RIdx";
	putBE32(body, 4 + 12);
	putBE32(body, 1);
	body += index;
	body += tag(execType);
	putBE32(body, uint32_t(payload.size()));
	body += payload;
	if (payload.size() % 2)
		body.push_back('\0');
	std::string file = "FORM";
	putBE32(file, uint32_t(body.size()));
	return file + body;
}

// `length` bytes starting with `prefix`, the rest filled with a repeating pattern.
inline std::string storyBytes(const std::string &prefix, size_t length) {
	std::string out = prefix;
	while (out.size() < length)
		out.push_back(char('a' + out.size() % 23));
	out.resize(length);
	return out;
}

inline std::string md5Of(const std::string &bytes) {
	return Common::computeMD5AsString(bytes.data(), bytes.size() < 5000 ? bytes.size() : 5000).std();
}

inline std::vector<std::string> gameIdsOf(const DetectedGames &games) {
	std::vector<std::string> ids;
	for (const DetectedGame &game : games)
		ids.push_back(game.gameId.std());
	return ids;
}

} // namespace GlkTest

#endif
