/*
 * Builds the benchmarks' input directories on first request and hands every later caller the same
 * tree. Both trees start from one shared set of files, and the large one is then padded with small
 * entries. File contents come from fixed seeds, so runs work on the same bytes.
 */
#include "bench_data.h"

#include <cstdio>
#include <random>

namespace Bench {

std::vector<uint8_t> randomBytes(size_t size, uint64_t seed) {
	std::vector<uint8_t> data(size);
	std::mt19937_64 random(seed);
	for (size_t i = 0; i < size; i += 8) {
		uint64_t value = random();
		// Low byte first; the second bound cuts the last word short, so size 10 takes 8 bytes,
		// then 2.
		for (size_t j = 0; j < 8 && i + j < size; ++j)
			data[i + j] = static_cast<uint8_t>(value >> (8 * j));
	}
	return data;
}

const std::vector<std::string> &typicalFileNames() {
	static const std::vector<std::string> names = {
		"resource.map", "resource.000", "resource.001", "00.LFL",     "01.LFL",     "sky.dnr",
		"sky.dsk",      "queen.1",      "logdir",       "picdir",     "viewdir",    "snddir",
		"vol.0",        "words.tok",    "object",       "intro.stk",  "data.001",   "game.exe",
		"setup.exe",    "speech.clu",   "monkey.000",   "monkey.001", "rooms.dat",  "readme.txt",
		"install.exe",  "sound.001",    "gfx.dat",      "music.dat",  "video.dat",  "game.ico",
	};
	return names;
}

namespace {

std::string asString(const std::vector<uint8_t> &bytes) {
	return std::string(bytes.begin(), bytes.end());
}

void addTypicalFiles(const TempTree &tree) {
	const std::vector<std::string> &names = typicalFileNames();
	for (size_t i = 0; i < names.size(); ++i) {
		size_t size = size_t(1024) << (i % 9); // 1 KiB .. 256 KiB
		tree.file(names[i], asString(randomBytes(size, i)));
	}
	// Seeds 100 and 101 stay clear of the loop's 0 to 29.
	tree.file("data/data.002", asString(randomBytes(4096, 100)));
	tree.file("data/voices.dat", asString(randomBytes(8192, 101)));
}

} // namespace

const TempTree &typicalGameDirectory() {
	static const TempTree tree;
	// Must follow the tree's declaration; static initialization makes the filling happen once.
	static const bool filled = (addTypicalFiles(tree), true);
	(void)filled;
	return tree;
}

const TempTree &largeDirectory() {
	static const TempTree tree;
	static const bool filled = [] {
		addTypicalFiles(tree);
		const std::string small = asString(randomBytes(64, 7));
		// The 1 stands for "data": 10000 - 30 - 1 = 9969 files, entry00000.bin to entry09968.bin.
		for (int i = 0; static_cast<size_t>(i) < 10000 - typicalFileNames().size() - 1; ++i) {
			char name[32];
			std::snprintf(name, sizeof(name), "entry%05d.bin", i);
			tree.file(name, small);
		}
		return true;
	}();
	(void)filled;
	return tree;
}

} // namespace Bench
