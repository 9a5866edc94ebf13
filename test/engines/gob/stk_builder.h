#ifndef TEST_ENGINES_GOB_STK_BUILDER_H
#define TEST_ENGINES_GOB_STK_BUILDER_H

// Builders of Gob archive bytes for tests: STK archives, LZSS streams of
// literals, packed members and chunk chains; and a search-manager entry
// for a scratch directory.

#include "common/archive.h"
#include "common/fs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GobTest {

inline std::string le16(uint16_t v) {
	return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

inline std::string le32(uint32_t v) {
	return le16(static_cast<uint16_t>(v & 0xFFFF)) + le16(static_cast<uint16_t>(v >> 16));
}

struct StkMember {
	std::string name;
	std::string data;
	bool packed = false;
};

// Members follow the entry table in order; names longer than 13 bytes are cut.
inline std::string buildStk(const std::vector<StkMember> &members) {
	std::string table = le16(static_cast<uint16_t>(members.size()));
	std::string body;
	const uint32_t dataStart = 2 + 22 * static_cast<uint32_t>(members.size());
	for (const StkMember &m : members) {
		std::string name = m.name.substr(0, 13);
		name.resize(13, '\0');
		table += name + le32(static_cast<uint32_t>(m.data.size())) +
		         le32(dataStart + static_cast<uint32_t>(body.size())) + std::string(1, m.packed ? '\x01' : '\0');
		body += m.data;
	}
	return table + body;
}

// An LZSS stream of literals only: a 0xFF flag byte before every eight bytes.
inline std::string lzssLiterals(const std::string &text) {
	std::string out;
	for (size_t i = 0; i < text.size(); i += 8)
		out += "\xFF" + text.substr(i, 8);
	return out;
}

// A compression-1 member: the unpacked size, then one stream.
inline std::string packedData(const std::string &text) {
	return le32(static_cast<uint32_t>(text.size())) + lzssLiterals(text);
}

// One chunk of a compression-2 member.
inline std::string chunk(const std::string &text, bool last) {
	const std::string stream = lzssLiterals(text);
	const uint16_t size = last ? 0xFFFF : static_cast<uint16_t>(4 + stream.size());
	return le16(size) + le16(static_cast<uint16_t>(text.size())) + std::string(2, '\0') + stream;
}

// Registers a directory with the search manager for the lifetime of the object.
class ScopedSearchDirectory {
public:
	explicit ScopedSearchDirectory(const std::string &path) {
		SearchMan.addDirectory(kName, Common::FSNode(Common::String(path.c_str())), 0, 1, false);
	}
	~ScopedSearchDirectory() { SearchMan.remove(kName); }
	ScopedSearchDirectory(const ScopedSearchDirectory &) = delete;
	ScopedSearchDirectory &operator=(const ScopedSearchDirectory &) = delete;

private:
	static constexpr const char *kName = "gobTestDirectory";
};

} // namespace GobTest

#endif
