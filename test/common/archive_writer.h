#ifndef TEST_COMMON_ARCHIVE_WRITER_H
#define TEST_COMMON_ARCHIVE_WRITER_H

// Small archive writers for fixtures, independent of the reader under test:
// ZIP (stored or deflated with zlib, names as raw bytes with or without the
// UTF-8 flag) and ustar written by hand. Other formats come from
// libarchive's writer (writeWithLibarchive), which shares no code with its
// reader's index.

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ArchiveWriter {

struct Member {
	std::string name;        // a trailing "/" makes a directory
	std::string data;
	bool deflate = false;
	bool utf8Flag = false;
	bool encrypted = false;  // only the flag: the data stay as they are
};

inline void put16(std::string &out, uint32_t value) {
	out += static_cast<char>(value & 0xff);
	out += static_cast<char>((value >> 8) & 0xff);
}

inline void put32(std::string &out, uint32_t value) {
	put16(out, value & 0xffff);
	put16(out, value >> 16);
}

inline std::string deflateRaw(const std::string &data) {
	z_stream stream{};
	deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
	std::string out(deflateBound(&stream, data.size()) + 16, '\0');
	stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
	stream.avail_in = static_cast<uInt>(data.size());
	stream.next_out = reinterpret_cast<Bytef *>(out.data());
	stream.avail_out = static_cast<uInt>(out.size());
	deflate(&stream, Z_FINISH);
	out.resize(stream.total_out);
	deflateEnd(&stream);
	return out;
}

// A ZIP of the members in order, one central directory at the end.
inline std::string zip(const std::vector<Member> &members) {
	std::string out, directory;
	for (const Member &member : members) {
		const bool isDirectory = !member.name.empty() && member.name.back() == '/';
		const bool deflated = member.deflate && !isDirectory;
		const std::string stored = deflated ? deflateRaw(member.data) : member.data;
		const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef *>(member.data.data()), static_cast<uInt>(member.data.size())));
		const uint32_t flags = (member.utf8Flag ? 0x800 : 0) | (member.encrypted ? 1 : 0);
		const uint32_t offset = static_cast<uint32_t>(out.size());
		std::string common;
		put16(common, 20);
		put16(common, flags);
		put16(common, deflated ? 8 : 0);
		put16(common, 0);
		put16(common, 0x21);
		put32(common, crc);
		put32(common, static_cast<uint32_t>(stored.size()));
		put32(common, static_cast<uint32_t>(member.data.size()));
		put16(common, static_cast<uint32_t>(member.name.size()));
		put16(common, 0);
		out += "PK\x03\x04";
		out += common;
		out += member.name;
		out += stored;
		directory += "PK\x01\x02";
		put16(directory, 0x031e);
		directory += common;
		put16(directory, 0);
		put16(directory, 0);
		put16(directory, 0);
		put32(directory, isDirectory ? (040755u << 16) | 0x10 : 0100644u << 16);
		put32(directory, offset);
		directory += member.name;
	}
	const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
	out += directory;
	out += "PK\x05\x06";
	put16(out, 0);
	put16(out, 0);
	put16(out, static_cast<uint32_t>(members.size()));
	put16(out, static_cast<uint32_t>(members.size()));
	put32(out, static_cast<uint32_t>(directory.size()));
	put32(out, directoryOffset);
	put16(out, 0);
	return out;
}

struct TarMember {
	std::string name;
	std::string data;
	char type = '0';         // '0' file, '5' directory, '1' hard link, '2' symbolic link
	std::string linkTarget{};
};

// A ustar archive (or with `gnu`, of GNU tar's magic): 512-byte headers,
// data padded to 512, two empty blocks at the end.
inline std::string tar(const std::vector<TarMember> &members, bool gnu = false) {
	std::string out;
	for (const TarMember &member : members) {
		std::string header(512, '\0');
		header.replace(0, std::min<size_t>(member.name.size(), 100), member.name.substr(0, 100));
		auto octal = [&header](size_t at, size_t width, uint64_t value) {
			std::string text(width - 1, '0');
			for (size_t i = width - 1; i-- > 0; value >>= 3)
				text[i] = static_cast<char>('0' + (value & 7));
			header.replace(at, width - 1, text);
		};
		octal(100, 8, member.type == '5' ? 0755 : 0644);
		octal(108, 8, 0);
		octal(116, 8, 0);
		octal(124, 12, member.type == '0' ? member.data.size() : 0);
		octal(136, 12, 0);
		header[156] = member.type;
		header.replace(157, std::min<size_t>(member.linkTarget.size(), 100), member.linkTarget.substr(0, 100));
		header.replace(257, 8, gnu ? std::string("ustar  \0", 8) : std::string("ustar\0" "00", 8));
		header.replace(148, 8, "        ");
		uint32_t sum = 0;
		for (unsigned char c : header)
			sum += c;
		octal(148, 7, sum);
		header[155] = ' ';
		out += header;
		if (member.type == '0') {
			out += member.data;
			out.append((512 - member.data.size() % 512) % 512, '\0');
		}
	}
	out.append(1024, '\0');
	return out;
}

