#include "common/dependency-recorder.h"

#include <cstring>

namespace Common {

namespace {

thread_local DependencyRecorder *t_recorder = nullptr;

// The finalizer of MurmurHash3: every input bit reaches every output bit.
uint64_t mix(uint64_t h) {
	h ^= h >> 33;
	h *= 0xff51afd7ed558ccdULL;
	h ^= h >> 33;
	h *= 0xc4ceb9fe1a85ec53ULL;
	h ^= h >> 33;
	return h;
}

// Both halves of the 128-bit product, folded.
uint64_t multiplyFold(uint64_t a, uint64_t b) {
	const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
	return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

// Eight bytes at a time, the last word padded with zeros; the length and
// the kind go in first, so names that differ only in trailing zero bytes
// differ too. Every listed entry of a scan goes through here: one multiply
// a word.
uint64_t hashEntry(const char *name, size_t length, unsigned char type) {
	const uint64_t kPrime = 0x9fb21c651e98df25ULL;
	uint64_t h = 0x243f6a8885a308d3ULL ^ length ^ (uint64_t(type) << 56);
	size_t at = 0;
	for (; at + 8 <= length; at += 8) {
		uint64_t word;
		std::memcpy(&word, name + at, 8);
		h = multiplyFold(h ^ word, kPrime);
	}
	uint64_t last = 0;
	std::memcpy(&last, name + at, length - at);
	return multiplyFold(h ^ last, kPrime ^ 0x13198a2e03707344ULL);
}

} // namespace

// Sums of each entry's hash and of a mix of it: the order entries come in
// does not matter, and two different sets agree only by chance.
void EntriesDigest::add(const char *name, unsigned char type) {
	const uint64_t h = hashEntry(name, std::strlen(name), type);
	_sum[0] += h;
	_sum[1] += mix(h);
	++_count;
}

void EntriesDigest::bytes(uint8_t out[kSize]) const {
	const uint64_t words[2] = {mix(_sum[0] ^ mix(_count)), mix(_sum[1] + _count)};
	for (size_t i = 0; i < kSize; ++i)
		out[i] = static_cast<uint8_t>(words[i / 8] >> (8 * (i % 8)));
}

DependencyRecorder *dependencyRecorder() {
	return t_recorder;
}

void setDependencyRecorder(DependencyRecorder *recorder) {
	t_recorder = recorder;
}

} // namespace Common
