// The least work a mass scan of a synthetic collection can do, and the
// collection itself.
//
//   lower_bound generate DIR COUNT   writes COUNT game-like directories
//   lower_bound scan [--with-if] DIR...
//                                    lists each directory once and hashes the
//                                    prefixes the detectors read; --with-if
//                                    also hashes the first 5000 bytes of every
//                                    file with an extension the interactive-
//                                    fiction systems take, the least they read
//
// A game directory holds the files of one kind below (names the detection
// tables look for), filler files up to 30 entries, and sometimes a
// subdirectory; every byte comes from a seeded generator, so two runs write
// the same collection. "scan" walks like tarvex-detect: hidden entries
// skipped, links to directories not followed, subdirectories in name order.
// For every file of a kind it hashes the prefix that the detectors hash (the
// longest, when several modules name a file), with the host's MD5; filler
// files are named by no table and only listed.

#include "common/md5.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct KindFile {
	const char *path; // relative to the game directory
	uint32_t prefix;  // bytes the detectors hash; 0 when they only look for the name
};

struct Kind {
	const char *name;
	std::vector<KindFile> files;
};

const uint32_t kTablePrefix = 5000;
// The interactive-fiction systems digest the first 5000 bytes of a story.
const uint32_t kStoryPrefix = 5000;
const uint32_t kScummIndexPrefix = 1024 * 1024;

const std::vector<Kind> &kinds() {
	static const std::vector<Kind> table = {
		{"touche", {{"touche.dat", 4096}}},
		{"toon", {{"local.pak", kTablePrefix}, {"arcaddbl.svl", kTablePrefix}, {"study.svl", kTablePrefix}}},
		{"myst", {{"myst.dat", kTablePrefix}, {"help.dat", kTablePrefix}}},
		{"scumm", {{"00.LFL", kScummIndexPrefix}}},
		{"agi",
		 {{"logdir", kTablePrefix}, {"picdir", kTablePrefix}, {"viewdir", kTablePrefix}, {"snddir", kTablePrefix},
		  {"object", kTablePrefix}, {"words.tok", kTablePrefix}, {"vol.0", kTablePrefix}}},
		{"sword1",
		 {{"swordres.rif", 0}, {"1m14a.wav", 0}, {"clusters/general.clu", 0}, {"clusters/compacts.clu", 0},
		  {"clusters/scripts.clu", 0}}},
		{"cge", {{"vol.cat", kTablePrefix}, {"vol.dat", kTablePrefix}}},
		{"queen", {{"queen.1", kTablePrefix}}},
		{"gob", {{"intro.stk", kTablePrefix}}},
	};
	return table;
}

const int kEntriesPerGame = 30;
const int kGamesPerShelf = 100;
// Every this many games has a "data" subdirectory of filler files.
const int kDataDirectoryEvery = 8;
const int kDataDirectoryFiles = 4;

class Bytes {
public:
	explicit Bytes(uint64_t seed) : _state(seed * 0x9e3779b97f4a7c15ull + 1) {}
	uint64_t next() {
		_state ^= _state << 13;
		_state ^= _state >> 7;
		_state ^= _state << 17;
		return _state;
	}
	uint32_t below(uint32_t bound) { return static_cast<uint32_t>(next() % bound); }

private:
	uint64_t _state;
};

bool writeFile(const std::filesystem::path &path, uint32_t size, Bytes &bytes) {
	std::filesystem::create_directories(path.parent_path());
	std::vector<uint64_t> buffer((size + 7) / 8);
	for (uint64_t &word : buffer)
		word = bytes.next();
	FILE *file = std::fopen(path.c_str(), "wb");
	if (!file)
		return false;
	bool written = std::fwrite(buffer.data(), 1, size, file) == size;
	return std::fclose(file) == 0 && written;
}

int generate(const std::string &root, int count) {
	Bytes bytes(20240601);
	long files = 0;
	for (int game = 0; game < count; ++game) {
		char name[64];
		std::snprintf(name, sizeof(name), "shelf%02d/game%04d", game / kGamesPerShelf, game);
		std::filesystem::path directory = std::filesystem::path(root) / name;
		const Kind &kind = kinds()[static_cast<size_t>(game) % kinds().size()];
		int entries = 0;
		for (const KindFile &file : kind.files) {
			if (!writeFile(directory / file.path, 6000 + bytes.below(40000), bytes))
				return 1;
			++files;
			if (std::string(file.path).find('/') == std::string::npos)
				++entries;
		}
		if (game % kDataDirectoryEvery == 0) {
			for (int i = 0; i < kDataDirectoryFiles; ++i) {
				std::snprintf(name, sizeof(name), "data/part%02d.tvx", i);
				if (!writeFile(directory / name, 1000 + bytes.below(15000), bytes))
					return 1;
				++files;
			}
		}
		for (int i = 0; entries < kEntriesPerGame; ++i, ++entries) {
			std::snprintf(name, sizeof(name), "fill%02d.tvx", i);
			if (!writeFile(directory / name, 1000 + bytes.below(15000), bytes))
				return 1;
			++files;
		}
	}
	std::printf("%d game directories, %ld files\n", count, files);
	return 0;
}

