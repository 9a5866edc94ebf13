// A directory of several named files, each with its own bytes, scanned
// recursively through every detection module as the command-line host
// scans it. Where the directory harness lays one content under many names,
// this one reaches what only several different files together make: a
// game's two disk images, an index beside its rooms, a volume's catalogue
// beside its data, archives beside the names they hold.
//
// Input: a count byte (1 + count % 8 files), then per file
//   a flags byte: 1 the name is literal, 2 it lies in a subdirectory,
//                 4 its content is sparse;
//   its name: a literal text (a length byte and up to 64 bytes), or a
//             two-byte index into the names of fuzz/fuzz_modules.h;
//   with flag 2, the subdirectory: a text of up to 24 bytes ('/' nests);
//   its content: a two-byte length and that many bytes; or, sparse, a
//             three-byte size, a count byte and that many records of a
//             three-byte offset, a two-byte length and the bytes, laid
//             over zeros (so disk images of hundreds of KiB stay small).
// Numbers are big-endian. A file replaces an earlier one of the same path;
// a path that would leave the scratch directory, or that the system
// refuses (too long, a file where its directory should be), is not laid.
//
// The files are laid in a directory "tree" and, when their names are plain
// ASCII and they hold at most 1 MiB, copied into a stored ZIP beside it, so
// that the one recursive scan examines both.
//
// Besides surviving, each scan must leave the search manager as it found
// it (modules add entries for the directory they examine and must remove
// them); every file a game is reported with must carry the size and the
// digest of its leading bytes that the file on disk has; the ZIP's copy
// must give the same games, directory by directory, as the tree (modules
// examine a directory inside an archive as one on disk); and the whole
// scan, run a second time, must give the same records, warnings and
// errors (no module's answer may depend on what it was asked before).

#include "common/archive.h"
#include "common/archive-volume.h"
#include "common/archive_writer.h"
#include "common/md5.h"
#include "fuzz/fuzz_modules.h"
#include "fuzz/fuzz_support.h"
#include "scan/scan.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace FuzzSupport;

namespace {

const int kMaxFiles = 8;
const size_t kMaxNameLength = 64;
const size_t kMaxSubdirectoryLength = 24;
const uint32_t kMaxSparseSize = (1u << 24) - 1;
const size_t kMaxArchiveCopy = 1 << 20;
const char *const kTreeDirectory = "tree";
const char *const kArchiveCopy = "tree.zip";

enum FileFlags : uint8_t { kLiteralName = 1, kInSubdirectory = 2, kSparse = 4 };

uint32_t u24(Cursor &cursor) {
	const uint32_t high = cursor.byte();
	return (high << 16) | cursor.u16();
}

struct Piece {
	uint32_t offset;
	std::string bytes;
};

struct GameFile {
	std::string path; // relative to the scratch directory
	uint32_t size = 0;
	std::vector<Piece> pieces;
};

std::string takeBytes(Cursor &cursor, size_t length) {
	std::string out;
	while (length-- && cursor.restSize())
		out.push_back(static_cast<char>(cursor.byte()));
	return out;
}

GameFile readFile(Cursor &cursor, const std::vector<std::string> &names) {
	GameFile file;
	const uint8_t flags = cursor.byte();
	const std::string name = (flags & kLiteralName) ? cursor.text(kMaxNameLength) : names[cursor.u16() % names.size()];
	const std::string subdirectory = (flags & kInSubdirectory) ? cursor.text(kMaxSubdirectoryLength) : std::string();
	file.path = subdirectory.empty() ? name : subdirectory + "/" + name;
	if (flags & kSparse) {
		file.size = std::min(u24(cursor), kMaxSparseSize);
		for (int records = cursor.byte(); records > 0 && cursor.restSize(); --records) {
			const uint32_t offset = u24(cursor);
			const std::string bytes = takeBytes(cursor, cursor.u16());
			if (file.size)
				file.pieces.push_back({offset % file.size, bytes.substr(0, file.size - offset % file.size)});
		}
	} else {
		file.pieces.push_back({0, takeBytes(cursor, cursor.u16())});
		file.size = static_cast<uint32_t>(file.pieces.back().bytes.size());
	}
	return file;
}

// Lays the file as given; a path the system refuses is left out, as a
// user's tree would lack it.
void lay(const GameFile &file) {
	if (!layable(file.path))
		return;
	const std::string full = Scratch::path(file.path);
	std::error_code ignored;
	std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ignored);
	const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
	if (fd < 0)
		return;
	bool written = ::ftruncate(fd, file.size) == 0;
	for (const Piece &piece : file.pieces)
		written = written && ::pwrite(fd, piece.bytes.data(), piece.bytes.size(), piece.offset) == ssize_t(piece.bytes.size());
	::close(fd);
	if (!written)
		::unlink(full.c_str());
}

size_t searchManagerMembers() {
	Common::Array<Common::Path> members;
	return static_cast<size_t>(SearchMan.listMembers(members));
}

// The size and leading-bytes digest of a regular file under `directory`;
// false when there is no such file (the name stands for a member the
// module made up, or a file in a directory it searched by another name).
bool propertiesOnDisk(const std::string &directory, const Common::String &name, int64_t digested, int64_t &size,
                      std::string &md5) {
	const std::string path = directory + "/" + name.c_str();
	struct stat info;
	if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
		return false;
	const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	std::string bytes(static_cast<size_t>(std::min<int64_t>(digested, info.st_size)), '\0');
	const bool read = ::pread(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size());
	::close(fd);
	size = info.st_size;
	md5 = Common::computeMD5AsString(bytes.data(), bytes.size()).c_str();
	return read;
}

