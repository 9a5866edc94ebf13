#ifndef TEST_ENGINES_QUEEN_QUEEN_FILES_H
#define TEST_ENGINES_QUEEN_QUEEN_FILES_H

// Builders for the game's data files in tests: rebuilt data files with their
// own resource table, "queen.tbl" side files and sparse original files.

#include "common/temp_tree.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace QueenTest {

inline std::string be16(uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
inline std::string be32(uint32_t v) {
	return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

const char *const kMagic = "QTBL";

// The header of a rebuilt data file, before its table.
inline std::string rebuiltHeader(const std::string &code, uint8_t compression = 0) {
	return std::string(kMagic) + code + std::string(6 - code.size(), '\0') + std::string(2, '\0') + static_cast<char>(compression);
}

struct Resource {
	std::string name;
	std::string bytes;
	uint8_t dataFile = 1;
	// Set to place the entry elsewhere than where its bytes are written.
	int64_t offsetOverride = -1;
	int64_t sizeOverride = -1;
};

const uint32_t kEntryBytes = 21;

inline std::string tableEntry(const std::string &name, uint8_t dataFile, uint32_t offset, uint32_t size) {
	return name + std::string(12 - name.size(), '\0') + static_cast<char>(dataFile) + be32(offset) + be32(size);
}

// A rebuilt "queen.1c": header, table (in the order given: callers sort),
// then the bytes of every resource of data file 1.
inline std::string rebuiltDataFile(const std::string &code, const std::vector<Resource> &resources) {
	std::string data = rebuiltHeader(code);
	uint32_t offset = static_cast<uint32_t>(data.size() + 2 + kEntryBytes * resources.size());
	std::string table = be16(static_cast<uint16_t>(resources.size()));
	std::string body;
	for (const Resource &r : resources) {
		const uint32_t at = r.offsetOverride >= 0 ? static_cast<uint32_t>(r.offsetOverride) : offset;
		const uint32_t size = r.sizeOverride >= 0 ? static_cast<uint32_t>(r.sizeOverride) : static_cast<uint32_t>(r.bytes.size());
		table += tableEntry(r.name, r.dataFile, at, size);
		if (r.dataFile == 1) {
			body += r.bytes;
			offset += static_cast<uint32_t>(r.bytes.size());
		}
	}
	return data + table + body;
}

// "QUEEN.JAS" with the release code where the engine checks it.
inline std::string jasFile(uint32_t codeOffset, const std::string &code) {
	return std::string(codeOffset, '\0') + code + std::string(6 - code.size(), '\0');
}

// A file of `size` bytes, zeros except `bytes` at `at`; sparse on disk.
inline void sparseFile(const TempTree &tree, const std::string &name, int64_t size, const std::string &bytes = std::string(), int64_t at = 0) {
	{
		std::ofstream out(tree.path(name), std::ios::binary);
		out.seekp(at);
		out << bytes;
	}
	std::filesystem::resize_file(tree.path(name), static_cast<uintmax_t>(size));
}

} // namespace QueenTest

#endif