// The CRC-16 of LHA headers and data (reflected, polynomial 0xA001).
inline uint16_t lhaCrc(const std::string &data) {
	uint16_t crc = 0;
	for (unsigned char c : data) {
		crc ^= c;
		for (int bit = 0; bit < 8; ++bit)
			crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
	}
	return crc;
}

// An LHA archive of level-0 headers and stored ("-lh0-") files, directory
// names separated by backslashes; directories are implied by the names.
inline std::string lha(const std::vector<Member> &members) {
	std::string out;
	for (const Member &member : members) {
		if (!member.name.empty() && member.name.back() == '/')
			continue;
		std::string name = member.name;
		for (char &c : name)
			if (c == '/')
				c = '\\';
		std::string header = "-lh0-";
		put32(header, static_cast<uint32_t>(member.data.size()));
		put32(header, static_cast<uint32_t>(member.data.size()));
		put32(header, 0x5a210000);
		header += '\x20';
		header += '\0';
		header += static_cast<char>(name.size());
		header += name;
		put16(header, lhaCrc(member.data));
		uint8_t sum = 0;
		for (unsigned char c : header)
			sum = static_cast<uint8_t>(sum + c);
		out += static_cast<char>(header.size());
		out += static_cast<char>(sum);
		out += header;
		out += member.data;
	}
	out += '\0';
	return out;
}

// An archive in any format and filter libarchive writes, e.g.
// (ARCHIVE_FORMAT_7ZIP, ARCHIVE_FILTER_NONE) or (ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FILTER_XZ).
inline std::string writeWithLibarchive(int format, int filter, const std::vector<Member> &members, const char *options = nullptr) {
	struct archive *a = archive_write_new();
	archive_write_set_format(a, format);
	if (filter != ARCHIVE_FILTER_NONE)
		archive_write_add_filter(a, filter);
	if (options)
		archive_write_set_options(a, options);
	std::vector<char> buffer(64 << 20);
	size_t used = 0;
	archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
	for (const Member &member : members) {
		struct archive_entry *entry = archive_entry_new();
		const bool isDirectory = !member.name.empty() && member.name.back() == '/';
		archive_entry_set_pathname(entry, member.name.c_str());
		archive_entry_set_filetype(entry, isDirectory ? AE_IFDIR : AE_IFREG);
		archive_entry_set_perm(entry, isDirectory ? 0755 : 0644);
		archive_entry_set_size(entry, isDirectory ? 0 : static_cast<la_int64_t>(member.data.size()));
		archive_write_header(a, entry);
		if (!isDirectory)
			archive_write_data(a, member.data.data(), member.data.size());
		archive_entry_free(entry);
	}
	archive_write_close(a);
	archive_write_free(a);
	return std::string(buffer.data(), used);
}

// A ZIP of the tree below `root` (directories and files, in name order),
// its members deflated or stored.
inline std::string zipOfTree(const std::string &root, bool deflate) {
	namespace fs = std::filesystem;
	std::vector<fs::path> entries;
	for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root))
		entries.push_back(entry.path());
	std::sort(entries.begin(), entries.end());
	std::vector<Member> members;
	for (const fs::path &path : entries) {
		const std::string name = fs::relative(path, root).string();
		if (fs::is_directory(path)) {
			members.push_back({name + "/", ""});
			continue;
		}
		std::ifstream in(path, std::ios::binary);
		std::ostringstream bytes;
		bytes << in.rdbuf();
		members.push_back({name, bytes.str(), deflate});
	}
	return zip(members);
}

} // namespace ArchiveWriter

#endif
