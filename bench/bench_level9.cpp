// The Level 9 scanner over 64 KiB of random bytes: no game is there, so
// every candidate offset is tried and every walk runs to its end.

#include "bench_data.h"

#include "engines/glk/level9/scanner.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Level9ScannerRandom64KiB(benchmark::State &state) {
	const std::vector<uint8_t> data = Bench::randomBytes(64 * 1024, static_cast<uint64_t>(state.range(0)));
	for (auto _ : state) {
		Glk::Level9::Scanner scanner;
		const uint8_t *dictionary = nullptr;
		const uint8_t *code = nullptr;
		benchmark::DoNotOptimize(scanner.scanner(data.data(), static_cast<uint32_t>(data.size()), &dictionary, &code));
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

} // namespace

// The argument is the seed of the random bytes.
BENCHMARK(BM_Level9ScannerRandom64KiB)->ArgName("seed")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