void checkMatchedFiles(const Scan::ScanReport &report) {
	for (const Scan::DirectoryReport &directory : report.directories) {
		for (const DetectedGame &game : directory.games) {
			for (const auto &matched : game.matchedFiles) {
				const FileProperties &props = matched._value;
				if (props.md5.empty() || props.md5Bytes < 0)
					continue;
				int64_t size = -1;
				std::string md5;
				if (!propertiesOnDisk(directory.path, matched._key, props.md5Bytes, size, md5))
					continue;
				if (size != props.size || md5 != props.md5.c_str())
					std::abort();
			}
		}
	}
}

// A game as text: what it is, how it was found, and its files' names,
// sizes and digests, sorted.
std::string describe(const DetectedGame &game) {
	std::string out = std::string(game.engineId.c_str()) + ":" + game.gameId.c_str() + "/" + game.extra.c_str() + "/" +
	                  game.preferredTarget.c_str() + "/" + std::to_string(game.language) + "/" +
	                  std::to_string(game.platform) + "/" + matchKindName(game.matchKind) + "\n";
	std::vector<std::string> files;
	for (const auto &matched : game.matchedFiles)
		files.push_back("  " + std::string(matched._key.c_str()) + " " + std::to_string(matched._value.size) + " " +
		                matched._value.md5.c_str() + "\n");
	std::sort(files.begin(), files.end());
	for (const std::string &file : files)
		out += file;
	return out;
}

std::string describe(const DetectedGames &games) {
	std::string out;
	for (const DetectedGame &game : games)
		out += describe(game);
	return out;
}

// What a scan found, as text: the records, warnings and errors.
std::string describe(const Scan::ScanReport &report) {
	std::string out;
	for (const Scan::DirectoryReport &directory : report.directories) {
		out += directory.path + "\n" + describe(directory.games);
		for (const std::string &warning : directory.warnings)
			out += " warning " + warning + "\n";
		for (const Scan::ModuleError &error : directory.errors)
			out += " error " + error.engineId + " " + error.message + "\n";
	}
	return out;
}

[[noreturn]] void failWith(const char *what, const std::string &first, const std::string &second) {
	std::fprintf(stderr, "%s\n--- first:\n%s--- second:\n%s", what, first.c_str(), second.c_str());
	std::abort();
}

// The games of each directory below `top`, by its path below it. A
// directory inside an archive met on the way is left out: in the ZIP's copy
// that archive lies inside an archive, which the scan does not enter.
std::map<std::string, std::string> gamesBelow(const Scan::ScanReport &report, const std::string &top) {
	std::map<std::string, std::string> games;
	for (const Scan::DirectoryReport &directory : report.directories) {
		if (directory.path.compare(0, top.size(), top) != 0)
			continue;
		std::string below = directory.path.substr(top.size());
		if (!below.empty() && below[0] == '/')
			below.erase(0, 1);
		if (below.find("//") == std::string::npos && !directory.games.empty())
			games[below] = describe(directory.games);
	}
	return games;
}

std::string describe(const std::map<std::string, std::string> &games) {
	std::string out;
	for (const auto &[below, text] : games)
		out += "'" + below + "'\n" + text;
	return out;
}

// Names a ZIP holds exactly as the system does: printable ASCII without
// the backslash (the archive reader decodes other names by its code page).
bool plainName(const std::string &path) {
	return std::all_of(path.begin(), path.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '\\'; });
}

// The laid tree copied into a stored ZIP beside it, when its names keep
// their bytes in one and it is small enough to copy for every input.
bool layArchiveCopy() {
	const std::string tree = Scratch::path(kTreeDirectory);
	std::vector<ArchiveWriter::Member> members;
	size_t total = 0;
	std::error_code error;
	for (auto it = std::filesystem::recursive_directory_iterator(tree, error);
	     !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
		const std::string below = it->path().string().substr(tree.size() + 1);
		if (!plainName(below))
			return false;
		if (it->is_directory(error)) {
			members.push_back({below + "/", ""});
			continue;
		}
		total += size_t(it->file_size(error));
		if (error || total > kMaxArchiveCopy)
			return false;
		std::ifstream in(it->path(), std::ios::binary);
		members.push_back({below, std::string(std::istreambuf_iterator<char>(in), {})});
	}
	if (error)
		return false;
	const std::string zip = ArchiveWriter::zip(members);
	Scratch::write(kArchiveCopy, reinterpret_cast<const uint8_t *>(zip.data()), zip.size());
	return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	const Modules &all = Modules::instance();
	static const size_t membersBefore = searchManagerMembers();
	Cursor cursor(data, size);
	Scratch::clear();
	for (int i = 0, count = 1 + cursor.byte() % kMaxFiles; i < count && cursor.restSize(); ++i) {
		GameFile file = readFile(cursor, all.names());
		file.path = std::string(kTreeDirectory) + "/" + file.path;
		lay(file);
	}
	const bool archived = layArchiveCopy();

	Scan::ScanReport report;
	guarded([&] { Scan::scanPath(Scratch::root(), true, all.list(), report); });
	if (searchManagerMembers() != membersBefore)
		std::abort();
	checkMatchedFiles(report);
	if (archived) {
		const auto onDisk = gamesBelow(report, Scratch::path(kTreeDirectory));
		const auto inArchive = gamesBelow(report, Scratch::path(kArchiveCopy) + "//");
		if (onDisk != inArchive)
			failWith("the tree and its copy in a ZIP give different games", describe(onDisk), describe(inArchive));
	}
	Scan::ScanReport again;
	guarded([&] { Scan::scanPath(Scratch::root(), true, all.list(), again); });
	if (describe(again) != describe(report))
		failWith("a second scan of the same tree differs", describe(report), describe(again));
	Common::closeArchiveVolumes();
	Scratch::clear();
	return 0;
}
