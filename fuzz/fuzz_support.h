#ifndef FUZZ_FUZZ_SUPPORT_H
#define FUZZ_FUZZ_SUPPORT_H

// What the harnesses share: a quiet log, the host boundary, a scratch
// directory for readers that open files by name, and a cursor that takes a
// harness's parameters from the front of the input.
//
// A reader's own fatal `error` is a normal outcome for hostile bytes: every
// call into plugin code runs behind Common::callGuarded, so only sanitizer
// reports, crashes, hangs and leaks are findings.

#include "common/archive.h"
#include "common/fs.h"
#include "common/stream.h"
#include "common/str.h"
#include "common/textconsole.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace FuzzSupport {

// Drops every log line: warnings on each input would only slow the run.
inline void quietLog() {
	static const bool installed = [] {
		Common::setLogObserver([](Common::LogKind, const Common::String &) {});
		return true;
	}();
	(void)installed;
}

// Runs plugin code behind the host boundary; true when no `error` ended it.
inline bool guarded(const std::function<void()> &call) {
	Common::String message;
	return Common::callGuarded(call, message);
}

// One scratch directory per process, removed at exit.
class Scratch {
public:
	static const std::string &root() {
		static Scratch scratch;
		return scratch._root;
	}
	static std::string path(const std::string &relative) { return root() + "/" + relative; }

	static std::string write(const std::string &relative, const uint8_t *data, size_t size) {
		const std::string full = path(relative);
		std::filesystem::create_directories(std::filesystem::path(full).parent_path());
		std::ofstream out(full, std::ios::binary | std::ios::trunc);
		out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
		return full;
	}
	static std::string write(const std::string &relative, const std::vector<uint8_t> &bytes) {
		return write(relative, bytes.data(), bytes.size());
	}
	// Empties the directory, keeping it.
	static void clear() {
		std::error_code ignored;
		for (const auto &entry : std::filesystem::directory_iterator(root(), ignored))
			std::filesystem::remove_all(entry.path(), ignored);
	}
	static Common::FSNode node(const std::string &relative) { return Common::FSNode(Common::String(path(relative).c_str())); }
	static Common::FSNode rootNode() { return Common::FSNode(Common::String(root().c_str())); }

private:
	Scratch() {
		std::string pattern = (std::filesystem::temp_directory_path() / "tarvex-fuzz-XXXXXX").string();
		if (!::mkdtemp(pattern.data()))
			std::abort();
		_root = pattern;
	}
	~Scratch() {
		std::error_code ignored;
		std::filesystem::remove_all(_root, ignored);
	}
	std::string _root;
};

// The scratch directory as a search-manager entry for one input.
class ScopedSearchEntry {
public:
	ScopedSearchEntry() { SearchMan.addDirectory(kName, Scratch::rootNode()); }
	~ScopedSearchEntry() { SearchMan.remove(kName); }
	ScopedSearchEntry(const ScopedSearchEntry &) = delete;
	ScopedSearchEntry &operator=(const ScopedSearchEntry &) = delete;

private:
	static constexpr const char *kName = "fuzz-scratch";
};

// Takes parameters from the front of the input; past its end it gives
// zeros. rest() is what has not been taken.
class Cursor {
public:
	Cursor(const uint8_t *data, size_t size) : _data(data), _size(size) {}

	uint8_t byte() { return _pos < _size ? _data[_pos++] : 0; }
	uint16_t u16() {
		const uint16_t high = byte();
		return static_cast<uint16_t>((high << 8) | byte());
	}
	uint32_t u32() {
		const uint32_t high = u16();
		return (high << 16) | u16();
	}
	// A text of at most `maxLength` bytes, its length taken first.
	std::string text(size_t maxLength) {
		size_t length = byte() % (maxLength + 1);
		std::string out;
		while (length-- && _pos < _size)
			out.push_back(static_cast<char>(_data[_pos++]));
		return out;
	}
	const uint8_t *restData() const { return _data + _pos; }
	size_t restSize() const { return _size - _pos; }
	std::vector<uint8_t> rest() const { return std::vector<uint8_t>(restData(), restData() + restSize()); }

private:
	const uint8_t *_data;
	size_t _size;
	size_t _pos = 0;
};

// An image of `imageSize` zero bytes patched by the input's records: a
// 16-bit block number (taken modulo the image's blocks) and `blockSize`
// bytes. Large images stay reachable from small inputs this way.
inline std::vector<uint8_t> sparseImage(Cursor &cursor, size_t imageSize, size_t blockSize) {
	std::vector<uint8_t> image(imageSize, 0);
	const size_t blocks = imageSize / blockSize;
	while (cursor.restSize() > 2 && blocks) {
		const size_t at = (cursor.u16() % blocks) * blockSize;
		for (size_t i = 0; i < blockSize && cursor.restSize(); ++i)
			image[at + i] = cursor.byte();
	}
	return image;
}

// Reads a stream to its end in pieces, as a consumer would.
template<class Stream>
inline void drain(Stream &stream) {
	uint8_t buffer[4096];
	for (int i = 0; i < 1 << 16; ++i)
		if (stream.read(buffer, sizeof buffer) < sizeof buffer)
			break;
}

} // namespace FuzzSupport

#endif
