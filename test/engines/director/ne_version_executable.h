/*
 * Builds a small executable image in a string, with numbers stored little-endian. The version
 * resource is assembled first, because its size goes into the resource table; the headers, the
 * table and the padded resource data follow. The put helpers grow the string with zeros when a
 * write falls past its end, so skipped fields read as zero.
 */
#ifndef TEST_ENGINES_DIRECTOR_NE_VERSION_EXECUTABLE_H
#define TEST_ENGINES_DIRECTOR_NE_VERSION_EXECUTABLE_H

// A 16-bit (NE) executable whose only resource is a version resource, for
// the Director module's tests and the seeds of its harness.

#include <cstdint>
#include <string>

namespace DirectorFixtures {

inline void putLE16(std::string &bytes, size_t at, uint32_t v) {
	if (bytes.size() < at + 2)
		bytes.resize(at + 2, '\0');
	bytes[at] = static_cast<char>(v & 0xFF);
	bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void putLE32(std::string &bytes, size_t at, uint32_t v) {
	putLE16(bytes, at, v & 0xFFFF);
	putLE16(bytes, at + 2, v >> 16);
}

// A 16-bit executable whose only resource is version resource 1, with
// file version a.b.c.d.
inline std::string executableWithVersion(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
	std::string fixed(52, '\0');
	putLE32(fixed, 0, 0xFEEF04BD);
	putLE32(fixed, 4, 0x00010000);
	// Two parts share each 32-bit word, the earlier one in the high half: 5, 0, 1, 7 gives
	// 0x00050000 and 0x00010007.
	putLE32(fixed, 8, (uint32_t(a) << 16) | b);
	putLE32(fixed, 12, (uint32_t(c) << 16) | d);
	std::string version(4, '\0');
	version += std::string("VS_VERSION_INFO", 16);
	version.resize(20, '\0');
	version += fixed;
	putLE16(version, 0, static_cast<uint32_t>(version.size()));
	putLE16(version, 2, static_cast<uint32_t>(fixed.size()));

	const uint32_t neOffset = 0x40, table = 0x80, shift = 4, data = 0xA0;
	std::string exe(table, '\0');
	exe[0] = 'M';
	exe[1] = 'Z';
	putLE32(exe, 0x3C, neOffset);
	exe[neOffset] = 'N';
	exe[neOffset + 1] = 'E';
	putLE16(exe, neOffset + 0x24, table - neOffset);
	putLE16(exe, table, shift);
	putLE16(exe, table + 2, 0x8010);
	putLE16(exe, table + 4, 1);
	// Offset and length count units of 1 << shift = 16 bytes: 0xA0 is unit 10, and the 72-byte
	// resource rounds up to 5 units.
	putLE16(exe, table + 10, data >> shift);
	putLE16(exe, table + 12, static_cast<uint32_t>((version.size() + 15) >> shift));
	putLE16(exe, table + 14, 0x30);
	putLE16(exe, table + 16, 0x8001);
	putLE16(exe, table + 22, 0);
	exe.resize(table + 25, '\0');
	putLE16(exe, neOffset + 0x26, table + 25 - neOffset);
	exe.resize(data, '\0');
	exe += version;
	exe.resize(data + ((version.size() + 15) & ~size_t(15)), '\0');
	return exe;
}

} // namespace DirectorFixtures

#endif
