#ifndef TEST_COMMON_ARCHIVE_FIXTURES_H
#define TEST_COMMON_ARCHIVE_FIXTURES_H

// What the archive tests share: data no compressor shrinks much, so that
// stored and packed members differ, and a node's whole contents.

#include "common/fs.h"
#include "common/stream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ArchiveFixtures {

inline std::string noise(size_t size, uint32_t seed) {
	std::string out(size, '\0');
	for (char &c : out) {
		seed = seed * 1103515245 + 12345;
		c = static_cast<char>(seed >> 16);
	}
	return out;
}

// "<no stream>" when the node opens none.
inline std::string readAll(const Common::FSNode &node) {
	std::unique_ptr<Common::SeekableReadStream> stream(node.createReadStream());
	if (!stream)
		return "<no stream>";
	std::string out(static_cast<size_t>(stream->size()), '\0');
	out.resize(stream->read(out.data(), static_cast<uint32_t>(out.size())));
	return out;
}

} // namespace ArchiveFixtures

#endif
