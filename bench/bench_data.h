#ifndef BENCH_BENCH_DATA_H
#define BENCH_BENCH_DATA_H

// Synthetic inputs shared by the benchmarks: random bytes and scratch game
// directories, made once per run and removed when it ends.

#include "common/temp_tree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Bench {

// `size` pseudo-random bytes, the same for the same seed.
std::vector<uint8_t> randomBytes(size_t size, uint64_t seed);

// The thirty names of the typical game directory: data files, index files,
// executables and text that the tables and fallbacks look for.
const std::vector<std::string> &typicalFileNames();

// A directory with the typical thirty files (1 KiB to 256 KiB of random
// bytes each) and a subdirectory "data" holding two more.
const TempTree &typicalGameDirectory();

// A directory of 10,000 entries: the typical directory's thirty files and
// "data", and 9,969 small files with ordinary names.
const TempTree &largeDirectory();

} // namespace Bench

#endif
