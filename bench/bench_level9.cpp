// The Level 9 scanner over 64 KiB of random bytes: no game is there, so
// every candidate offset is tried and every walk runs to its end. Then the
// Level 9 system, and the whole interactive-fiction module, over the typical
// game directory (five ".dat" files of random bytes), each iteration in a
// detection scope of its own, as one directory's scan is.

#include "bench_data.h"

#include "common/detection-scope.h"
#include "common/fs.h"
#include "engines/glk/detection.h"
#include "engines/glk/level9/detection.h"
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

Common::FSList typicalListing() {
	const Common::FSNode directory(Common::String(Bench::typicalGameDirectory().root().c_str()));
	Common::FSList listing;
	directory.getChildren(listing, Common::FSNode::kListAll, false);
	return listing;
}

void BM_Level9TypicalDirectory(benchmark::State &state) {
	const Common::FSList listing = typicalListing();
	for (auto _ : state) {
		Common::DetectionScope scope;
		Common::Array<DetectedGame> games;
		benchmark::DoNotOptimize(Glk::Level9::Level9MetaEngine::detectGames(listing, games));
	}
}

void BM_GlkModuleTypicalDirectory(benchmark::State &state) {
	const Common::FSList listing = typicalListing();
	const GlkMetaEngineDetection module;
	for (auto _ : state) {
		Common::DetectionScope scope;
		DetectedGames games = module.detectGames(listing);
		benchmark::DoNotOptimize(games);
	}
}

} // namespace

// The argument is the seed of the random bytes.
BENCHMARK(BM_Level9ScannerRandom64KiB)->ArgName("seed")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level9TypicalDirectory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlkModuleTypicalDirectory)->Unit(benchmark::kMicrosecond);
