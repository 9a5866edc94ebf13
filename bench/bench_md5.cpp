// MD5 throughput: ours against OpenSSL's on the same buffers in one run.

#include "common/md5.h"
#include "common/memstream.h"

// The MD5_* calls are OpenSSL's lowest-level MD5 (deprecated in favour of
// EVP, which only adds dispatch around the same code).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

const size_t kLargest = 64 << 20;

// One buffer of random bytes for every MD5 benchmark.
const std::vector<uint8_t> &randomBytes() {
	static const std::vector<uint8_t> bytes = [] {
		std::vector<uint8_t> data(kLargest);
		std::mt19937_64 random(11);
		for (size_t i = 0; i < data.size(); i += 8) {
			uint64_t value = random();
			for (size_t j = 0; j < 8; ++j)
				data[i + j] = static_cast<uint8_t>(value >> (8 * j));
		}
		return data;
	}();
	return bytes;
}

void BM_MD5Ours(benchmark::State &state) {
	const std::vector<uint8_t> &data = randomBytes();
	const size_t size = static_cast<size_t>(state.range(0));
	for (auto _ : state) {
		Common::MD5Context md5;
		md5.update(data.data(), size);
		uint8_t digest[16];
		md5.digestSoFar(digest);
		benchmark::DoNotOptimize(digest);
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_MD5OpenSSL(benchmark::State &state) {
	const std::vector<uint8_t> &data = randomBytes();
	const size_t size = static_cast<size_t>(state.range(0));
	for (auto _ : state) {
		MD5_CTX md5;
		MD5_Init(&md5);
		MD5_Update(&md5, data.data(), size);
		uint8_t digest[16];
		MD5_Final(digest, &md5);
		benchmark::DoNotOptimize(digest);
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// Ours as the matcher calls it: through a stream, in read-sized chunks.
void BM_MD5OursStream(benchmark::State &state) {
	const std::vector<uint8_t> &data = randomBytes();
	const uint32_t size = static_cast<uint32_t>(state.range(0));
	for (auto _ : state) {
		Common::MemoryReadStream stream(data.data(), size);
		uint8_t digest[16];
		benchmark::DoNotOptimize(Common::computeStreamMD5(stream, digest));
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void md5Sizes(benchmark::internal::Benchmark *b) {
	b->Arg(5000)->Arg(1 << 20)->Arg(64 << 20);
}

} // namespace

BENCHMARK(BM_MD5Ours)->Apply(md5Sizes);
BENCHMARK(BM_MD5OpenSSL)->Apply(md5Sizes);
BENCHMARK(BM_MD5OursStream)->Apply(md5Sizes);