// The extensions of the files one interactive-fiction system or more examines.
const std::vector<std::string> &storyExtensions() {
	static const std::vector<std::string> extensions = {
		".dat", ".z1",  ".z2",  ".z3",  ".z4",    ".z5",     ".z6",   ".z7",  ".z8",  ".zlb", ".zblorb", ".ulx",
		".taf", ".t3",  ".gam", ".blb", ".blorb", ".gblorb", ".agx",  ".acd", ".a3c", ".a3r", ".jac",    ".j2",
		".hex", ".asl", ".cas", ".mag", ".l9",    ".saga",   ".data", ".rsc",
	};
	return extensions;
}

std::string lowerCase(std::string text) {
	for (char &c : text)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return text;
}

struct Totals {
	long directories = 0;
	long entries = 0;
	long filesHashed = 0;
	long long bytesHashed = 0;
};

class LowerBound {
public:
	explicit LowerBound(bool withStories) : _withStories(withStories) {
		for (const Kind &kind : kinds()) {
			for (const KindFile &file : kind.files) {
				std::string name = std::filesystem::path(file.path).filename().string();
				uint32_t &prefix = _prefixes[lowerCase(name)];
				prefix = std::max(prefix, file.prefix);
			}
		}
		_buffer.resize(kScummIndexPrefix);
	}

	void scan(const std::string &path) {
		int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
		if (fd < 0)
			return;
		++_totals.directories;
		std::vector<std::string> subdirectories;
		DIR *directory = fdopendir(fd);
		while (dirent *entry = readdir(directory)) {
			if (entry->d_name[0] == '.')
				continue;
			struct stat status;
			if (fstatat(fd, entry->d_name, &status, 0) != 0)
				continue;
			++_totals.entries;
			if (S_ISDIR(status.st_mode)) {
				if (entry->d_type != DT_LNK)
					subdirectories.push_back(entry->d_name);
			} else if (S_ISREG(status.st_mode)) {
				hash(fd, entry->d_name, status.st_size);
			}
		}
		closedir(directory);
		std::sort(subdirectories.begin(), subdirectories.end());
		for (const std::string &name : subdirectories)
			scan(path + "/" + name);
	}

	const Totals &totals() const { return _totals; }

private:
	bool isStory(const std::string &lowerName) const {
		for (const std::string &extension : storyExtensions()) {
			if (lowerName.size() > extension.size() &&
			    lowerName.compare(lowerName.size() - extension.size(), extension.size(), extension) == 0)
				return true;
		}
		return false;
	}

	// The most bytes of the file that some detector reads, 0 for none.
	uint32_t prefixOf(const char *name) const {
		const std::string lowerName = lowerCase(name);
		auto known = _prefixes.find(lowerName);
		uint32_t prefix = known == _prefixes.end() ? 0 : known->second;
		if (_withStories && isStory(lowerName))
			prefix = std::max(prefix, kStoryPrefix);
		return prefix;
	}

	void hash(int directory, const char *name, off_t size) {
		const uint32_t prefix = prefixOf(name);
		if (prefix == 0)
			return;
		int fd = openat(directory, name, O_RDONLY);
		if (fd < 0)
			return;
		size_t wanted = static_cast<size_t>(std::min<off_t>(size, prefix));
		size_t got = 0;
		while (got < wanted) {
			ssize_t part = read(fd, _buffer.data() + got, wanted - got);
			if (part <= 0)
				break;
			got += static_cast<size_t>(part);
		}
		close(fd);
		Common::computeMD5AsString(_buffer.data(), got);
		++_totals.filesHashed;
		_totals.bytesHashed += static_cast<long long>(got);
	}

	bool _withStories;
	std::unordered_map<std::string, uint32_t> _prefixes;
	std::vector<char> _buffer;
	Totals _totals;
};

int usage() {
	std::fprintf(stderr, "usage: lower_bound generate DIR COUNT | lower_bound scan [--with-if] DIR...\n");
	return 2;
}

} // namespace

int main(int argc, char **argv) {
	if (argc < 3)
		return usage();
	std::string command = argv[1];
	if (command == "generate" && argc == 4)
		return generate(argv[2], std::atoi(argv[3]));
	if (command != "scan")
		return usage();
	int first = 2;
	const bool withStories = std::string(argv[first]) == "--with-if";
	if (withStories && ++first == argc)
		return usage();
	LowerBound bound(withStories);
	auto start = std::chrono::steady_clock::now();
	for (int i = first; i < argc; ++i)
		bound.scan(argv[i]);
	double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	const Totals &totals = bound.totals();
	std::printf("%ld directories, %ld entries, %ld files hashed, %lld bytes hashed in %.3f s\n", totals.directories,
	            totals.entries, totals.filesHashed, totals.bytesHashed, seconds);
	return 0;
}
